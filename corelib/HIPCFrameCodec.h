#pragma once

#include "CorelibGlobal.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace Lumo {

class HQObjectBase;

// Frames of the website link, the same at both ends: a record's compact JSON in
// UTF-8 followed by one NUL byte; a lone NUL is a heartbeat. A receiver keeps
// one codec per reader, because the codec carries an unfinished tail over to
// the next read.
class CORELIB_EXPORT HIPCFrameCodec
{
public:
    // Called for every non-empty piece with the type code read from it
    // (HBaseIPCType::NoType when it does not parse).
    using PieceHandler = std::function<void(int type, const QString &piece)>;

    static QByteArray Encode(const HQObjectBase &record);
    static QByteArray Heartbeat();

    // Hands every non-empty piece that a NUL ends, in the carry-over and
    // `chunk` together, to `handle`; the bytes after the last NUL are kept
    // for the next call, so a message cut anywhere by the reads is handled
    // once, whole.
    void Receive(const QByteArray &chunk, const PieceHandler &handle);

    const QByteArray &CarryOver() const { return m_carryOver; }

private:
    QByteArray m_carryOver;
};

} // namespace Lumo
