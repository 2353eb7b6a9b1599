/*
 * Tests the application's single tool-tip popup, both called directly and through tool-tip events
 * sent to widgets. All tests share that one object, so the fixture hides it after each test and
 * waits until it is gone; a popup still showing would swallow the next request. Timing is checked
 * by running due timers or by polling, not by fixed sleeps.
 */
#include "HToolTip.h"
#include "TestPatience.h"
#include "TestTimers.h"

#include <QGraphicsDropShadowEffect>
#include <QHelpEvent>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

constexpr int TextPixelSize = 14;

// The size is set on a copy of the label's font, so the width is that of text 14 pixels high
// whatever size the label has at the moment. The 4 is the room added beyond the text itself.
int TextWidth(const QString &text)
{
    QFont font = HToolTip::Instance()->findChild<QLabel *>("label")->font();
    font.setPixelSize(TextPixelSize);
    return QFontMetrics(font).horizontalAdvance(text) + 4;
}

// Sends a tool-tip request as Qt does when the pointer rests on the widget.
bool AskForTip(QWidget &widget)
{
    const QPoint at = widget.rect().center();
    // The real cursor is moved as well, so code asking for its position agrees with the event.
    QCursor::setPos(widget.mapToGlobal(at));
    QHelpEvent request(QEvent::ToolTip, at, widget.mapToGlobal(at));
    return QApplication::sendEvent(&widget, &request);
}

// The popup's own timings: the leave check runs 10 ms after a leave, a hide
// 5 ms after HideText.
constexpr int LeaveCheckMs = 10;
constexpr int HideDelayMs = 5;

void WaitUntilHidden()
{
    EXPECT_TRUE(QTest::qWaitFor([] { return !HToolTip::Instance()->isVisible(); }, TestPatience::EffectMs));
}

class HToolTipTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        tip = HToolTip::Instance();
        first.setToolTip("First tip");
        second.setToolTip("Second tip");
        for (QWidget *widget : {&first, &second, &silent}) {
            widget->resize(120, 40);
            widget->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(widget, TestPatience::EffectMs));
        }
        // Placed 100 below the first, which is 40 high, so the two widgets do not overlap.
        second.move(first.pos() + QPoint(0, 100));
    }

    void TearDown() override
    {
        tip->HideText();
        WaitUntilHidden();
    }

    HToolTip *tip = nullptr;
    QWidget first;
    QWidget second;
    QWidget silent;
};

} // namespace

