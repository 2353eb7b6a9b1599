/*
 * Holds one conversation over a local socket. The run method creates the socket on the new thread,
 * sends the key and waits in its own event loop until the other side disconnects; meanwhile
 * readyRead answers complete messages with the key and emits them.
 */
#include "LocalThread.h"

#include "SingleInstanceChannel.h"

#include <QEventLoop>
#include <QLocalSocket>

namespace {

constexpr int ReplyTimeoutMs = 500;

} // namespace

LocalThread::LocalThread(quintptr socketDescriptor, const QString& key, QObject* parent)
    : QThread(parent)
    , socketDescriptor_(socketDescriptor)
    , key_(key)
{
}

void LocalThread::run()
{
    QLocalSocket socket;
    QEventLoop loop;
    // The socket lives on this thread; direct connections keep every read there.
    connect(&socket, &QLocalSocket::readyRead, this, &LocalThread::readyRead, Qt::DirectConnection);
    connect(&socket, &QLocalSocket::disconnected, &loop, &QEventLoop::quit);
    if (!socket.setSocketDescriptor(socketDescriptor_, QLocalSocket::ConnectedState, QIODevice::ReadWrite)
        || socket.state() != QLocalSocket::ConnectedState)
        return;
    socket_ = &socket;
    if (SingleInstanceChannel::write(&socket, key_, ReplyTimeoutMs))
        loop.exec();
    // The socket is a local of run(), so the pointer must not outlast it; readyRead does nothing
    // on null.
    socket_ = nullptr;
}

void LocalThread::readyRead()
{
    // One signal can stand for several messages, so reading goes on while bytes remain.
    while (socket_ != nullptr && socket_->bytesAvailable() > 0) {
        bool complete = false;
        const QString message = SingleInstanceChannel::read(socket_, &complete);
        if (!complete)
            break; // the rest, if it ever comes, raises readyRead again
        SingleInstanceChannel::write(socket_, key_, ReplyTimeoutMs);
        emit messageReceived(message);
    }
}
