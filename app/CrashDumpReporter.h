#pragma once

#include <QMutex>
#include <QString>

// Stands in for the crash-reporting library: the crash handler in reporter
// mode, writing "<uuid>.dmp" into a dump folder and never restarting. It acts
// only where the own handler (CrashHandler.h) was not installed.
class CrashDumpReporter
{
public:
    static CrashDumpReporter& instance();

    // Creates the folder and installs the handler, at most once per process.
    void setup(const QString& dumpFolder);

private:
    CrashDumpReporter() = default;

    QMutex mutex_;
    bool installed_ = false;
};
