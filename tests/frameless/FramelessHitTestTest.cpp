/*
 * Tests how points on a frameless window become hit codes, from the arithmetic up to real input.
 * Tables first check the free functions for border width, zones, coordinate conversion, edges and
 * cursors. Shown dialogs and windows are then asked through NativeHitTest, and finally mouse
 * presses are sent to see whether the frame or a child widget gets them. The tests with real
 * windows wait for exposure and read the frame geometry afterwards, because the platform may place
 * or size a window differently from the request.
 */
#include "FramelessDialog.h"
#include "FramelessHitTest.h"
#include "FramelessWindow.h"
#include "HBaseDialog.h"
#include "MouseEvents.h"
#include "TestPatience.h"
#include "WindowWait.h"

#include <QGuiApplication>
#include <QScreen>
#include <QSizeGrip>
#include <QTest>

#include <gtest/gtest.h>

// The border is 8 divided by the ratio, rounded down: at 1.5 that is 5.33, so 5. Maximised,
// minimised and full-screen windows have none, whatever the ratio, while the active flag changes
// nothing.
TEST(FramelessHitTest, BorderWidthFollowsRatioAndState)
{
    struct Case { const char *name; Qt::WindowStates state; qreal ratio; int want; };
    const Case cases[] = {
        {"normal at 100 %", Qt::WindowNoState, 1.0, 8},
        {"normal at 200 %", Qt::WindowNoState, 2.0, 4},
        {"normal at 150 %", Qt::WindowNoState, 1.5, 5},
        {"active window", Qt::WindowActive, 1.0, 8},
        {"maximised", Qt::WindowMaximized, 1.0, 0},
        {"minimised", Qt::WindowMinimized, 1.0, 0},
        {"full screen", Qt::WindowFullScreen, 2.0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FrameBorderWidth(c.state, c.ratio), c.want);
    }
}

// The border is the depth of the resize bands, the caption band the height of the strip at the
// top. A point in that strip is Top while it also lies within the border, and Caption below that.
// With border 4 and band 5, y = 53 is 3 px down and gives Top, y = 54 is 4 px down and gives
// Caption. With border 8 and band 5 the strip ends first, so y = 55 is already Nowhere.
TEST(FramelessHitTest, ZonesOfTheFrame)
{
    // Frame from (100, 50) to (499, 349), inclusive.
    const QRect frame(100, 50, 400, 300);
    struct Case { const char *name; QPoint point; int border; int band; int want; };
    // The frame's last column is 499 and its last row 349, so an 8 px border covers x from 492 and
    // y from 342. The neighbouring points 491 and 108 pin the bands to the exact pixel. A border
    // of 0 leaves only the caption strip.
    const Case cases[] = {
        {"3 px from the top-left corner", {103, 53}, 8, 5, HitTest::TopLeft},
        {"top edge of a dialog", {300, 53}, 8, 5, HitTest::Top},
        {"below the dialog's caption band", {300, 55}, 8, 5, HitTest::Nowhere},
        {"top edge of a window", {300, 50}, 8, 1, HitTest::Top},
        {"below the window's caption band", {300, 51}, 8, 1, HitTest::Nowhere},
        {"top-right corner", {495, 52}, 8, 5, HitTest::TopRight},
        {"left band", {107, 200}, 8, 1, HitTest::Left},
        {"just right of the left band", {108, 200}, 8, 1, HitTest::Nowhere},
        {"right band", {492, 200}, 8, 1, HitTest::Right},
        {"just left of the right band", {491, 200}, 8, 1, HitTest::Nowhere},
        {"bottom band", {300, 342}, 8, 1, HitTest::Bottom},
        {"bottom-left corner", {100, 349}, 8, 1, HitTest::BottomLeft},
        {"bottom-right corner", {499, 349}, 8, 1, HitTest::BottomRight},
        {"middle", {300, 200}, 8, 1, HitTest::Nowhere},
        {"4 px down at ratio 2 is caption", {300, 54}, 4, 5, HitTest::Caption},
        {"3 px down at ratio 2 is top edge", {300, 53}, 4, 5, HitTest::Top},
        {"maximised: top pixel is caption", {300, 50}, 0, 1, HitTest::Caption},
        {"maximised: no side band", {100, 200}, 0, 1, HitTest::Nowhere},
        {"maximised: no bottom band", {300, 349}, 0, 1, HitTest::Nowhere},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ZoneHitTest(frame, c.point, c.border, c.band), c.want);
    }
}

// Scaling is done relative to the screen's origin, not to zero. On the second screen 2020 is 100
// past 1920, which doubles to 200 and gives 2120; scaling the whole coordinate would give 4040.
// Each row is checked in both directions.
TEST(FramelessHitTest, NativeAndLogicalPointsRoundTrip)
{
    struct Case { const char *name; QPoint logical; qreal ratio; QPoint origin; QPoint native; };
    const Case cases[] = {
        {"100 % at the origin", {120, 80}, 1.0, {0, 0}, {120, 80}},
        {"200 % at the origin", {120, 80}, 2.0, {0, 0}, {240, 160}},
        {"200 % on a second screen", {2020, 50}, 2.0, {1920, 0}, {2120, 100}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LogicalToNative(c.logical, c.ratio, c.origin), c.native);
        EXPECT_EQ(NativeToLogical(c.native, c.ratio, c.origin), c.logical);
    }
}

