/*
 * Installs one signal handler for two modes and holds the state it works from. Installation stores
 * the target path and the mode before it registers the signals, so a crash finds everything ready.
 * On a crash, CrashExceptionFilter lets one thread through, writes the dump for the current mode
 * and ends the process by the original signal, or by a plain exit once a restart has been
 * launched.
 */
#include "CrashSignalHandler.h"

#include "CrashDumpWriter.h"
#include "CrashHandler.h"
#include "CrashRestart.h"
#include "CrashSignalStacks.h"
#include "CrashTextBuffer.h"

#include <QDir>
#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

enum class Mode { None, Own, Reporter };

constexpr int HandledSignals[] = {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT};
// Has to hold the handler's whole call chain, including two CrashTextBuffers of over 4 KiB each
// and the 4 KiB chunk used for the memory map.
constexpr std::size_t AlternateStackSize = 256 * 1024;

// Written at installation, before the program starts other threads, and only
// read by the handler.
struct HandlerState
{
    std::atomic<Mode> mode{Mode::None};
    std::atomic<bool> locked{false};
    // Unlike the rest, this is claimed by the handler itself; 0 means no thread has crashed yet
    // and is no valid thread id.
    std::atomic<long> crashingThread{0};
    CrashTextBuffer target; // own mode: the folder with a trailing slash; reporter mode: the file
    CrashRestart restart;
};

HandlerState& state()
{
    // Built on first use, which installation brings about before a signal can reach the handler.
    static HandlerState instance;
    return instance;
}

void writeToStandardError(const char* text)
{
    const ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    (void)ignored;
}

bool setTarget(const QByteArray& path, QString* errorString)
{
    CrashTextBuffer& target = state().target;
    target.clear();
    target.append(path.constData());
    if (!target.overflowed())
        return true;
    // A cut path would name some other file, so nothing of it is kept. The longest path that fits
    // has 4351 bytes.
    target.clear();
    if (errorString != nullptr)
        *errorString = QStringLiteral("crash dump path too long: %1").arg(QFile::decodeName(path));
    return false;
}

bool installSignals(QString* errorString)
{
    // Static because the system keeps using this memory after the function returns. It serves only
    // the calling thread; threads started later get theirs through CrashSignalStacks.
    static char alternateStack[AlternateStackSize];
    stack_t stack = {};
    stack.ss_sp = alternateStack;
    stack.ss_size = sizeof alternateStack;
    struct sigaction action = {};
    action.sa_sigaction = &CrashExceptionFilter;
    // SA_ONSTACK lets the handler run after a stack overflow, when the normal stack has no room
    // left; SA_SIGINFO supplies the fault address and code.
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    // With nothing extra blocked, a different crash signal raised inside the handler enters it
    // again, and takeCrashingThread() can detect that.
    sigemptyset(&action.sa_mask);
    bool ok = sigaltstack(&stack, nullptr) == 0;
    CrashSignalStacks::enable();
    // The call stands left of && so that one refused signal does not keep the others from being
    // installed.
    for (int signalNumber : HandledSignals)
        ok = sigaction(signalNumber, &action, nullptr) == 0 && ok;
    if (!ok && errorString != nullptr)
        *errorString = QStringLiteral("crash handler not installed: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
    return ok;
}

bool install(Mode mode, const QByteArray& target, QString* errorString)
{
    // Refuses without setting errorString; callers can tell a locked handler from a real failure
    // by the empty text.
    if (state().locked.load())
        return false;
    if (!setTarget(target, errorString))
        return false;
    // Has to come before the signals are registered, since loading the unwinder inside the handler
    // would allocate.
    CrashDumpWriter::prepare();
    state().mode.store(mode);
    return installSignals(errorString);
}

// End the process by the signal, also when it was sent rather than caused by
// a fault: it stays blocked until the handler returns.
void endBySignal(int signalNumber)
{
    signal(signalNumber, SIG_DFL);
    raise(signalNumber);
}

// Only the first crashing thread writes the dump. Another one waits for it to
// end the process; the same one failing again inside the handler gives up.
bool takeCrashingThread()
{
    const long self = syscall(SYS_gettid);
    long holder = 0;
    // On failure the exchange puts the id of the claiming thread into holder, which tells a second
    // thread from a repeated crash of the same one.
    if (state().crashingThread.compare_exchange_strong(holder, self))
        return true;
    if (holder != self) {
        // pause() returns after any handled signal, so the wait is repeated until the process is
        // gone.
        for (;;)
            pause();
    }
    return false;
}

void handleOwn(int signalNumber, siginfo_t* info)
{
    CrashTextBuffer path;
    path.append(state().target.text());
    const std::time_t now = std::time(nullptr);
    if (now == std::time_t(-1))
        path.append("CrashDumpFile.dmp");
    else
        CrashDumpWriter::appendUtcFileName(now, &path);
    // An overlong path skips the dump but not the restart.
    if (!path.overflowed())
        CrashDumpWriter::write(path.text(), signalNumber, info);
    if (!state().restart.isPrepared())
        return;
    state().restart.launch();
    // With a restart prepared, the process leaves with status 0 instead of dying by the signal.
    // _exit() runs no exit handlers or destructors, which could touch broken state.
    _exit(0);
}

void handleAsReporter(int signalNumber, siginfo_t* info)
{
    const bool written = CrashDumpWriter::write(state().target.text(), signalNumber, info);
    writeToStandardError("[breakpad] crash detected\n");
    if (!written) {
        writeToStandardError("Failed to generate minidump.\n");
        return;
    }
    writeToStandardError("[breakpad] minidump generated: ");
    writeToStandardError(state().target.text());
    writeToStandardError("\n");
}

} // namespace

bool CrashSignalHandler::installOwn(const QString& dumpFolder, QString* errorString)
{
    // Made absolute, so a later change of working directory does not move the dumps. The handler
    // appends the file name directly, hence the slash: "/opt/x" becomes "/opt/x/".
    return install(Mode::Own, QFile::encodeName(QDir(dumpFolder).absolutePath() + QLatin1Char('/')), errorString);
}

bool CrashSignalHandler::installReporter(const QString& dumpPath, QString* errorString)
{
    return install(Mode::Reporter, QFile::encodeName(dumpPath), errorString);
}

CrashRestart& CrashSignalHandler::restart()
{
    return state().restart;
}

void CrashSignalHandler::lock()
{
    state().locked.store(true);
}

void CrashExceptionFilter(int signalNumber, siginfo_t* info, void*)
{
    const int savedErrno = errno;
    // False means that this thread crashed again while handling its first crash, so it ends
    // without another attempt at a dump.
    if (!takeCrashingThread()) {
        endBySignal(signalNumber);
        return;
    }
    switch (state().mode.load()) {
    case Mode::Own:
        handleOwn(signalNumber, info);
        break;
    case Mode::Reporter:
        handleAsReporter(signalNumber, info);
        break;
    case Mode::None:
        break;
    }
    errno = savedErrno;
    // Reached in reporter mode, and in own mode when no restart is prepared.
    endBySignal(signalNumber);
}
