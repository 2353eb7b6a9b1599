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
    // (HBaseIPCType::NoType when it does not parse); returns whether the
    // receiver handled the piece.
    using PieceHandler = std::function<bool(int type, const QString &piece)>;

    static QByteArray Encode(const HQObjectBase &record);
    static QByteArray Heartbeat();

    // Splits the carry-over and `chunk` at every NUL and hands each non-empty
    // piece to `handle`. A piece nobody handled that does not end in "}" is
    // taken for the head of a message cut by the read: when the last such
    // piece is also the last non-empty one, the read's tail is kept for the
    // next call. A piece that ends in "}" but was not handled is dropped.
    void Receive(const QByteArray &chunk, const PieceHandler &handle);

    const QByteArray &CarryOver() const { return m_carryOver; }

private:
    QByteArray m_carryOver;
};

} // namespace Lumo
