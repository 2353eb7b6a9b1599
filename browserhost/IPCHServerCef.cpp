/*
 * Connects to a loopback port as a client, sends the token, then reads on one thread while a
 * watchdog thread counts down a heartbeat budget. Received chunks pass through the codec, whose
 * pieces can end the host or change the heartbeat, and then go to the data callback. Users of the
 * socket take it with UseSocket and give it back with ReleaseSocket, so that closing waits for the
 * last of them. Callbacks, timing and ending belong before Connect, as the threads read them
 * without taking a lock.
 */
#include "IPCHServerCef.h"

#include "HHostExit.h"

#include <HBaseIPCType.h>
#include <HLinkSocket.h>
#include <HLinkToken.h>
#include <HWebCallHeartbeatSetting.h>

#include <QDebug>

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Lumo {

namespace {
constexpr int kReadBlock = 8192;
// The period the watchdog assumes once the connection is gone.
constexpr int kDisconnectedPeriodMs = 1000;
} // namespace

// The token is read into m_token before the variable is removed, so this must run before a helper
// process starts.
IPCHServerCef::IPCHServerCef(int port)
    : m_port(port)
    , m_token(HLinkToken::FromEnvironment())
    , m_end(ExitHostProcess)
{
    // The browser's helper processes render outside pages: they must not inherit it.
    qunsetenv(HLinkToken::EnvironmentName());
}

IPCHServerCef::~IPCHServerCef()
{
    m_watchdogStop = true;
    m_receiveStop = true;
    // Shutting the socket down wakes a reader blocked in recv, which would otherwise not see its
    // stop flag and would hold up the join.
    CloseSocket();
    JoinThread(m_receiveThread);
    JoinThread(m_watchdogThread);
}

void IPCHServerCef::SetConnectedCallback(ConnectedCallback callback, void *user)
{
    m_connectedCallback = callback;
    m_connectedUser = user;
}

void IPCHServerCef::SetDataCallback(DataCallback callback, void *user)
{
    m_dataCallback = callback;
    m_dataUser = user;
}

void IPCHServerCef::SetWatchdogTiming(int tickMs, int budgetMs, int periodMs)
{
    m_watchdogTickMs = tickMs;
    m_heartbeatBudget = budgetMs;
    m_heartbeatPeriod = periodMs;
}

void IPCHServerCef::SetEnding(Ending ending)
{
    m_end = std::move(ending);
}

void IPCHServerCef::Connect()
{
    // The watchdog runs first, so that a connection that ends at once finds it.
    m_watchdogStop = false;
    m_watchdogThread = std::make_unique<std::thread>([this] { HeartbeatWatchdog(); });
    m_hasWatchdog = true;
    if (!OpenConnection())
        return;
    // The reader is a user of the socket for as long as it reads.
    const int socket = UseSocket();
    // The watchdog is already running and may have closed the socket since it was opened.
    if (socket < 0)
        return;
    m_receiveStop = false;
    m_receiveThread = std::make_unique<std::thread>([this, socket] { ReceiveLoop(socket); });
}

bool IPCHServerCef::OpenConnection()
{
    // SOCK_CLOEXEC keeps the socket out of programs this process executes.
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, IPPROTO_TCP);
    if (socket < 0) {
        qDebug().noquote() << QStringLiteral("socket failed withe rror:%1").arg(errno);
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<quint16>(m_port & 0xffff));
    if (::connect(socket, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
        qDebug().noquote() << QStringLiteral("connect failed withe rror:%1").arg(errno);
        close(socket);
        return false;
    }
    // The plug-in reads nothing from a connection before the token it gave us.
    HLinkSocket::WriteWhole(socket, m_token + '\0');
    // Published only after the token went out, so SendData on another thread cannot put its bytes
    // ahead of it.
    std::lock_guard<std::mutex> guard(m_socketMutex);
    m_socket = socket;
    return true;
}

void IPCHServerCef::ReceiveLoop(int socket)
{
    if (m_connectedCallback && m_connectedUser)
        m_connectedCallback(m_connectedUser);
    char block[kReadBlock];
    for (;;) {
        const ssize_t n = recv(socket, block, sizeof(block), 0);
        if (n < 0 && errno == EINTR)
            continue;
        // 0 means the other side closed the connection; a negative count here is an error other
        // than an interrupted call.
        if (n <= 0)
            break;
        const QByteArray chunk(block, int(n));
        ParseData(chunk);
        // Gets the raw chunk, which may hold part of a message or several, after the host has
        // parsed it.
        if (m_dataCallback && m_dataUser)
            m_dataCallback(m_dataUser, chunk);
        if (m_receiveStop)
            break;
    }
    // The watchdog started before this thread; the budget left from the last chunk decides when the process ends.
    m_heartbeatPeriod = kDisconnectedPeriodMs;
    // Switched on even where the setting had it off: otherwise the watchdog would not count and
    // the host could outlive its connection.
    m_heartbeatEnabled = true;
    // This loop is still a user, so the descriptor is only shut down here; the release below
    // closes it, or a writer's release does if that comes later.
    CloseSocket();
    ReleaseSocket();
}

void IPCHServerCef::ParseData(const QByteArray &chunk)
{
    m_codec.Receive(chunk, [this](int type, const QString &piece) { HandlePiece(type, piece); });
    // Whatever the chunk holds, it refills the budget to one and a half periods: 2000 ms gives
    // 3000.
    if (m_heartbeatEnabled)
        m_heartbeatBudget = static_cast<int>(m_heartbeatPeriod * 1.5);
}

void IPCHServerCef::HandlePiece(int type, const QString &piece)
{
    if (type == HBaseIPCType::WebExit) {
        // The default ending does not return; one given to SetEnding may, and reading then goes
        // on.
        m_end();
        return;
    }
    if (type != HBaseIPCType::WebHeartbeatSetting)
        return;
    HWebCallHeartbeatSetting setting;
    // A piece that cannot be parsed leaves the period and the switch as they were.
    if (setting.FromJson(piece)) {
        m_heartbeatPeriod = setting.millisecond;
        m_heartbeatEnabled = setting.enabled;
    }
}

void IPCHServerCef::HeartbeatWatchdog()
{
    for (;;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(m_watchdogTickMs));
        if (m_heartbeatEnabled) {
            m_heartbeatBudget -= m_watchdogTickMs;
            // The budget must fall below zero: 1500 with a tick of 500 goes 1000, 500, 0, -500 and
            // ends at the fourth tick, after about 2000 ms.
            if (m_heartbeatBudget < 0) {
                CloseSocket();
                break;
            }
        }
        if (m_watchdogStop)
            break;
    }
    // Both ways out lead here, so a requested stop runs the ending just as a spent budget does.
    m_end();
}

