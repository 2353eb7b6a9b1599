/*
 * Shows a 400 by 300 scroll area around a 3000 by 3000 widget, so that both bars have a range, and
 * checks how wheel events and bar changes become scrolling, zoom steps and position signals. Each
 * test starts from an exposed area with both bars at 100. Wheel events go straight to the viewport
 * with chosen modifiers, and spies are made after the bars are set, so they record only what the
 * test itself causes.
 */
#include "HD3DMainScrollArea.h"

#include "TestPatience.h"

#include <QCoreApplication>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

class ScrollAreaTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        auto *content = new QWidget;
        content->setFixedSize(3000, 3000);
        area.setWidget(content);
        area.resize(400, 300);
        area.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&area, TestPatience::EffectMs));
        // A scroll bar clamps its value to its range, so 100 holds only once the area has been
        // laid out around its content.
        area.horizontalScrollBar()->setValue(100);
        area.verticalScrollBar()->setValue(100);
    }

    void Wheel(QPoint angleDelta, Qt::KeyboardModifiers modifiers)
    {
        const QPointF pos(50, 50);
        // The pixel delta stays null, so the angle delta alone carries the movement; 120 is one
        // notch of a common wheel.
        QWheelEvent event(pos, area.viewport()->mapToGlobal(pos.toPoint()), QPoint(), angleDelta, Qt::NoButton,
                          modifiers, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(area.viewport(), &event);
    }

    HD3DMainScrollArea area{nullptr};
};

} // namespace

TEST_F(ScrollAreaTest, WheelByModifiers)
{
    // A zoom of 0 means that no zoom signal may come; dx is the expected shift of the horizontal
    // bar.
    struct Case { const char *name; Qt::KeyboardModifiers modifiers; QPoint delta; int zoom; int dx; bool vertical; };
    const Case cases[] = {
        {"plain wheel scrolls vertically", Qt::NoModifier, {0, -120}, 0, 0, true},
        {"Ctrl zooms in", Qt::ControlModifier, {0, 120}, 1, 0, false},
        {"Ctrl zooms out", Qt::ControlModifier, {0, -120}, -1, 0, false},
        {"Ctrl wins over Shift", Qt::ControlModifier | Qt::ShiftModifier, {0, 120}, 1, 0, false},
        {"Shift forward moves right by 20", Qt::ShiftModifier, {0, 120}, 0, 20, false},
        {"Shift backward moves left by 20", Qt::ShiftModifier, {0, -120}, 0, -20, false},
        {"Shift with a horizontal delta only moves left", Qt::ShiftModifier, {120, 0}, 0, -20, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        area.horizontalScrollBar()->setValue(100);
        area.verticalScrollBar()->setValue(100);
        QSignalSpy zoom(&area, &HD3DMainScrollArea::ScalValueChangeSignal);

        Wheel(c.delta, c.modifiers);

        // A fatal check, since reading zoom[0] from an empty spy would be out of range.
        ASSERT_EQ(zoom.count(), c.zoom != 0 ? 1 : 0);
        if (c.zoom != 0) {
            EXPECT_EQ(zoom[0][0].toInt(), c.zoom);
        }
        EXPECT_EQ(area.horizontalScrollBar()->value(), 100 + c.dx);
        // How far a plain notch scrolls depends on the system's wheel settings, so the test asks
        // only whether the bar left 100.
        EXPECT_EQ(area.verticalScrollBar()->value() != 100, c.vertical);
    }
}

TEST_F(ScrollAreaTest, ScrollingReportsTheAbsolutePosition)
{
    QSignalSpy scrolled(&area, &HD3DMainScrollArea::ScrollSignals);
    area.verticalScrollBar()->setSliderPosition(250);
    ASSERT_GE(scrolled.count(), 1);
    EXPECT_EQ(scrolled.last()[0].toInt(), 100);
    EXPECT_EQ(scrolled.last()[1].toInt(), 250);

    // The page step depends on the viewport's size, so the reported x is compared with the bar and
    // not with a fixed number.
    area.horizontalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(scrolled.last()[0].toInt(), area.horizontalScrollBar()->value());
    EXPECT_EQ(scrolled.last()[1].toInt(), 250);
}

TEST_F(ScrollAreaTest, ScrollToOriginZeroesBothBars)
{
    QSignalSpy scrolled(&area, &HD3DMainScrollArea::ScrollSignals);
    area.ScrollToOrigin();
    EXPECT_EQ(area.horizontalScrollBar()->value(), 0);
    EXPECT_EQ(area.verticalScrollBar()->value(), 0);
    ASSERT_GE(scrolled.count(), 1);
    EXPECT_EQ(scrolled.last()[0].toInt(), 0);
    EXPECT_EQ(scrolled.last()[1].toInt(), 0);
}

TEST_F(ScrollAreaTest, NeverPaintsOverTheCanvas)
{
    EXPECT_EQ(area.paintEngine(), nullptr);
    EXPECT_FALSE(area.viewport()->updatesEnabled());
}
