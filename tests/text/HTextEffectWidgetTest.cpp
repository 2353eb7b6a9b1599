/*
 * Checks how the widget turns a picture, an effect, a speed, a multiple and a hold into
 * animations. A test feeds a fresh widget through SetData, in some cases changes one setting
 * afterwards, and then reads the outcome from the widget's child labels, movements, pauses and
 * loops. The static MoveDuration is also called directly for extreme input and as the yardstick
 * for the widget's own durations.
 */
#include "HTextEffectWidget.h"

#include <QLabel>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>
#include <gtest/gtest.h>

#include <limits>

namespace {

QPixmap Picture(int w, int h)
{
    QPixmap pixmap(w, h);
    pixmap.fill(Qt::red);
    return pixmap;
}

// Finds a movement by the object name of the label it animates. Returns null when no movement has
// that target; the tests dereference the result at once, so a renamed label crashes them.
QPropertyAnimation *Move(const QWidget &widget, const char *label)
{
    for (auto *move : widget.findChildren<QPropertyAnimation *>())
        if (move->targetObject()->objectName() == label)
            return move;
    return nullptr;
}

// One running group is enough for true, so false means that every loop stands still.
bool AnyLoopRunning(const QWidget &widget)
{
    for (auto *loop : widget.findChildren<QSequentialAnimationGroup *>())
        if (loop->state() == QAbstractAnimation::Running)
            return true;
    return false;
}

} // namespace

TEST(HTextEffectWidget, MovementDurationFollowsSpeedAndMultiple)
{
    struct Case { int speed; float multiple; int ms; };
    // At speed 1 the 760 pixels take 760 * 1000 / 60 = 12666.67 ms, cut to 12666. Speed 5 takes
    // five times and speed 9 twenty-five times as long, so a larger speed value is slower; a
    // multiple of 2 halves the time.
    for (const Case &c : {Case{1, 1.0f, 12666}, Case{5, 1.0f, 63333}, Case{5, 2.0f, 31666}, Case{9, 1.0f, 316666}}) {
        HTextEffectWidget widget;
        EXPECT_TRUE(widget.SetData(Picture(760, 40), 1, c.speed, c.multiple, 2.0, false));
        EXPECT_EQ(Move(widget, "frontLabel")->duration(), c.ms) << c.speed << " x" << c.multiple;
        EXPECT_EQ(Move(widget, "backLabel")->duration(), c.ms);
    }
}

TEST(HTextEffectWidget, VerticalEffectsMoveOverTheHeight)
{
    HTextEffectWidget widget;
    // The unequal sides show which one counts: 430 * 1000 / 60 * 5 gives 35833, while the width
    // would give 63333.
    widget.SetData(Picture(760, 430), 3, 5, 1.0f, 0, false);
    EXPECT_EQ(Move(widget, "frontLabel")->duration(), 35833);
}

// A record's speed is not bounded by the lists: the longest pass is the largest int.
TEST(HTextEffectWidget, ASpeedBeyondTheListsGivesAtMostTheLargestDuration)
{
    EXPECT_EQ(Lumo::HEffectPreviewWidget::MoveDuration(100, 0.01, 16384, true), std::numeric_limits<int>::max());
    EXPECT_EQ(Lumo::HEffectPreviewWidget::MoveDuration(std::numeric_limits<int>::max(), 0.01, 16384, false),
              std::numeric_limits<int>::max());
    // The smallest int must not make the duration negative.
    EXPECT_GT(Lumo::HEffectPreviewWidget::MoveDuration(std::numeric_limits<int>::min(), 1, 760, true), -1);
}

