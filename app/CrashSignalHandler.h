#pragma once

#include <QString>

class CrashRestart;

// Installs CrashExceptionFilter (CrashHandler.h) for SIGSEGV, SIGBUS, SIGILL,
// SIGFPE and SIGABRT, run on an alternate stack (one per thread, see
// CrashSignalStacks.h). In own mode it writes a
// time-named dump into a folder and restarts when a restart is prepared; in
// reporter mode it writes one prepared dump file and reports on standard
// error. Once locked, no further installation changes anything.
class CrashSignalHandler
{
public:
    static bool installOwn(const QString& dumpFolder, QString* errorString);
    static bool installReporter(const QString& dumpPath, QString* errorString);
    static CrashRestart& restart();
    static void lock();
};
