#include "HGroupProcess.h"

#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace Lumo {

HGroupProcess::HGroupProcess(QObject *parent)
    : QProcess(parent)
{
    connect(this, &QProcess::started, this, [this] { group = processId(); });
}

void HGroupProcess::KillGroup()
{
    if (group <= 0)
        return;
    ::kill(-static_cast<pid_t>(group), SIGKILL);
    if (state() != QProcess::NotRunning)
        waitForFinished(-1);
}

void HGroupProcess::setupChildProcess()
{
    // In the child, before the program runs: its own group, named by its pid.
    ::setpgid(0, 0);
}

} // namespace Lumo