TEST(HTextEffectWidget, MultipleOfZeroOrLessCountsAsOneHundredth)
{
    // Both 0 and -3 divide by 0.01 instead: 63333.33 * 100 = 6333333.
    EXPECT_EQ(Lumo::HEffectPreviewWidget::MoveDuration(5, 0, 760, true), 6333333);
    EXPECT_EQ(Lumo::HEffectPreviewWidget::MoveDuration(5, -3, 760, false), 6333333);
    HTextEffectWidget widget;
    widget.SetData(Picture(760, 40), 1, 5, 0.0f, 1, false);
    EXPECT_EQ(Move(widget, "frontLabel")->duration(), 6333333);
}

TEST(HTextEffectWidget, PositionsOfEachEffect)
{
    struct Case { int effect; QPoint frontTo; QPoint backFrom; };
    const int w = 200, h = 50;
    // The labels travel one picture size apart: with effect 1 the front goes from x 0 to -200
    // while the back comes from 200 to 0, ending where the front began.
    for (const Case &c : {Case{1, {-w, 0}, {w, 0}}, Case{2, {w, 0}, {-w, 0}}, Case{3, {0, -h}, {0, h}},
                          Case{4, {0, h}, {0, -h}}}) {
        HTextEffectWidget widget;
        widget.SetData(Picture(w, h), c.effect, 5, 1.0f, 1, false);
        EXPECT_EQ(Move(widget, "frontLabel")->startValue().toPoint(), QPoint(0, 0));
        EXPECT_EQ(Move(widget, "frontLabel")->endValue().toPoint(), c.frontTo) << c.effect;
        EXPECT_EQ(Move(widget, "backLabel")->startValue().toPoint(), c.backFrom) << c.effect;
        EXPECT_EQ(Move(widget, "backLabel")->endValue().toPoint(), QPoint(0, 0));
        EXPECT_FALSE(widget.findChild<QLabel *>("backLabel")->isHidden());
        EXPECT_TRUE(AnyLoopRunning(widget));
    }
}

TEST(HTextEffectWidget, EffectZeroRestsWithTheBackLabelHidden)
{
    HTextEffectWidget widget;
    // Effect 1 sets the loops going first, so that SetEffect(0) has something to stop.
    widget.SetData(Picture(300, 60), 1, 5, 1.0f, 1, false);
    widget.SetEffect(0);
    EXPECT_TRUE(widget.findChild<QLabel *>("backLabel")->isHidden());
    EXPECT_FALSE(AnyLoopRunning(widget));
    EXPECT_EQ(widget.findChild<QLabel *>("frontLabel")->pos(), QPoint(0, 0));
    EXPECT_EQ(widget.size(), QSize(300, 60));
}

TEST(HTextEffectWidget, HoldChangesThePausesWithoutStoppingTheLoops)
{
    HTextEffectWidget widget;
    // The hold is given in seconds and the pauses count milliseconds: 2.0 becomes 2000.
    widget.SetData(Picture(300, 60), 2, 5, 1.0f, 2.0, false);
    for (auto *pause : widget.findChildren<QPauseAnimation *>())
        EXPECT_EQ(pause->duration(), 2000);
    widget.SetHold(0.5);
    for (auto *pause : widget.findChildren<QPauseAnimation *>())
        EXPECT_EQ(pause->duration(), 500);
    EXPECT_TRUE(AnyLoopRunning(widget));
}

TEST(HTextEffectWidget, SetImageRestartsWithMultipleOneAndClearImageEmptiesTheLabels)
{
    HTextEffectWidget widget;
    widget.SetData(Picture(300, 60), 1, 5, 2.0f, 1, false);
    widget.SetImage(Picture(600, 60));
    EXPECT_EQ(widget.size(), QSize(600, 60));
    // The speed 5 stays but the multiple 2 is dropped: 600 pixels take 50000 ms, not 25000.
    EXPECT_EQ(Move(widget, "frontLabel")->duration(), Lumo::HEffectPreviewWidget::MoveDuration(5, 1.0, 600, true));
    widget.ClearImage();
    for (auto *label : widget.findChildren<QLabel *>())
        EXPECT_TRUE(label->pixmap(Qt::ReturnByValue).isNull());
}
