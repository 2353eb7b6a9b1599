/*
 * Treats the rectangle as a plain Win32 RECT that can also be saved as JSON, copied and carried in
 * a variant. Its four edges are written under their own names and must come back unchanged.
 */
#include "HRECT.h"

#include <gtest/gtest.h>

#include <QJsonObject>

using Lumo::HRECT;

TEST(HRECTTest, IsAWin32RectangleWithPersistedEdges)
{
    const HRECT empty;
    EXPECT_EQ(empty.left, 0);
    EXPECT_EQ(empty.bottom, 0);

    const HRECT rect(RECT{1, 2, 3, 4});
    const RECT &plain = rect;
    EXPECT_EQ(plain.top, 2);
    EXPECT_EQ(plain.right, 3);

    const QJsonObject json = rect.SerializeToObj();
    EXPECT_EQ(json.value("left").toInt(), 1);
    EXPECT_EQ(json.value("top").toInt(), 2);
    EXPECT_EQ(json.value("right").toInt(), 3);
    EXPECT_EQ(json.value("bottom").toInt(), 4);
}

TEST(HRECTTest, RoundTripsThroughJson)
{
    // Uses both ends of the 32-bit range. The minimum is written as a subtraction because
    // 2147483648 does not fit an int literal. JSON numbers read as doubles hold both values
    // exactly.
    const HRECT source(RECT{-5, 10, 2147483647, -2147483647 - 1});
    HRECT read;
    ASSERT_TRUE(read.FromJson(source.Serialize()));
    EXPECT_EQ(read.left, -5);
    EXPECT_EQ(read.top, 10);
    EXPECT_EQ(read.right, 2147483647);
    EXPECT_EQ(read.bottom, -2147483647 - 1);
    EXPECT_FALSE(read != source);
}

TEST(HRECTTest, CopiesAreIndependent)
{
    HRECT source(RECT{1, 2, 3, 4});
    HRECT copy(source);
    HRECT assigned;
    assigned = source;
    source.left = 100;
    EXPECT_EQ(copy.left, 1);
    EXPECT_EQ(assigned.left, 1);
    EXPECT_EQ(assigned.bottom, 4);
}

TEST(HRECTTest, TravelsInAVariant)
{
    const HRECT rect(RECT{7, 8, 9, 10});
    const QVariant value = rect;
    ASSERT_TRUE(value.canConvert<HRECT>());
    EXPECT_EQ(value.value<HRECT>().right, 9);
}
