/*
 * Plays the plug-in's side of the host link over a local TCP socket. Accept takes the host, Read
 * checks the token and then feeds the codec, and OpenLink starts the sending side. Reading goes
 * through the Qt socket on the test thread, while writing goes through a duplicated descriptor
 * that the test thread and the heartbeat thread share under m_writeLock. The heartbeat thread must
 * be joined before that descriptor is closed.
 */
#include "HostLinkListener.h"

#include <HBaseIPCType.h>
#include <HHeartbeatCountdown.h>
#include <HQObjectBase.h>
#include <HWebCallHeartbeatSetting.h>

#include <QTcpSocket>

#include <cerrno>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// As the plug-in keeps its link.
constexpr int kHeartbeatTickMs = 100;
constexpr int kHeartbeatPeriodMs = 10000;
// How long one write waits for room in a full socket buffer.
constexpr int kWriteWaitMs = 1000;

// The listeners alive; the test thread's alone.
QList<HostLinkListener *> &Alive()
{
    static QList<HostLinkListener *> alive;
    return alive;
}

} // namespace

HostLinkListener::HostLinkListener(QByteArray token)
    : m_token(std::move(token))
{
    m_server.listen(QHostAddress::LocalHost, 0);
    connect(&m_server, &QTcpServer::newConnection, this, &HostLinkListener::Accept);
    Alive().append(this);
}

HostLinkListener::~HostLinkListener()
{
    Alive().removeOne(this);
    // Joins the thread while the descriptor, the locks and the codec it relies on still exist.
    StopHeartbeat();
    std::lock_guard<std::mutex> guard(m_writeLock);
    if (m_descriptor >= 0)
        ::close(m_descriptor);
    m_descriptor = -1;
}

QString HostLinkListener::UnaskedEnd()
{
    for (const HostLinkListener *listener : Alive())
        if (listener->m_ended && !listener->m_endExpected)
            return QStringLiteral("the browser host ended its link to the plug-in under the test (listener on port %1)")
                .arg(listener->Port());
    return QString();
}

void HostLinkListener::Accept()
{
    QTcpSocket *socket = m_server.nextPendingConnection();
    if (!socket)
        return;
    // m_socket stays set after its host has gone, so a later connection is refused as well.
    if (m_socket) {
        socket->abort();
        return;
    }
    m_socket = socket;
    m_socket->setParent(this);
    connect(m_socket, &QTcpSocket::readyRead, this, &HostLinkListener::Read);
    connect(m_socket, &QTcpSocket::disconnected, this, &HostLinkListener::NoteEnd);
    // Bytes may have come in before readyRead was connected, and no signal would report those.
    Read();
}

void HostLinkListener::Read()
{
    QByteArray bytes = m_socket->readAll();
    if (!m_tokenSeen) {
        m_pending += bytes;
        // The token ends with a zero byte and may come in pieces. With "ab" and then "c\0" plus
        // more, end is 3, "abc" is compared, and what follows the zero goes on to the codec.
        const int end = m_pending.indexOf('\0');
        if (end < 0)
            return;
        if (m_pending.left(end) != m_token) {
            // Set before abort(), which emits disconnected at once and so runs NoteEnd, where the
            // flag is read.
            m_dropped = true;
            m_socket->abort();
            return;
        }
        m_tokenSeen = true;
        bytes = m_pending.mid(end + 1);
        m_pending.clear();
        OpenLink();
    }
    m_codec.Receive(bytes, [this](int type, const QString &piece) {
        if (type != Lumo::HBaseIPCType::NoType)
            messages.append({type, piece});
    });
}

void HostLinkListener::NoteEnd()
{
    // A dropped host was ended on purpose.
    if (!m_dropped)
        m_ended = true;
    StopHeartbeat();
}

