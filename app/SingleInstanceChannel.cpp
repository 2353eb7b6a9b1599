#include "SingleInstanceChannel.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QtEndian>

namespace {

constexpr int LengthSize = 4;

QString decodeText(const QByteArray& body)
{
    QDataStream stream(body);
    QString text;
    stream >> text;
    return text;
}

// Waits until `count` bytes are buffered; false when the peer leaves or the
// deadline passes first.
bool waitForBytes(QLocalSocket* socket, qint64 count, const QDeadlineTimer& deadline)
{
    while (socket->bytesAvailable() < count) {
        if (socket->state() != QLocalSocket::ConnectedState || deadline.hasExpired())
            return false;
        socket->waitForReadyRead(int(deadline.remainingTime()));
    }
    return true;
}

QString refuse(QLocalSocket* socket)
{
    socket->abort();
    return QString();
}

} // namespace

QByteArray SingleInstanceChannel::encode(const QString& text)
{
    QByteArray message;
    QDataStream stream(&message, QIODevice::WriteOnly);
    stream << quint32(0) << text;
    qToBigEndian<quint32>(quint32(message.size() - LengthSize), message.data());
    return message;
}

bool SingleInstanceChannel::write(QLocalSocket* socket, const QString& text, int timeoutMs)
{
    if (socket == nullptr || socket->state() != QLocalSocket::ConnectedState)
        return false;
    const QByteArray message = encode(text);
    if (socket->write(message) != message.size())
        return false;
    return socket->waitForBytesWritten(timeoutMs);
}

QString SingleInstanceChannel::read(QLocalSocket* socket, bool* complete)
{
    *complete = false;
    if (socket->bytesAvailable() == 0
        && (socket->state() != QLocalSocket::ConnectedState || !socket->waitForReadyRead(ReadStepMs)))
        return QString(); // nothing began, nothing is lost
    const QDeadlineTimer deadline(MessageDeadlineMs);
    if (!waitForBytes(socket, LengthSize, deadline))
        return refuse(socket);
    char lengthBytes[LengthSize];
    socket->read(lengthBytes, LengthSize);
    const quint32 length = qFromBigEndian<quint32>(lengthBytes);
    if (length > MaxMessageBytes || !waitForBytes(socket, length, deadline))
        return refuse(socket);
    const QString text = decodeText(socket->read(length));
    *complete = true;
    return text;
}
