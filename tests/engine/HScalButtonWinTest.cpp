/*
 * Tests the strip of zoom buttons: how it writes a scale, what its form contains and which signal
 * follows from which button. The helpers find child widgets by object name, so those names are
 * part of what the tests rely on. Scale text comes in through UpdatedScaleText, while clicks go
 * out as signals that spies record.
 */
#include "HScalButtonWin.h"

#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QString ScaleText(HScalButtonWin &strip)
{
    return strip.findChild<QLabel *>("labelScalValue")->text();
}

QToolButton *Button(HScalButtonWin &strip, const char *name)
{
    return strip.findChild<QToolButton *>(name);
}

} // namespace

TEST(HScalButtonWin, UpdatedScaleTextShowsSixteenthsBelowOneElsePercent)
{
    struct Case { float scale; const char *want; };
    // A scale below 1 is shown in sixteenths when it is a whole number of them: 0.25 * 16 = 4
    // gives "4/16". For 0.3 the product is 4.8 and for 0.03125 it is 0.5, so these fall back to
    // percent, as do scales from 1 upwards.
    const Case cases[] = {
        {0.25f, "4/16"}, {0.5f, "8/16"}, {0.0625f, "1/16"}, {1.0f, "100%"},
        {1.5f, "150%"}, {0.3f, "30%"}, {3.0f, "300%"}, {0.03125f, "3.125%"},
    };
    HScalButtonWin strip(nullptr);
    EXPECT_EQ(ScaleText(strip), "100%");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scale);
        strip.UpdatedScaleText(c.scale);
        EXPECT_EQ(ScaleText(strip), c.want);
    }
}

TEST(HScalButtonWin, FormHasTheButtonsWithTheirToolTips)
{
    struct Case { const char *name; const char *toolTip; };
    const Case cases[] = {
        {"toolButtonFill", "Fit to Screen"}, {"toolButtonFull", "Show Entire View"},
        {"toolButtonReset", "Back To Origin"}, {"toolButtonUp", "Zoom In"},
        {"toolButtonDown", "Zoom Down"}, {"toolButtonGrab", "Move Canvas"},
    };
    HScalButtonWin strip(nullptr);
    EXPECT_EQ(strip.objectName(), "HScalButtonWin");
    EXPECT_EQ(strip.size(), QSize(30, 683));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QToolButton *button = Button(strip, c.name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->toolTip(), c.toolTip);
        EXPECT_EQ(button->iconSize(), QSize(25, 25));
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->maximumSize(), QSize(20, 20));
    }
    EXPECT_TRUE(Button(strip, "toolButtonGrab")->isCheckable());
    EXPECT_EQ(strip.findChild<QLabel *>("labelScalValue")->maximumWidth(), 25);
}

TEST(HScalButtonWin, ButtonsEmitTheirSignals)
{
    // The spies are connected before the first click, so the counts below also catch a button that
    // sends a signal belonging to another one.
    HScalButtonWin strip(nullptr);
    QSignalSpy scale(&strip, &HScalButtonWin::ScalValueChangeSignal);
    QSignalSpy origin(&strip, &HScalButtonWin::BackToOriginSignal);
    QSignalSpy full(&strip, &HScalButtonWin::ShowFullSignal);
    QSignalSpy fill(&strip, &HScalButtonWin::FillIntersectWindowsSignal);
    QSignalSpy grab(&strip, &HScalButtonWin::GrabModeSignal);
    QSignalSpy reset(&strip, &HScalButtonWin::ResetScalValueChangeSignal);

    Button(strip, "toolButtonUp")->click();
    Button(strip, "toolButtonDown")->click();
    Button(strip, "toolButtonReset")->click();
    Button(strip, "toolButtonFull")->click();
    Button(strip, "toolButtonFill")->click();
    Button(strip, "toolButtonGrab")->click();
    // The grab button is checkable: the first click turns the mode on and this one turns it off,
    // which gives the true and false checked below.
    Button(strip, "toolButtonGrab")->click();
    // The reset signal is reached by calling its slot directly, not through a button of the strip.
    strip.ResetScalButtonClickedSlot();

    // A fatal check, because the next lines index into the recorded signals and would read past
    // the end if fewer had arrived.
    ASSERT_EQ(scale.count(), 2);
    EXPECT_EQ(scale[0][0].toInt(), 1);
    EXPECT_EQ(scale[1][0].toInt(), -1);
    EXPECT_EQ(origin.count(), 1);
    EXPECT_EQ(full.count(), 1);
    EXPECT_EQ(fill.count(), 1);
    ASSERT_EQ(grab.count(), 2);
    EXPECT_TRUE(grab[0][0].toBool());
    EXPECT_FALSE(grab[1][0].toBool());
    EXPECT_EQ(reset.count(), 1);
}

TEST(HScalButtonWin, SignalsAreDeclaredInOrder)
{
    const QMetaObject &meta = HScalButtonWin::staticMetaObject;
    const char *signatures[] = {"ScalValueChangeSignal(int)", "ResetScalValueChangeSignal()", "BackToOriginSignal()",
                                "GrabModeSignal(bool)", "ShowFullSignal()", "FillIntersectWindowsSignal()"};
    // indexOfSignal returns -1 for an unknown signature, so starting at -1 makes the strict
    // comparison fail for a missing signal as well as for one declared out of order.
    int previous = -1;
    for (const char *signature : signatures) {
        SCOPED_TRACE(signature);
        const int index = meta.indexOfSignal(signature);
        EXPECT_GT(index, previous);
        previous = index;
    }
}

TEST(HScalButtonWin, RetranslationKeepsTheZoomText)
{
    HScalButtonWin strip(nullptr);
    // A scale other than the initial "100%" is set first; otherwise a retranslation that put the
    // form's own text back would go unnoticed.
    strip.UpdatedScaleText(0.25f);
    strip.RetranslateUi();
    EXPECT_EQ(ScaleText(strip), "4/16");
    EXPECT_EQ(Button(strip, "toolButtonUp")->toolTip(), "Zoom In");
}
