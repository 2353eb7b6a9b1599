/*
 * Takes commands from other processes over a local socket and emits each one as a string. A new
 * descriptor enters at incomingConnection, where the peer's user id is checked before a socket
 * object exists; Serve then connects the socket's signals, and ReadMessages takes frames for as
 * long as whole ones are there. Receivers of CommandReceived run inside that loop and may cause
 * the socket's deletion, so what follows an emit goes through a QPointer.
 */
#include "HCommandSocketServer.h"

#include "HLengthPrefixedFrame.h"
#include "HLogger.h"

#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>

#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

namespace Lumo {

HCommandSocketServer::HCommandSocketServer(QObject *parent)
    : QLocalServer(parent)
    , peerCheck_([](uid_t peerUid) { return peerUid == geteuid(); })
{
    // The option has to be set before listen, because it governs the access rights the socket is
    // created with.
    setSocketOptions(QLocalServer::UserAccessOption);
}

QString HCommandSocketServer::DefaultPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/lumaris-commands");
}

bool HCommandSocketServer::Start(const QString &path)
{
    // Only a run that crashed leaves its socket behind: one program runs per user.
    QLocalServer::removeServer(path);
    if (listen(path))
        return true;
    HLogger::Instance()->log(HLogLevel::Error, "Command socket {} not opened: {}", path.toStdString(),
                             errorString().toStdString());
    return false;
}

// The check must hold a callable, since PeerAllowed calls it without testing for an empty
// function.
void HCommandSocketServer::SetPeerCheck(PeerCheck check)
{
    peerCheck_ = std::move(check);
}

// This override queues nothing for nextPendingConnection: a connection is either served here or
// closed at once.
void HCommandSocketServer::incomingConnection(quintptr socketDescriptor)
{
    if (PeerAllowed(int(socketDescriptor))) {
        Serve(socketDescriptor);
        return;
    }
    ::close(int(socketDescriptor));
}

bool HCommandSocketServer::PeerAllowed(int descriptor) const
{
    // The kernel recorded these credentials when the connection was made, so no byte has to be
    // read from the peer to know them.
    ucred peer{};
    socklen_t size = sizeof(peer);
    if (getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || size != sizeof(peer)) {
        HLogger::Instance()->log(HLogLevel::Warning, "Command socket: connection refused, peer unknown (errno {})",
                                 errno);
        return false;
    }
    if (peerCheck_(peer.uid))
        return true;
    HLogger::Instance()->log(HLogLevel::Warning, "Command socket: connection from user {} (process {}) refused",
                             peer.uid, peer.pid);
    return false;
}

void HCommandSocketServer::Serve(quintptr socketDescriptor)
{
    auto *socket = new QLocalSocket(this);
    // Until this call succeeds the descriptor belongs to this function, which is why the failure
    // branch closes it by hand; afterwards the socket object closes it.
    if (!socket->setSocketDescriptor(socketDescriptor, QLocalSocket::ConnectedState, QIODevice::ReadOnly)) {
        delete socket;
        ::close(int(socketDescriptor));
        return;
    }
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadMessages(socket); });
    connect(socket, &QLocalSocket::disconnected, this, [this, socket] { Disconnected(socket); });
}

void HCommandSocketServer::Disconnected(QLocalSocket *socket)
{
    const QPointer<QLocalSocket> alive(socket);
    // Whole messages can still be buffered when the sender leaves, so they are delivered before
    // the remainder is counted as cut short.
    ReadMessages(socket);
    if (!alive)
        return;
    if (socket->bytesAvailable() > 0)
        HLogger::Instance()->log(HLogLevel::Warning,
                                 "Command socket: a message cut short by the sender was dropped ({} bytes)",
                                 socket->bytesAvailable());
    // Deletion is deferred because this runs inside the socket's own signal, possibly with
    // ReadMessages for the same socket still on the stack.
    socket->deleteLater();
}

void HCommandSocketServer::ReadMessages(QLocalSocket *socket)
{
    // A command may open a modal box whose event loop sees the connection end
    // and delete the socket.
    const QPointer<QLocalSocket> alive(socket);
    QByteArray body;
    HLengthPrefixedFrame::Status status = HLengthPrefixedFrame::Status::Incomplete;
    while (alive && (status = HLengthPrefixedFrame::Take(socket, MaxMessageBytes, &body))
                        == HLengthPrefixedFrame::Status::Taken)
        emit CommandReceived(QString::fromUtf8(body));
    // The next frame could be found only by reading past the overlong body, so the connection is
    // dropped instead.
    if (alive && status == HLengthPrefixedFrame::Status::TooLong) {
        HLogger::Instance()->log(HLogLevel::Warning,
                                 "Command socket: a message longer than {} bytes closed its connection",
                                 MaxMessageBytes);
        socket->abort();
    }
}

} // namespace Lumo
