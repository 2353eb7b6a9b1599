#include "CrashRestart.h"

#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <sys/resource.h>
#include <unistd.h>

namespace {

char autoSwitch[] = "-auto";
char noSingleInstanceSwitch[] = "-noSingleInstance";

// The waiting copy must not take the crashed program's handler for its own:
// that handler waits for the dead program's crashing thread for ever.
void resetCaughtSignals()
{
    struct sigaction byDefault = {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    for (int signalNumber = 1; signalNumber < NSIG; ++signalNumber) {
        struct sigaction current = {};
        if (sigaction(signalNumber, nullptr, &current) != 0)
            continue;
        const bool caught = (current.sa_flags & SA_SIGINFO) != 0
            || (current.sa_handler != SIG_DFL && current.sa_handler != SIG_IGN);
        if (caught)
            sigaction(signalNumber, &byDefault, nullptr);
    }
}

// Everything but the standard streams: the dead program's X connection would
// keep its last frame on the display, and its files and sockets stay busy.
void closeInheritedDescriptors()
{
    if (close_range(3, ~0U, 0) == 0)
        return;
    rlimit limit = {};
    const rlim_t last = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY ? limit.rlim_cur : 65536;
    for (rlim_t descriptor = 3; descriptor < last; ++descriptor)
        close(int(descriptor));
}

} // namespace

QStringList CrashRestart::Arguments()
{
    return {QString::fromLatin1(autoSwitch), QString::fromLatin1(noSingleInstanceSwitch)};
}

bool CrashRestart::prepare(const QString& program, int delayMs, QString* errorString)
{
    clear();
    const QByteArray path = QFile::encodeName(QFileInfo(program).absoluteFilePath());
    if (program.isEmpty() || path.size() >= int(sizeof program_)) {
        if (errorString != nullptr)
            *errorString = QStringLiteral("crash restart not installed: program path '%1' is empty or too long").arg(program);
        return false;
    }
    std::memcpy(program_, path.constData(), std::size_t(path.size()) + 1);
    arguments_[0] = program_;
    arguments_[1] = autoSwitch;
    arguments_[2] = noSingleInstanceSwitch;
    arguments_[3] = nullptr;
    delay_.tv_sec = delayMs / 1000;
    delay_.tv_nsec = long(delayMs % 1000) * 1000000L;
    prepared_ = true;
    return true;
}

void CrashRestart::clear()
{
    prepared_ = false;
    program_[0] = '\0';
    arguments_[0] = nullptr;
}

pid_t CrashRestart::launch() const
{
    if (!prepared_)
        return -1;
    // _Fork runs no fork handlers, which could deadlock on locks the crash left held.
    const pid_t copy = _Fork();
    if (copy != 0)
        return copy;
    resetCaughtSignals();
    closeInheritedDescriptors();
    // The crash signal is blocked inside its handler, and exec keeps the mask.
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    timespec remaining = delay_;
    while (nanosleep(&remaining, &remaining) != 0 && errno == EINTR) {
    }
    execv(program_, arguments_);
    _exit(127);
}
