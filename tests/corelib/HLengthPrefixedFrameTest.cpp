#include "HLengthPrefixedFrame.h"

#include <QBuffer>

#include <gtest/gtest.h>

using namespace Lumo;
using Status = HLengthPrefixedFrame::Status;

TEST(HLengthPrefixedFrame, EncodesABigEndianCountBeforeTheBytes)
{
    EXPECT_EQ(HLengthPrefixedFrame::Encode("").toHex(), "00000000");
    EXPECT_EQ(HLengthPrefixedFrame::Encode("{}").toHex(), "000000027b7d");
    EXPECT_EQ(HLengthPrefixedFrame::Encode(QByteArray(0x1234, 'a')).left(4).toHex(), "00001234");
}

TEST(HLengthPrefixedFrame, TakesOnlyWholeMessagesAndNeverReadsPastTheBound)
{
    struct Case
    {
        const char *name;
        QByteArray buffered;
        Status want;
        QByteArray body;
        qint64 left; // bytes still buffered afterwards
    };
    const Case cases[] = {
        {"nothing", "", Status::Incomplete, "", 0},
        {"part of the count", QByteArray::fromHex("000000"), Status::Incomplete, "", 3},
        {"count without its bytes", QByteArray::fromHex("0000000561"), Status::Incomplete, "", 5},
        {"whole", QByteArray::fromHex("000000026869"), Status::Taken, "hi", 0},
        {"empty message", QByteArray::fromHex("00000000"), Status::Taken, "", 0},
        {"whole then part of the next", QByteArray::fromHex("00000001610000"), Status::Taken, "a", 2},
        {"at the bound", QByteArray::fromHex("00000008") + "12345678", Status::Taken, "12345678", 0},
        {"past the bound", QByteArray::fromHex("00000009") + "123456789", Status::TooLong, "", 13},
        {"huge count", QByteArray::fromHex("ffffffff"), Status::TooLong, "", 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QByteArray data = c.buffered;
        QBuffer device(&data);
        ASSERT_TRUE(device.open(QIODevice::ReadOnly));
        QByteArray body;
        EXPECT_EQ(HLengthPrefixedFrame::Take(&device, 8, &body), c.want);
        EXPECT_EQ(body, c.body);
        EXPECT_EQ(device.bytesAvailable(), c.left);
    }
}
