/*
 * Starts a browser host as a child process and records how it ended. Start spawns the program and
 * hands its pid to a detached thread, which blocks until the child ends and then calls SetEnded.
 * WaitEnded and Ending read that result under the same mutex, from whichever thread asks.
 */
#include "HHostProcess.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <vector>

namespace Lumo {

namespace {

// The strings and the null-ended pointer array that exec wants.
class CStrings
{
public:
    explicit CStrings(const QStringList &texts)
    {
        for (const QString &text : texts)
            m_bytes.push_back(text.toLocal8Bit());
        // Pointers are taken only after all strings are stored. They lead into m_bytes, so this
        // object must outlive the call that uses them.
        for (QByteArray &bytes : m_bytes)
            m_pointers.push_back(bytes.data());
        m_pointers.push_back(nullptr);
    }
    char *const *Pointers() { return m_pointers.data(); }

private:
    std::vector<QByteArray> m_bytes;
    std::vector<char *> m_pointers;
};

pid_t Spawn(const QString &program, const QStringList &arguments, const QProcessEnvironment &environment)
{
    // The program's own name goes first, as argv[0].
    CStrings argv(QStringList(program) + arguments);
    CStrings envp(environment.toStringList());
    // The host starts with every signal at its default and none blocked,
    // whatever this process set for itself.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    // The mask and the default set above take effect only with these two flags.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t pid = 0;
    // The program is used as a path; PATH is not searched for it. The error comes back as the
    // return value, not in errno.
    const int failed = posix_spawn(&pid, QFile::encodeName(program).constData(), nullptr, &attributes,
                                   argv.Pointers(), envp.Pointers());
    posix_spawnattr_destroy(&attributes);
    return failed ? 0 : pid;
}

void Reap(pid_t pid, const std::shared_ptr<HHostProcess> &process)
{
    int status = 0;
    pid_t reaped;
    do {
        // A signal handled on this thread can interrupt the wait before the child has ended, so it
        // is begun again.
        reaped = waitpid(pid, &status, 0);
    } while (reaped < 0 && errno == EINTR);
    // Without the status (children reaped elsewhere) the host is still gone.
    process->SetEnded(reaped == pid ? status : -1);
}

} // namespace

std::shared_ptr<HHostProcess> HHostProcess::Start(const QString &program, const QStringList &arguments,
                                                  const QProcessEnvironment &environment)
{
    const pid_t pid = Spawn(program, arguments, environment);
    if (pid <= 0)
        return nullptr;
    auto process = std::make_shared<HHostProcess>();
    try {
        // The thread holds its own share of the object, so SetEnded has a valid target even after
        // the link has dropped its share.
        std::thread([pid, process] { Reap(pid, process); }).detach();
    } catch (const std::system_error &) {
        // No waiter: the host runs, only its ending stays unknown.
    }
    return process;
}

void HHostProcess::SetEnded(int waitStatus)
{
    {
        std::lock_guard<std::mutex> guard(m_mutex);
        m_hasEnded = true;
        m_waitStatus = waitStatus;
    }
    m_ended.notify_all();
}

bool HHostProcess::WaitEnded(int ms)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The flag is tested first, so an ending recorded before this call returns true at once, and a
    // spurious wake-up does not count as one.
    return m_ended.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_hasEnded; });
}

QString HHostProcess::Ending() const
{
    std::lock_guard<std::mutex> guard(m_mutex);
    if (!m_hasEnded)
        return QString();
    // The -1 of an unseen ending is no wait status, so it is kept away from the macros and falls
    // through to "ended". On Linux, a status of 768 reads as exit code 3.
    if (m_waitStatus >= 0 && WIFEXITED(m_waitStatus))
        return QStringLiteral("exited with code %1").arg(WEXITSTATUS(m_waitStatus));
    if (m_waitStatus >= 0 && WIFSIGNALED(m_waitStatus))
        return QStringLiteral("ended by signal %1").arg(WTERMSIG(m_waitStatus));
    return QStringLiteral("ended");
}

} // namespace Lumo
