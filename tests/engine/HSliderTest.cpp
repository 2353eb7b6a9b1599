/*
 * Opens the volume popup above an anchor widget and checks its place, its value and the way it
 * closes. Closing takes two steps: a pointer check starts the hide timer when the pointer is
 * outside, and that timer's timeout hides the popup. The fixture triggers both steps by hand, so
 * no test waits for the 1000 ms or 300 ms intervals.
 */
#include "HSlider.h"

#include "TestPatience.h"

#include <QCursor>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

// A 40-pixel anchor at global (100, 500) with its volume popup.
class VolumePopupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        anchor.setGeometry(100, 500, 40, 30);
        anchor.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&anchor, TestPatience::EffectMs));
    }

    // Called by name through the meta-object, so the compiler does not notice when the slot is
    // renamed.
    void Check() { QMetaObject::invokeMethod(&popup, "checkMousePosition"); }
    QTimer *Timer(const char *name) { return popup.findChild<QTimer *>(name); }
    // Emits the signal directly, which reaches the connected slots whether or not the timer is
    // running.
    void FireHideTimer() { QMetaObject::invokeMethod(Timer("hideTimer"), "timeout"); }

    QWidget anchor;
    HSlider popup{&anchor, &anchor};
};

} // namespace

TEST(HSlider, WithoutAnAnchorItNeverOpens)
{
    HSlider popup(nullptr, nullptr);
    popup.ShowSlider();
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(VolumePopupTest, OpensCentredAboveTheAnchor)
{
    popup.ShowSlider();
    EXPECT_TRUE(popup.isVisible());
    // The anchor's middle is at x = 100 + 40 / 2 = 120, and the popup starts 19 pixels to the left
    // of it. Its top is 125 pixels above the anchor's.
    EXPECT_EQ(popup.pos(), QPoint(101, 375));
    EXPECT_TRUE(Timer("checkTimer")->isActive());
    EXPECT_EQ(Timer("checkTimer")->interval(), 1000);
}

TEST_F(VolumePopupTest, ValueChangeIsRelayedOnceAndShownBesideTheHandle)
{
    QSignalSpy changed(&popup, &HSlider::valueChanged);
    popup.SetValue(70);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toInt(), 70);
    EXPECT_EQ(QToolTip::text(), "70%");

    popup.SetValue(150);
    EXPECT_EQ(popup.Value(), 100);
}

TEST_F(VolumePopupTest, PointerOutsideClosesItWhenTheHideTimerFires)
{
    popup.ShowSlider();
    QCursor::setPos(1500, 900);
    Check();
    ASSERT_TRUE(Timer("hideTimer")->isActive());
    EXPECT_EQ(Timer("hideTimer")->interval(), 300);
    EXPECT_TRUE(Timer("hideTimer")->isSingleShot());

    FireHideTimer();
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(Timer("checkTimer")->isActive());
}

TEST_F(VolumePopupTest, PointerOverTheAnchorKeepsItOpen)
{
    popup.ShowSlider();
    // The middle of the 40 by 30 anchor.
    QCursor::setPos(anchor.mapToGlobal(QPoint(20, 15)));
    Check();
    EXPECT_FALSE(Timer("hideTimer")->isActive());
    EXPECT_TRUE(popup.isVisible());
}

TEST_F(VolumePopupTest, CancelHideKeepsItOpen)
{
    popup.ShowSlider();
    QCursor::setPos(1500, 900);
    Check();
    popup.CancelHide();
    EXPECT_FALSE(Timer("hideTimer")->isActive());

    // A timeout that still arrives after the cancel must not close the popup, so stopping the
    // timer alone is not enough.
    FireHideTimer();
    EXPECT_TRUE(popup.isVisible());
}
