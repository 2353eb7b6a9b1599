#include "HIPCFrameCodec.h"

#include "HBaseIPCType.h"

namespace Lumo {

QByteArray HIPCFrameCodec::Encode(const HQObjectBase &record)
{
    QByteArray frame = record.Serialize().toUtf8();
    frame.append('\0');
    return frame;
}

QByteArray HIPCFrameCodec::Heartbeat()
{
    return QByteArray(1, '\0');
}

void HIPCFrameCodec::Receive(const QByteArray &chunk, const PieceHandler &handle)
{
    // Only what a NUL ends is a message; whatever follows the last NUL waits
    // for the next read, however it happens to end.
    m_carryOver.append(chunk);
    const int end = m_carryOver.lastIndexOf('\0');
    if (end < 0)
        return;
    const QByteArray complete = m_carryOver.left(end);
    m_carryOver.remove(0, end + 1);
    for (const QByteArray &bytes : complete.split('\0')) {
        if (bytes.isEmpty())
            continue;
        const QString piece = QString::fromUtf8(bytes);
        HBaseIPCType base;
        base.FromJson(piece);
        handle(base.type, piece);
    }
}

} // namespace Lumo
