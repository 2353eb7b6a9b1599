#include "HBaseIPCType.h"
#include "HIPCFrameCodec.h"
#include "HWebOnOk.h"

#include <QSet>
#include <QStringList>
#include <gtest/gtest.h>

#include <vector>

using namespace Lumo;

namespace {

QByteArray Bytes(const char *text, int size) { return QByteArray(text, size); }
#define B(literal) Bytes(literal, sizeof(literal) - 1)

struct Case {
    const char *name;
    std::vector<QByteArray> chunks;
    // "<read>:<type>" for every piece handled, in order.
    QStringList handled;
    QByteArray carryOver;
};

// A receiver like the plug-in: it handles the codes it knows.
QStringList Feed(HIPCFrameCodec &codec, const std::vector<QByteArray> &chunks)
{
    const QSet<int> known = {HBaseIPCType::WebTextureHandle, HBaseIPCType::WebsiteResource, HBaseIPCType::WebClose,
                             HBaseIPCType::WebOk};
    QStringList handled;
    for (size_t read = 0; read < chunks.size(); ++read) {
        codec.Receive(chunks[read], [&](int type, const QString &) {
            if (known.contains(type))
                handled << QStringLiteral("%1:%2").arg(read).arg(type);
        });
    }
    return handled;
}

} // namespace

TEST(HIPCFrameCodec, ReceiveRuleOverReads)
{
    const Case cases[] = {
        {"two frames in one read", {B("{\"type\":1}\0{\"type\":7}\0")}, {"0:1", "0:7"}, ""},
        {"a frame split inside its JSON",
         {B("{\"type\":8}\0{\"type\":1,\"textu"), B("reHandle\":5}\0")},
         {"0:8", "1:1"},
         ""},
        {"the head of a cut frame is carried over", {B("{\"type\":8}\0{\"ty")}, {"0:8"}, "{\"ty"},
        {"a frame whose NUL comes in the next read", {B("{\"type\":7}"), B("\0{\"type\":8}\0")}, {"1:7", "1:8"}, ""},
        {"a frame cut right after an inner brace is handled once, whole",
         {B("{\"type\":1,\"a\":{\"b\":1}"), B(",\"textureHandle\":3}\0{\"type\":8}\0")},
         {"1:1", "1:8"},
         ""},
        {"an unknown type ending in a brace is dropped", {B("{\"type\":42}\0{\"type\":2}\0")}, {"0:2"}, ""},
        {"only NUL bytes", {B("\0\0\0")}, {}, ""},
        {"a cut frame before a whole one is dropped", {B("{\"type\":1,\"te\0{\"type\":7}\0")}, {"0:7"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HIPCFrameCodec codec;
        EXPECT_EQ(Feed(codec, c.chunks), c.handled);
        EXPECT_EQ(codec.CarryOver(), c.carryOver);
    }
}

TEST(HIPCFrameCodec, EncodesCompactJsonAndOneNul)
{
    const QByteArray frame = HIPCFrameCodec::Encode(HWebOnOk());
    ASSERT_FALSE(frame.isEmpty());
    EXPECT_EQ(frame.count('\0'), 1);
    EXPECT_TRUE(frame.endsWith(QByteArray("}", 1) + '\0'));
    EXPECT_FALSE(frame.contains('\n'));
    HIPCFrameCodec codec;
    EXPECT_EQ(Feed(codec, {frame, HIPCFrameCodec::Heartbeat()}), QStringList({"0:8"}));
}

TEST(HIPCFrameCodec, AStreamCutAtAnyByteGivesTheSameMessages)
{
    const QByteArray stream = B("{\"type\":2,\"name\":\"a}b\",\"size\":{\"w\":1}}\0\0{\"type\":1,\"textureHandle\":9}\0");
    QStringList whole;
    HIPCFrameCodec once;
    once.Receive(stream, [&](int type, const QString &piece) { whole << QStringLiteral("%1 %2").arg(type).arg(piece); });
    ASSERT_EQ(whole.size(), 2);
    for (int cut = 1; cut < stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        QStringList split;
        HIPCFrameCodec codec;
        const auto collect = [&](int type, const QString &piece) { split << QStringLiteral("%1 %2").arg(type).arg(piece); };
        codec.Receive(stream.left(cut), collect);
        codec.Receive(stream.mid(cut), collect);
        EXPECT_EQ(split, whole);
        EXPECT_TRUE(codec.CarryOver().isEmpty());
    }
}
