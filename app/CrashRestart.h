#pragma once

#include <QString>
#include <QStringList>

#include <climits>
#include <ctime>
#include <sys/types.h>

// Starts the program again after a crash: a child waits, then runs the
// program with "-auto" and "-noSingleInstance" through execv, never a shell.
// Everything is prepared up front so that launch() is async-signal-safe. The
// waiting child keeps only the standard streams and handles no signal itself,
// so a signal ends it and it holds nothing of the crashed program.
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
    // Forks the waiting child and returns its id (-1 when nothing is
    // prepared or the fork failed); the caller then ends the crashed process.
    pid_t launch() const;

private:
    char program_[PATH_MAX] = {};
    char* arguments_[4] = {};
    timespec delay_ = {};
    bool prepared_ = false;
};
