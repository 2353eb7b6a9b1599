/*
 * Pins down the value behaviour of the area state record: the defaults of a new one, the
 * conversion between alpha and its reverse, and what copying and moving preserve. Each test builds
 * its own records, so the order of the tests doesn't matter.
 */
#include "IHAreaStateModel.h"

#include <gtest/gtest.h>

#include <utility>

using Lumo::IHAreaStateModel;

TEST(IHAreaStateModelTest, NewRecordHasTheDocumentedDefaults)
{
    const IHAreaStateModel state;
    EXPECT_EQ(state.sourceWidth, 1920);
    EXPECT_EQ(state.sourceHeight, 1080);
    EXPECT_EQ(state.minOffsetX, 0);
    EXPECT_EQ(state.maxOffsetX, 65536);
    EXPECT_EQ(state.minOffsetY, 0);
    EXPECT_EQ(state.maxOffsetY, 65536);
    EXPECT_EQ(state.maxWidth, 65536);
    EXPECT_EQ(state.maxHeight, 65536);
    EXPECT_EQ(state.pageCount, 1);
    EXPECT_EQ(state.thumbnail, "unkown.png");
    EXPECT_EQ(state.subItemProgress, -1);
    EXPECT_EQ(state.playTimesNum, 0);
    EXPECT_EQ(state.alpha, 0);
    EXPECT_EQ(state.fadeTime, 0);
    EXPECT_FALSE(state.selected);
    EXPECT_FALSE(state.playFinished);
    EXPECT_EQ(state.clip.left, 0);
    EXPECT_EQ(state.clip.bottom, 0);
    EXPECT_TRUE(state.name.isEmpty());
    // Empty and null are different for a QString: these start as "" rather than QString(), and
    // code that tests isNull() would notice a change.
    EXPECT_FALSE(state.name.isNull());
    EXPECT_TRUE(state.aliasName.isEmpty());
    EXPECT_TRUE(state.subItemId.isEmpty());
    EXPECT_FALSE(state.subItemId.isNull());
}

TEST(IHAreaStateModelTest, ReverseAlphaIsClampedOpacity)
{
    struct Case {
        const char *name;
        int reverse;
        int wantAlpha;
    };
    // The input is first limited to 0..100 and then subtracted from 100: 30 gives 70, 150 counts
    // as 100 and gives 0, and -5 counts as 0 and gives 100.
    const Case cases[] = {
        {"opaque", 100, 0}, {"above range", 150, 0}, {"below range", -5, 100}, {"invisible", 0, 100}, {"middle", 30, 70},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        IHAreaStateModel state;
        state.SetReverseAlpha(c.reverse);
        EXPECT_EQ(state.alpha, c.wantAlpha);
        // Reading back gives the limited value, so 150 returns as 100.
        EXPECT_EQ(state.GetReverseAlpha(), 100 - c.wantAlpha);
    }
}

TEST(IHAreaStateModelTest, CopySharesNothingMutableWithItsSource)
{
    IHAreaStateModel source;
    source.name = "clock";
    source.aliasName = "lobby";
    source.clip = RECT{1, 2, 3, 4};
    source.fadeTime = 200'000'000;

    IHAreaStateModel copy = source;
    // QString shares its data between copies until one of them is written to, so both strings are
    // changed here to force that separation.
    copy.name.append(" 2");
    copy.aliasName.clear();
    copy.thumbnail = "other.svg";
    copy.clip.left = 9;

    EXPECT_EQ(source.name, "clock");
    EXPECT_EQ(source.aliasName, "lobby");
    EXPECT_EQ(source.thumbnail, "unkown.png");
    EXPECT_EQ(source.clip.left, 1);
    EXPECT_EQ(copy.clip.bottom, 4);
    EXPECT_EQ(copy.fadeTime, 200'000'000);
}

TEST(IHAreaStateModelTest, MoveKeepsEveryValue)
{
    IHAreaStateModel source;
    source.name = "video";
    source.subItemId = "item-1";
    source.offsetX = -40;
    source.angle = 90.0f;

    const IHAreaStateModel moved = std::move(source);
    // Only the target is checked, because a moved-from object promises no particular values.
    EXPECT_EQ(moved.name, "video");
    EXPECT_EQ(moved.subItemId, "item-1");
    EXPECT_EQ(moved.offsetX, -40);
    EXPECT_EQ(moved.angle, 90.0f);
}
