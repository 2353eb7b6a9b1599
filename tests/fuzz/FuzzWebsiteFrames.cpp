// The website link's frame reader over a byte stream cut into reads: the first
// input byte is the read size (0: one read), the rest is the stream. However
// the reads cut it, the stream gives the messages it gives in one read.

#include "WebsiteLinkMessages.h"

#include <HIPCFrameCodec.h>

#include <QStringList>

using namespace Lumo;

namespace {

// Every message is handled; the rule is the same whatever the receiver takes.
bool Handles(int type)
{
    for (const auto &c : WebsiteLinkMessages::classes) {
        if (c.code == type)
            return true;
    }
    return false;
}

QStringList InOneRead(const QByteArray &stream)
{
    QStringList pieces;
    HIPCFrameCodec codec;
    codec.Receive(stream, [&](int, const QString &piece) { pieces << piece; });
    return pieces;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzSupport::EnsureApplication();
    if (size == 0)
        return 0;
    const int readSize = data[0] ? data[0] : int(size);
    const QByteArray stream = FuzzSupport::Bytes(data + 1, size - 1);
    HIPCFrameCodec codec;
    QStringList pieces;
    for (int at = 0; at < stream.size(); at += readSize) {
        const QByteArray read = stream.mid(at, readSize);
        codec.Receive(read, [&](int type, const QString &piece) {
            if (piece.isEmpty() || piece.contains(QChar(0)))
                FuzzSupport::Fail("a piece with a NUL or empty", piece);
            pieces << piece;
            if (Handles(type))
                FuzzSupport::ReadMessage(piece.toUtf8(), WebsiteLinkMessages::classes);
        });
        if (codec.CarryOver().contains('\0') || !(stream.left(at + read.size()).endsWith(codec.CarryOver())))
            FuzzSupport::Fail("the carry-over is not the stream's NUL-free tail", QString::fromUtf8(codec.CarryOver()));
    }
    if (pieces != InOneRead(stream))
        FuzzSupport::Fail("the reads changed the messages", pieces.join(QLatin1Char('|')));
    return 0;
}
