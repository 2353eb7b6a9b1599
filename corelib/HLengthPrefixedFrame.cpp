/*
 * Puts a length in front of a message body, and takes such a message back off a device once it is
 * fully buffered.
 */
#include "HLengthPrefixedFrame.h"

#include <QIODevice>
#include <QtEndian>

namespace Lumo {

QByteArray HLengthPrefixedFrame::Encode(const QByteArray &body)
{
    QByteArray message(HeaderBytes, '\0');
    // A body of 258 bytes gives the header bytes 00 00 01 02.
    qToBigEndian<quint32>(quint32(body.size()), message.data());
    return message + body;
}

HLengthPrefixedFrame::Status HLengthPrefixedFrame::Take(QIODevice *device, quint32 maxBytes, QByteArray *body)
{
    char header[HeaderBytes];
    // Peeking leaves the header in the buffer, so the next call starts again at the same byte.
    if (device->bytesAvailable() < HeaderBytes || device->peek(header, HeaderBytes) != HeaderBytes)
        return Status::Incomplete;
    const quint32 length = qFromBigEndian<quint32>(header);
    // Tested before waiting for the body, so an oversized count is reported as soon as the header
    // is there.
    if (length > maxBytes)
        return Status::TooLong;
    // The sum is made in 64 bits, so a count near 4 GiB cannot wrap around.
    if (device->bytesAvailable() < qint64(HeaderBytes) + length)
        return Status::Incomplete;
    device->skip(HeaderBytes);
    *body = device->read(length);
    return Status::Taken;
}

} // namespace Lumo