// The link's own descriptor: the socket object closes its own as the host
// goes, while the heartbeat may still be writing.
void HostLinkListener::OpenLink()
{
    {
        std::lock_guard<std::mutex> guard(m_writeLock);
        m_descriptor = ::dup(int(m_socket->socketDescriptor()));
    }
    // The setting and the queued frames go out before the heartbeat thread starts, so no heartbeat
    // can get ahead of them.
    Write(Lumo::HIPCFrameCodec::Encode(Lumo::HWebCallHeartbeatSetting(true, kHeartbeatPeriodMs)));
    for (const QByteArray &frame : qAsConst(m_queued))
        Write(frame);
    m_queued.clear();
    if (!m_silent)
        StartHeartbeat();
}

void HostLinkListener::Send(const Lumo::HQObjectBase &message)
{
    const QByteArray frame = Lumo::HIPCFrameCodec::Encode(message);
    if (m_tokenSeen)
        Write(frame);
    else
        m_queued.append(frame);
}

// One frame whole, or as much as a host that went takes.
void HostLinkListener::Write(const QByteArray &frame)
{
    // Held for the whole frame, so a heartbeat cannot land in the middle of a message sent in
    // several parts.
    std::lock_guard<std::mutex> guard(m_writeLock);
    int written = 0;
    while (m_descriptor >= 0 && written < frame.size()) {
        // MSG_NOSIGNAL turns a write to a closed link into an error; otherwise SIGPIPE would end
        // the test process. send() may take part of a frame: after 600 of 1000 bytes the next
        // round starts at byte 600.
        const ssize_t n = ::send(m_descriptor, frame.constData() + written, size_t(frame.size() - written), MSG_NOSIGNAL);
        if (n > 0) {
            written += int(n);
            continue;
        }
        // The duplicate shares the Qt socket's non-blocking mode, so a full buffer shows up as
        // EAGAIN. If no room comes within the wait, the rest of the frame is given up.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd entry{m_descriptor, POLLOUT, 0};
            if (::poll(&entry, 1, kWriteWaitMs) > 0)
                continue;
        } else if (n < 0 && errno == EINTR) {
            continue;
        }
        return;
    }
}

void HostLinkListener::FallSilent()
{
    m_endExpected = true;
    // Also keeps OpenLink from starting the heartbeat when the test calls this before the token is
    // in.
    m_silent = true;
    StopHeartbeat();
}

void HostLinkListener::StartHeartbeat()
{
    m_heartbeatStop = false;
    m_heartbeat = std::make_unique<std::thread>([this] { HeartbeatLoop(); });
}

void HostLinkListener::StopHeartbeat()
{
    if (!m_heartbeat)
        return;
    {
        // Setting the flag under the lock closes the gap between the loop's check and its wait,
        // where the wake-up would be lost. The lock is released before join(), since the loop
        // needs it to finish. The reset lets NoteEnd and the destructor both call this.
        std::lock_guard<std::mutex> guard(m_heartbeatLock);
        m_heartbeatStop = true;
    }
    m_heartbeatWake.notify_all();
    m_heartbeat->join();
    m_heartbeat.reset();
}

void HostLinkListener::HeartbeatLoop()
{
    HHeartbeatCountdown countdown(kHeartbeatTickMs, kHeartbeatPeriodMs);
    std::unique_lock<std::mutex> lock(m_heartbeatLock);
    do {
        // In a do-while, continue jumps to the condition, so a pass without a heartbeat still
        // waits one tick and still sees the stop flag.
        if (!countdown.Tick())
            continue;
        // Write may wait a second or more for room, and holding the lock meanwhile would block
        // StopHeartbeat from setting its flag.
        lock.unlock();
        Write(Lumo::HIPCFrameCodec::Heartbeat());
        lock.lock();
    } while (!m_heartbeatWake.wait_for(lock, std::chrono::milliseconds(kHeartbeatTickMs),
                                       [this] { return m_heartbeatStop; }));
}

QStringList HostLinkListener::Pieces(int type) const
{
    QStringList pieces;
    for (const auto &message : messages)
        if (message.first == type)
            pieces << message.second;
    return pieces;
}