bool IPCHServerCef::SendData(const QByteArray &bytes)
{
    const int socket = UseSocket();
    if (socket < 0)
        return false;
    const bool written = HLinkSocket::WriteWhole(socket, bytes);
    ReleaseSocket();
    return written;
}

void IPCHServerCef::Stop()
{
    m_receiveStop = true;
    CloseSocket();
    m_watchdogStop = true;
    // Waits up to one tick, as the watchdog sees its flag only after its sleep. The reader is
    // joined in the destructor.
    JoinThread(m_watchdogThread);
}

// Each call that does not return -1 needs one ReleaseSocket. The count keeps the descriptor open,
// so its number cannot pass to another file while a thread still uses it.
int IPCHServerCef::UseSocket()
{
    std::lock_guard<std::mutex> guard(m_socketMutex);
    if (m_socket < 0 || m_socketClosing)
        return -1;
    ++m_socketUsers;
    return m_socket;
}

void IPCHServerCef::ReleaseSocket()
{
    std::lock_guard<std::mutex> guard(m_socketMutex);
    if (--m_socketUsers == 0 && m_socketClosing && m_socket >= 0) {
        close(m_socket);
        m_socket = -1;
    }
}

void IPCHServerCef::CloseSocket()
{
    std::lock_guard<std::mutex> guard(m_socketMutex);
    if (m_socket < 0 || m_socketClosing)
        return;
    // Stays set, so UseSocket refuses newcomers and the number of users can only fall.
    m_socketClosing = true;
    // Ends the reads and writes in progress; their number stays ours until they leave.
    shutdown(m_socket, SHUT_RDWR);
    if (m_socketUsers == 0) {
        close(m_socket);
        m_socket = -1;
    }
}

void IPCHServerCef::JoinThread(std::unique_ptr<std::thread> &thread)
{
    // A thread cannot join itself, which would happen if an ending running on it called Stop. A
    // thread already joined is passed over, so Stop may precede the destructor.
    if (thread && thread->joinable() && thread->get_id() != std::this_thread::get_id())
        thread->join();
}

} // namespace Lumo