TEST(HToolTipForm, OnePopupWithShadowedFrame)
{
    HToolTip *tip = HToolTip::Instance();
    EXPECT_EQ(tip, HToolTip::Instance());
    EXPECT_EQ(tip->parent(), nullptr);
    EXPECT_EQ(tip->windowType(), Qt::ToolTip);
    EXPECT_TRUE(tip->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(tip->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(tip->testAttribute(Qt::WA_TranslucentBackground));
    auto *frame = tip->findChild<QFrame *>("frame");
    ASSERT_NE(frame, nullptr);
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(frame->graphicsEffect());
    ASSERT_NE(shadow, nullptr);
    EXPECT_EQ(shadow->offset(), QPointF(0, 0));
    EXPECT_EQ(shadow->blurRadius(), 5);
    EXPECT_EQ(shadow->color(), QColor("#000000"));
    EXPECT_EQ(tip->findChild<QLabel *>("label")->alignment(), Qt::AlignCenter);
}

TEST_F(HToolTipTest, PlacementKeepsTheTipOnTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QString text = "Zoom to fit";
    const int width = TextWidth(text);
    struct Case { const char *name; QPoint at; int wantX; };
    // Take a width of 80. In the middle the tip starts 40 left of the point. Near the right edge
    // it is pulled back to 98 before the screen's end. At the left edge 2 - 40 would be off the
    // screen, so it starts at the edge. The height is that of the point in all three.
    const Case cases[] = {
        {"middle", screen.center(), screen.center().x() - width / 2},
        {"5 px from the right edge", QPoint(screen.x() + screen.width() - 5, 100),
         screen.x() + screen.width() - width - 18},
        {"at the left edge", QPoint(screen.x() + 2, 100), screen.x()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        tip->ShowText(c.at, text);
        EXPECT_TRUE(tip->isVisible());
        EXPECT_EQ(tip->pos(), QPoint(c.wantX, c.at.y()));
        EXPECT_EQ(tip->Text(), text);
    }
}

TEST_F(HToolTipTest, RequestWhileShownIsSwallowed)
{
    EXPECT_TRUE(AskForTip(first));
    ASSERT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->Text(), "First tip");
    // Qt's own tool tip must stay away, or two tips would show.
    EXPECT_FALSE(QToolTip::isVisible());

    EXPECT_TRUE(AskForTip(second)) << "consumed";
    EXPECT_EQ(tip->Text(), "First tip");

    tip->HideText();
    EXPECT_EQ(tip->Text(), QString()) << "cleared at once";
    EXPECT_TRUE(tip->isVisible()) << "hidden a moment later";
    WaitUntilHidden();
    ASSERT_FALSE(tip->isVisible());

    EXPECT_TRUE(AskForTip(second));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->Text(), "Second tip");
}

TEST_F(HToolTipTest, EmptyToolTipShowsNothing)
{
    // The request counts as handled even without text, which also keeps Qt from showing a tip of
    // its own.
    EXPECT_TRUE(AskForTip(silent));
    QApplication::processEvents();
    EXPECT_FALSE(tip->isVisible());
    EXPECT_FALSE(QToolTip::isVisible());
}

TEST_F(HToolTipTest, NonWidgetRequestPassesOn)
{
    QObject plain;
    QHelpEvent request(QEvent::ToolTip, QPoint(), QPoint());
    // The filter is called directly, as a plain QObject has no tool tip to ask for; false lets the
    // event go on to its receiver.
    EXPECT_FALSE(tip->eventFilter(&plain, &request));
    EXPECT_FALSE(tip->isVisible());
}

TEST_F(HToolTipTest, LeavingAWidgetHidesUnlessThePointerIsOnThePopup)
{
    struct Case { const char *name; bool pointerOnPopup; bool stillShown; };
    const Case cases[] = {{"pointer elsewhere", false, false}, {"pointer on the popup", true, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(AskForTip(first));
        ASSERT_TRUE(tip->isVisible());
        if (c.pointerOnPopup)
            tip->setAttribute(Qt::WA_UnderMouse, true); // what Qt sets as the pointer enters
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&first, &leave);
        // The leave check runs 10 ms later and a hide it asks for 5 ms after it.
        if (c.stillShown) {
            // The two steps follow the chain: the first runs the leave check, the second a hide it
            // might have started. Running them proves that the popup stays, where an early look
            // would prove nothing.
            ASSERT_TRUE(TestTimers::RunTimersDueWithin(LeaveCheckMs));
            ASSERT_TRUE(TestTimers::RunTimersDueWithin(HideDelayMs));
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !tip->isVisible(); }, TestPatience::EffectMs));
        }
        EXPECT_EQ(tip->isVisible(), c.stillShown);
        // The attribute sits on the shared popup and would keep it open in later leave checks.
        tip->setAttribute(Qt::WA_UnderMouse, false);
        tip->HideText();
        WaitUntilHidden();
    }
}

TEST_F(HToolTipTest, PendingHideSparesANewTip)
{
    tip->ShowText(QPoint(100, 100), "Old");
    tip->HideText();
    tip->ShowText(QPoint(100, 100), "New");
    // Runs the hide that HideText had scheduled for the old text. It must notice that a new text
    // has arrived since and leave the popup open.
    ASSERT_TRUE(TestTimers::RunTimersDueWithin(HideDelayMs));
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->Text(), "New");
}

TEST_F(HToolTipTest, TipHidesAfterFiveSeconds)
{
    ASSERT_TRUE(AskForTip(first));
    auto *hideTimer = tip->findChild<QTimer *>("hideTimer");
    ASSERT_NE(hideTimer, nullptr);
    EXPECT_TRUE(hideTimer->isActive());
    EXPECT_EQ(hideTimer->interval(), 5000);
    // Short timers run out here, while the five-second one is not yet due.
    ASSERT_TRUE(TestTimers::RunTimersDueWithin(HideDelayMs));
    EXPECT_TRUE(tip->isVisible());
    // Run the five seconds out now.
    hideTimer->start(0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !tip->isVisible(); }, TestPatience::EffectMs));
}
