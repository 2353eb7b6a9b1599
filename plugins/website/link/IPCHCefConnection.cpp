// IPCHCef's side of the connection: the listener, the host's start, the
// accept and the token, the receive loop, the heartbeat and the loss.
#include "IPCHCef.h"

#include "HHeartbeatCountdown.h"
#include "HHostProcess.h"
#include "HLinkLog.h"

#include <HLanguageHelper.h>
#include <HLinkSocket.h>
#include <HLinkToken.h>
#include <HWebCallHeartbeatSetting.h>

#include <QFileInfo>
#include <QStandardPaths>
#include <QSysInfo>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Lumo {

namespace {

constexpr int kReadBlock = 8192;
constexpr int kAcceptPollMs = 10;
constexpr int kReceivePollMs = 20;
// A first frame longer than this is no token.
constexpr int kTokenFrameLimit = 1024;
// How long a lost connection waits for the host's ending, for the log.
constexpr int kEndingWaitMs = 1000;

using Clock = std::chrono::steady_clock;

// Waits up to `ms` for the socket to have something to read (or to end).
bool WaitReadable(int socket, int ms)
{
    // The answer is also true when the peer hung up or the socket failed, since poll reports those
    // unasked, and the read that follows then finds the end. An interrupted poll counts as nothing
    // to read, which the callers meet by going round their loops again.
    pollfd entry{socket, POLLIN, 0};
    return poll(&entry, 1, ms) > 0;
}

// Nothing keeps a quiet connection apart from an ended one, so that the loops can look at their
// stop flag and deadline between two reads.
enum class ReadResult { Nothing, Data, Ended };

// One read of the non-blocking connection: nothing while the peer is quiet,
// the end when it went or the socket failed.
ReadResult ReadBlock(int socket, QByteArray *bytes)
{
    if (!WaitReadable(socket, kReceivePollMs))
        return ReadResult::Nothing;
    // A block has no relation to frames: it may hold part of one or several, so the callers must
    // put the stream together themselves.
    char block[kReadBlock];
    const ssize_t n = recv(socket, block, sizeof(block), 0);
    // The socket can turn out empty after poll called it readable, and a signal can interrupt the
    // call. Neither ends the connection.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return ReadResult::Nothing;
    // Zero is the peer's orderly close and a negative count is any error not sorted out above.
    // Both end the connection alike.
    if (n <= 0)
        return ReadResult::Ended;
    *bytes = QByteArray(block, int(n));
    return ReadResult::Data;
}

} // namespace

// The listener must be open before the host is started, because the host is told the port among
// its arguments. A failed launch has already called Lose, so nothing is reported again here.
void IPCHCef::StartServer()
{
    if (!OpenListener()) {
        Lose("the link to the browser host could not listen");
        return;
    }
    // A host that connects before the accept thread runs waits in the backlog.
    if (!LaunchBrowserHost())
        return;
    // Cleared before the thread exists, since AcceptHost would otherwise see an old stop and leave
    // at once.
    m_acceptStop = false;
    StartThread(m_acceptThread, [this] { AcceptLoop(); });
}

