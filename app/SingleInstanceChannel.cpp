/*
 * Writes and reads whole text messages on a local socket, each framed by its length. Reading waits
 * briefly for a first byte, then collects the frame until it is whole, too long or past the
 * deadline. If nothing began, the connection stays as it was; a broken frame aborts it.
 */
#include "SingleInstanceChannel.h"

#include "HLengthPrefixedFrame.h"

#include <QDataStream>
#include <QDeadlineTimer>
#include <QLocalSocket>

using Lumo::HLengthPrefixedFrame;

namespace {

QString decodeText(const QByteArray& body)
{
    QDataStream stream(body);
    QString text;
    stream >> text;
    return text;
}

// Waits for more bytes; false when the peer leaves or the deadline passes first.
bool waitForMore(QLocalSocket* socket, const QDeadlineTimer& deadline)
{
    if (socket->state() != QLocalSocket::ConnectedState || deadline.hasExpired())
        return false;
    // The result is not needed: the caller tries the frame again first, so bytes that came just
    // before a disconnect still count.
    socket->waitForReadyRead(int(deadline.remainingTime()));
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
    QByteArray body;
    QDataStream stream(&body, QIODevice::WriteOnly);
    stream << text;
    return HLengthPrefixedFrame::Encode(body);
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

QString SingleInstanceChannel::read(QLocalSocket* socket, bool* complete, int deadlineMs)
{
    *complete = false;
    if (socket->bytesAvailable() == 0
        && (socket->state() != QLocalSocket::ConnectedState || !socket->waitForReadyRead(ReadStepMs)))
        return QString(); // nothing began, nothing is lost
    // Starts only once bytes are there, so with the defaults a read may take about 250 + 3000 ms.
    const QDeadlineTimer deadline(deadlineMs);
    QByteArray body;
    HLengthPrefixedFrame::Status status;
    while ((status = HLengthPrefixedFrame::Take(socket, MaxMessageBytes, &body))
           == HLengthPrefixedFrame::Status::Incomplete) {
        if (!waitForMore(socket, deadline))
            return refuse(socket);
    }
    if (status == HLengthPrefixedFrame::Status::TooLong)
        return refuse(socket);
    // The text may be empty here; only the complete flag tells that from no message.
    const QString text = decodeText(body);
    *complete = true;
    return text;
}
