#include "CrashRestart.h"

#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <unistd.h>

namespace {

char autoSwitch[] = "-auto";
char noSingleInstanceSwitch[] = "-noSingleInstance";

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

void CrashRestart::launch() const
{
    // _Fork runs no fork handlers, which could deadlock on locks the crash left held.
    if (!prepared_ || _Fork() != 0)
        return;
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