// Port 0 lets the kernel pick a free port, and getsockname reads the picked one back into the
// address. The descriptor and the port are published only when every step worked; each failure
// closes the socket and leaves the members alone.
bool IPCHCef::OpenListener()
{
    const int listener = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (listener < 0) {
        LinkLog(HLogLevel::Info, "socket failed withe rror:{}", errno);
        return false;
    }
    // With a non-blocking listener accept4 returns at once when nobody waits, which lets
    // AcceptHost watch the stop flag, the host and the deadline in one loop.
    if (fcntl(listener, F_SETFL, fcntl(listener, F_GETFL) | O_NONBLOCK) != 0) {
        LinkLog(HLogLevel::Info, "socket failed withe rror:{}", errno);
        close(listener);
        return false;
    }
    // Loopback only: the host runs on this machine, and nobody else may connect.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    const char *failure = nullptr;
    socklen_t length = sizeof(address);
    // The chain stops at the first call that fails, so errno still belongs to that call when it is
    // logged below.
    if (bind(listener, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0)
        failure = "bind failed with error:{}";
    else if (listen(listener, 1) != 0)
        failure = "listen failed with error:{}";
    else if (getsockname(listener, reinterpret_cast<sockaddr *>(&address), &length) != 0)
        failure = "getsockname failed with error:{}";
    if (failure) {
        LinkLog(HLogLevel::Info, fmt::runtime(failure), errno);
        close(listener);
        return false;
    }
    std::lock_guard<std::mutex> guard(m_socketMutex);
    m_listener = listener;
    m_port = ntohs(address.sin_port);
    return true;
}

// The order is the preference, as the launch takes the first candidate it can run. The paths are
// relative and so depend on the process's working directory.
QStringList IPCHCef::HostCandidates()
{
    QStringList candidates;
    if (QSysInfo::currentCpuArchitecture() == QLatin1String("x86_64"))
        candidates << QStringLiteral("./Browserhost/x64/Browserhost");
    candidates << QStringLiteral("./Browserhost/Browserhost") << QStringLiteral("./Browserhost");
    return candidates;
}

bool IPCHCef::LaunchBrowserHost()
{
    const QStringList candidates = HostCandidates();
    QString program;
    for (const QString &candidate : candidates) {
        const QFileInfo file(candidate);
        // The same name may be a folder: where ./Browserhost is a directory holding the program,
        // the last candidate is passed over by isFile.
        if (file.isFile() && file.isExecutable()) {
            program = candidate;
            break;
        }
    }
    // The values carry no names, so their order is the only thing that tells them apart for the
    // host.
    const QStringList arguments = {m_url,
                                   m_resourceId,
                                   m_thumbnailPath,
                                   m_faviconPath,
                                   QString::number(m_port),
                                   QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
                                   QString::number(m_width),
                                   QString::number(m_height),
                                   HLanguageHelper::GetInstance()->GetCurrentLanguage()};
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The token goes through the environment because a process listing shows the arguments to
    // other users of the machine.
    environment.insert(QString::fromLatin1(HLinkToken::EnvironmentName()), QString::fromLatin1(m_token));
    if (!program.isEmpty())
        m_host = m_startHost(program, arguments, environment);
    // Finding no program and getting no host from the start function end in the same report, which
    // lists every path that was tried.
    if (!m_host) {
        Lose(fmt::format("the browser host could not be started; looked for {}",
                         candidates.join(QStringLiteral(", ")).toStdString()));
        return false;
    }
    return true;
}

// Runs on the accept thread and ends after one connection, which it hands to a receive thread of
// its own. The listener is closed whether or not a host came.
void IPCHCef::AcceptLoop()
{
    LinkLog(HLogLevel::Info, "Waiting for clientto connect...\n");
    int listener;
    {
        // Only the copy is made under the lock. The wait for the host can be long and must not
        // keep other threads from the socket mutex.
        std::lock_guard<std::mutex> guard(m_socketMutex);
        listener = m_listener;
    }
    const int connection = AcceptHost(listener);
    // One host, one connection: nobody else gets in after it.
    {
        // The member is reset together with the close, so that no thread holding this mutex can
        // pick up a descriptor number the kernel may already have given to something else.
        std::lock_guard<std::mutex> guard(m_socketMutex);
        m_listener = -1;
        close(listener);
    }
    if (connection < 0)
        return;
    std::lock_guard<std::mutex> guard(m_threadsMutex);
    // Until the receive thread takes it, the connection belongs to this function, so a link closed
    // in the meantime has to close it here.
    if (m_closed) {
        close(connection);
        return;
    }
    m_receiveStop = false;
    m_receiveThread = std::make_unique<std::thread>([this, connection] { ReceiveLoop(connection); });
}

// Returns the connection, or -1. A failure, a host that ended and a passed deadline have been
// reported through Lose by then; a requested stop returns -1 silently.
int IPCHCef::AcceptHost(int listener)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_connectDeadlineMs);
    while (!m_acceptStop) {
        const int connection = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (connection >= 0)
            return connection;
        if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
            // An accept that fails once the stop was asked for counts as part of the stop and not
            // as a loss.
            if (!m_acceptStop)
                Lose(fmt::format("accept failed with error:{}", errno));
            return -1;
        }
        // Looked at only after accept found nobody, so a connection already in the backlog wins
        // over a host that has since ended, and over the deadline.
        const QString ending = m_host ? m_host->Ending() : QString();
        if (!ending.isEmpty()) {
            Lose(fmt::format("the browser host {} before it connected", ending.toStdString()));
            return -1;
        }
        if (Clock::now() >= deadline) {
            Lose(fmt::format("the browser host did not connect within {} ms", m_connectDeadlineMs));
            return -1;
        }
        WaitReadable(listener, kAcceptPollMs);
    }
    return -1;
}

