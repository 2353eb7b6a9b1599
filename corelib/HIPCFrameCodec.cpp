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
    const QByteArray joined = m_carryOver + chunk;
    m_carryOver.clear();
    const QList<QByteArray> pieces = joined.split('\0');
    bool keepTail = false;
    for (const QByteArray &bytes : pieces) {
        if (bytes.isEmpty())
            continue;
        const QString piece = QString::fromUtf8(bytes);
        HBaseIPCType base;
        base.FromJson(piece);
        keepTail = !handle(base.type, piece) && !piece.endsWith(QLatin1Char('}'));
    }
    if (keepTail)
        m_carryOver = pieces.last();
}

} // namespace Lumo
