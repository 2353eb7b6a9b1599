#include "SingleInstanceChannel.h"

#include <gtest/gtest.h>

TEST(SingleInstanceChannelTest, EncodesLengthThenStreamedText)
{
    struct Case { const char* name; QString text; QByteArray want; };
    const Case cases[] = {
        {"empty", QStringLiteral(""), QByteArray::fromHex("0000000400000000")},
        {"two letters", QStringLiteral("hi"), QByteArray::fromHex("000000080000000400680069")},
        {"null", QString(), QByteArray::fromHex("00000004ffffffff")},
        {"beyond Latin-1", QStringLiteral(u"\u20ac"), QByteArray::fromHex("000000060000000220ac")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SingleInstanceChannel::encode(c.text).toHex(), c.want.toHex());
    }
}

TEST(SingleInstanceChannelTest, WriteNeedsAConnectedSocket)
{
    EXPECT_FALSE(SingleInstanceChannel::write(nullptr, QStringLiteral("x"), 100));
}