// This thread owns the socket and is the one that closes it, however the token or the frames end.
// GiveUp only marks the link as closed and relies on the return to here.
void IPCHCef::ReceiveLoop(int socket)
{
    QByteArray afterToken;
    if (ReadToken(socket, &afterToken))
        ReceiveFrames(socket, afterToken);
    std::lock_guard<std::mutex> guard(m_socketMutex);
    // Cleared under the mutex before the close, so that a sender holding the mutex never finds a
    // closed descriptor in it.
    m_connection = -1;
    HLinkSocket::ShutdownAndClose(socket);
    m_acceptStop = true;
}

// The token frame ends with a zero byte. With "abc", a zero byte and "xy" received, end is 3,
// "abc" is compared and "xy" goes to afterToken, because the first frames can arrive in the same
// read. The deadline covers the whole token, so bytes trickling in don't extend it.
bool IPCHCef::ReadToken(int socket, QByteArray *afterToken)
{
    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_tokenDeadlineMs);
    QByteArray received;
    QByteArray bytes;
    while (!m_receiveStop) {
        if (Clock::now() >= deadline) {
            GiveUp(fmt::format("the browser host did not send its token within {} ms; closed", m_tokenDeadlineMs));
            return false;
        }
        const int end = received.indexOf('\0');
        if (end >= 0) {
            if (HLinkToken::Matches(m_token, received.left(end))) {
                *afterToken = received.mid(end + 1);
                return true;
            }
            break;
        }
        // Checked after the search for the terminator: 1024 bytes without one still wait for more,
        // 1025 end the attempt.
        if (received.size() > kTokenFrameLimit)
            break;
        const ReadResult read = ReadBlock(socket, &bytes);
        if (read == ReadResult::Ended) {
            DisconnectedSocketSlot();
            return false;
        }
        if (read == ReadResult::Data)
            received.append(bytes);
    }
    // A wrong token and an overlong frame both break out to this report. A stop also arrives here
    // and stays silent.
    if (!m_receiveStop)
        GiveUp("the connection to the browser host did not open with its token; closed");
    return false;
}

void IPCHCef::ReceiveFrames(int socket, const QByteArray &afterToken)
{
    // A host reports its window as soon as it is connected; an edit waits for
    // that window, and must not wait for one that never comes.
    const Clock::time_point windowDeadline = Clock::now() + std::chrono::milliseconds(m_windowDeadlineMs);
    // The heartbeat setting and the queued frames are sent before anything from the host is
    // parsed, and the bytes left over from the token are parsed before new reads, which keeps the
    // stream in order.
    TcpServerNewConnectionSlot(socket);
    if (!afterToken.isEmpty())
        ParseData(afterToken);
    QByteArray bytes;
    while (!m_receiveStop) {
        // The deadline counts only until the window is reported; after that a quiet host may stay
        // connected for as long as it likes.
        if (!m_windowReported && Clock::now() >= windowDeadline) {
            GiveUp(fmt::format("the browser host did not report its window within {} ms; closed",
                               m_windowDeadlineMs));
            return;
        }
        const ReadResult read = ReadBlock(socket, &bytes);
        if (read == ReadResult::Ended) {
            DisconnectedSocketSlot();
            return;
        }
        if (read == ReadResult::Data)
            ParseData(bytes);
    }
}

