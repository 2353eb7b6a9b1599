/*
 * Sets up the program's own crash handling in a fixed order: the restart is prepared first, then
 * the signals are installed, then the handler is locked against replacement.
 */
#include "CrashHandler.h"

#include "CrashRestart.h"
#include "CrashSignalHandler.h"

#include <QFileInfo>

namespace {

// Tests shorten the wait before the restart through the environment.
int restartDelayMs()
{
    bool valid = false;
    const int delay = qEnvironmentVariableIntValue("LUMARIS_CRASH_RESTART_DELAY_MS", &valid);
    // Unset, unreadable or negative values fall back to the default; 0 is accepted and means no
    // wait.
    return valid && delay >= 0 ? delay : CrashRestart::DefaultDelayMs;
}

} // namespace

bool InstallCrashHandler(const QString& restartProgram, QString* errorString)
{
    CrashRestart& restart = CrashSignalHandler::restart();
    restart.clear();
    bool ok = restartProgram.isEmpty() || restart.prepare(restartProgram, restartDelayMs(), errorString);
    const QString executableFolder = QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).path();
    // The installation stands left of && so that it runs even when preparing the restart failed.
    ok = CrashSignalHandler::installOwn(executableFolder, errorString) && ok;
    LockExceptionFilter();
    return ok;
}

int LockExceptionFilter()
{
    CrashSignalHandler::lock();
    return 1;
}

