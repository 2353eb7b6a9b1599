#include "SingleInstanceChannel.h"

#include <QDataStream>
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

bool waitForMore(QLocalSocket* socket)
{
    return socket->waitForReadyRead(SingleInstanceChannel::ReadStepMs);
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
    while (socket->state() == QLocalSocket::ConnectedState) {
        if (socket->bytesAvailable() < LengthSize) {
            if (!waitForMore(socket))
                return QString();
            continue;
        }
        char lengthBytes[LengthSize];
        socket->read(lengthBytes, LengthSize);
        const quint32 length = qFromBigEndian<quint32>(lengthBytes);
        while (quint64(socket->bytesAvailable()) < length) {
            if (!waitForMore(socket))
                return decodeText(socket->readAll());
        }
        const QString text = decodeText(socket->read(length));
        *complete = true;
        return text;
    }
    return QString();
}
