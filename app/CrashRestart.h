#pragma once

#include <QString>
#include <QStringList>

#include <climits>
#include <ctime>

// Starts the program again after a crash: a child waits, then runs the
// program with "-auto" and "-noSingleInstance" through execv, never a shell.
// Everything is prepared up front so that launch() is async-signal-safe.
class CrashRestart
{
public:
    static constexpr int DefaultDelayMs = 5000;

    // The switches the program is started with.
    static QStringList Arguments();

    // False (and nothing prepared) when the program path does not fit.
    bool prepare(const QString& program, int delayMs, QString* errorString);
    void clear();
    bool isPrepared() const { return prepared_; }
    // Forks the waiting child; the caller then ends the crashed process.
    void launch() const;

private:
    char program_[PATH_MAX] = {};
    char* arguments_[4] = {};
    timespec delay_ = {};
    bool prepared_ = false;
};