// Codes that do not resize must give no edges and the plain arrow. The diagonal cursors follow the
// corner: top right takes the rising diagonal, bottom right the falling one.
TEST(FramelessHitTest, ResizeCodesGiveEdgesAndCursors)
{
    struct Case { int code; Qt::Edges edges; Qt::CursorShape cursor; };
    const Case cases[] = {
        {HitTest::Left, Qt::LeftEdge, Qt::SizeHorCursor},
        {HitTest::TopRight, Qt::TopEdge | Qt::RightEdge, Qt::SizeBDiagCursor},
        {HitTest::Bottom, Qt::BottomEdge, Qt::SizeVerCursor},
        {HitTest::BottomRight, Qt::BottomEdge | Qt::RightEdge, Qt::SizeFDiagCursor},
        {HitTest::Caption, {}, Qt::ArrowCursor},
        {HitTest::Nowhere, {}, Qt::ArrowCursor},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(HitCodeEdges(c.code), c.edges);
        EXPECT_EQ(HitCodeCursor(c.code), c.cursor);
    }
}

TEST(FramelessHitTest, BaseDialogUsesItsFivePixelCaptionBand)
{
    HBaseDialog dialog(nullptr);
    dialog.setGeometry(100, 100, 285, 218);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
    const QRect frame = dialog.frameGeometry();

    EXPECT_EQ(dialog.NativeHitTest(frame.left() + 3, frame.top() + 3), HitTest::TopLeft);
    // The offsets 4 and 5 are the last row inside the five-pixel band and the first one below it.
    EXPECT_EQ(dialog.NativeHitTest(frame.center().x(), frame.top() + 4), HitTest::Top);
    EXPECT_EQ(dialog.NativeHitTest(frame.center().x(), frame.top() + 5), HitTest::Nowhere);
    EXPECT_EQ(dialog.NativeHitTest(frame.left() + 2, frame.center().y()), HitTest::Left);
}

TEST(FramelessHitTest, FullScreenWindowLeavesEverythingToQt)
{
    FramelessWindow window(nullptr);
    window.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestPatience::EffectMs));
    // Checked separately, so that a window that failed to go full screen is not taken for a wrong
    // hit code.
    ASSERT_TRUE(window.isFullScreen());
    const QRect frame = window.frameGeometry();

    EXPECT_EQ(window.NativeHitTest(frame.left(), frame.top()), HitTest::Nowhere);
    EXPECT_EQ(window.NativeHitTest(frame.right(), frame.bottom()), HitTest::Nowhere);
}

TEST(FramelessHitTest, MaximisedDialogCoversTheWorkAreaAndHasNoResizeBand)
{
    FramelessDialog dialog(nullptr);
    dialog.resize(300, 200);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
    ASSERT_TRUE(MaximizeAndWait(&dialog));
    // Read only after maximising, since the earlier frame would still be the small one.
    const QRect frame = dialog.frameGeometry();

    EXPECT_EQ(dialog.NativeHitTest(frame.center().x(), frame.top()), HitTest::Caption);
    EXPECT_EQ(dialog.NativeHitTest(frame.left(), frame.center().y()), HitTest::Nowhere);
    EXPECT_EQ(dialog.NativeHitTest(frame.right(), frame.bottom()), HitTest::Nowhere);
}

// The grip sits in the middle of the dialog, far from every border, so BottomRight can come only
// from the grip itself. Once it is disabled the same point is ordinary content again.
TEST(FramelessHitTest, EnabledSizeGripIsTheBottomRightCorner)
{
    FramelessDialog dialog(nullptr);
    dialog.setGeometry(100, 100, 300, 200);
    auto *grip = new QSizeGrip(&dialog);
    grip->setGeometry(140, 90, 20, 20);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
    const QPoint onGrip = grip->mapToGlobal(QPoint(10, 10));

    EXPECT_EQ(dialog.NativeHitTest(onGrip.x(), onGrip.y()), HitTest::BottomRight);
    grip->setEnabled(false);
    EXPECT_EQ(dialog.NativeHitTest(onGrip.x(), onGrip.y()), HitTest::Nowhere);
}

namespace {

// Counts the presses that reach a widget.
class PressCounter : public QWidget
{
public:
    using QWidget::QWidget;
    int presses = 0;

protected:
    // The base handler is not called, because it would ignore the event and Qt would pass the
    // press on to the parent.
    void mousePressEvent(QMouseEvent *) override { ++presses; }
};

} // namespace

// A caption press belongs to the frame (it moves the window); a resize band press the
// window manager cannot take, and a dialog that is not resizable, leave it to the widgets.
TEST(FramelessHitTest, PressesOnTheFrameReachWidgetsOnlyWhenTheFrameDoesNotTakeThem)
{
    struct Case { const char *name; bool resizable; bool maximised; QPoint point; int wantPresses; };
    // The first two rows press the same point of a maximised dialog, so only the resizable flag
    // decides whether the frame keeps the press or the content gets it.
    const Case cases[] = {
        {"caption of a maximised dialog", true, true, {150, 0}, 0},
        {"caption, resizing off", false, true, {150, 0}, 1},
        {"left band without window manager", true, false, {2, 100}, 1},
        {"middle", true, false, {150, 100}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        FramelessDialog dialog(nullptr);
        dialog.SetResizable(c.resizable);
        // Made before the dialog is shown, because a child added to a visible parent stays hidden
        // until it is shown itself.
        auto *content = new PressCounter(&dialog);
        dialog.setGeometry(100, 100, 300, 200);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
        if (c.maximised) {
            ASSERT_TRUE(MaximizeAndWait(&dialog));
        }
        // Done after maximising, when the dialog has its final size, so that the content lies
        // under every tested point.
        content->setGeometry(dialog.rect());

        MouseEvents::SendToWindow(&dialog, QEvent::MouseButtonPress, c.point);
        MouseEvents::SendToWindow(&dialog, QEvent::MouseButtonRelease, c.point, Qt::LeftButton, Qt::NoButton);

        EXPECT_EQ(content->presses, c.wantPresses);
    }
}