void IPCHCef::TcpServerNewConnectionSlot(int socket)
{
    LinkLog(HLogLevel::Info, "TcpServerNewConnectionSlot()");
    const HWebCallHeartbeatSetting setting(true, m_heartbeatPeriodMs);
    {
        // The setting and the queued frames go out before any frame another
        // thread sends, in their order.
        std::lock_guard<std::mutex> guard(m_socketMutex);
        m_connection = socket;
        WriteLocked(HIPCFrameCodec::Encode(setting));
        const QList<QByteArray> queued = std::move(m_queue);
        m_queue.clear();
        for (const QByteArray &frame : queued)
            WriteLocked(frame);
    }
    LinkLog(HLogLevel::Info,
            "StartHeartbeat()-> callHeartbeatSetting.enabled = {}, callHeartbeatSetting.millisecond = {}",
            setting.enabled, setting.millisecond);
    // Taken after the socket mutex has been released, so the two locks are not nested here. A link
    // closed by now gets no heartbeat thread.
    std::lock_guard<std::mutex> guard(m_threadsMutex);
    if (!m_closed)
        m_heartbeatThread = std::make_unique<std::thread>([this] { HeartbeatLoop(); });
}

void IPCHCef::HeartbeatLoop()
{
    HHeartbeatCountdown countdown(m_heartbeatTickMs, m_heartbeatPeriodMs);
    std::unique_lock<std::mutex> lock(m_exitMutex);
    // The wait returns true only when m_closed is set and false when a tick has passed. As the
    // flag is read again after each time-out, closing ends the loop within about one tick even
    // without a notification.
    while (!m_heartbeatWake.wait_for(lock, std::chrono::milliseconds(m_heartbeatTickMs), [this] { return m_closed.load(); })) {
        if (!countdown.Tick())
            continue;
        // The send runs without the exit mutex, so a slow write does not hold up threads that need
        // it.
        lock.unlock();
        SendData(HIPCFrameCodec::Heartbeat());
        LinkLog(HLogLevel::Debug, "StartHeartbeat()-> Heartbeat");
        lock.lock();
    }
    lock.unlock();
    WakeWaiters(true, true);
}

void IPCHCef::DisconnectedSocketSlot()
{
    LinkLog(HLogLevel::Info, "DisconnectedSocketSlot()");
    // The exchange stands first so that it always runs: it closes the link and tells whether it
    // was closed before. An end after a close or a requested exit is expected and passes an empty
    // reason to Lose.
    const bool closedByOwner = m_closed.exchange(true) || m_exitAsked;
    WakeWaiters(true, true);
    if (closedByOwner) {
        Lose({});
        return;
    }
    // The waiters have been woken already, so this wait of up to a second delays only the log and
    // the lost callbacks.
    const QString ending = HostEnding(kEndingWaitMs);
    Lose(ending.isEmpty() ? std::string("the connection to the browser host ended")
                          : fmt::format("the connection to the browser host ended; the host {}", ending.toStdString()));
}

QString IPCHCef::HostEnding(int waitMs) const
{
    if (!m_host)
        return QString();
    m_host->WaitEnded(waitMs);
    return m_host->Ending();
}

// An empty reason means an ordinary end, any other a failure. Several threads can get here, and
// only the first call counts: when GiveUp has reported a missing token, a later call changes
// neither the verdict nor calls the callbacks again.
void IPCHCef::Lose(const std::string &why)
{
    const bool failed = !why.empty();
    bool first = false;
    const std::vector<void *> cookies = m_lostCallbacks.Cookies([&] {
        if (m_lost)
            return;
        first = true;
        m_lost = true;
        m_lostFailed = failed;
    });
    if (!first)
        return;
    if (failed)
        LinkLog(HLogLevel::Error, "{}", why);
    BeforeCalls();
    m_lostCallbacks.CallEach(cookies, [failed](LostCallback callback, void *cookie) { callback(cookie, failed); });
}

void IPCHCef::GiveUp(const std::string &why)
{
    // Set before the waiters are woken, so that they find the link closed when they look.
    m_closed = true;
    WakeWaiters(true, true);
    Lose(why);
}

} // namespace Lumo
