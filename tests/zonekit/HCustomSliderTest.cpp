/*
 * Sends synthetic mouse and wheel events to horizontal HCustomSlider objects and checks the value
 * and the move signal. Range and size are set before the events, because the slider turns the
 * pointer's x into a value using both.
 */
#include "areapanels/HCustomSlider.h"

#include <QApplication>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// With no button held this is a hover, not a drag. sendEvent delivers it before returning, so the
// spy can be read straight afterwards.
void SendMove(QWidget *slider, int x)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(x, 5), slider->mapToGlobal(QPoint(x, 5)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(slider, &move);
}

} // namespace

TEST(HCustomSlider, APressJumpsToThePressedPlace)
{
    struct Case { int x; int want; };
    // At width 200 and range 1000 one pixel is worth 5, so x = 199 gives 995.
    const Case cases[] = {{100, 500}, {0, 0}, {199, 995}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.x);
        HCustomSlider slider;
        slider.setOrientation(Qt::Horizontal);
        slider.setRange(0, 1000);
        slider.resize(200, 20);
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, 10));
        EXPECT_EQ(slider.value(), c.want);
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, 10));
    }
}

TEST(HCustomSlider, AMoveReportsTheUnclampedValueAndMovesNothing)
{
    HCustomSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 10);
    slider.resize(3, 20);
    slider.setValue(4);
    QSignalSpy moves(&slider, &HCustomSlider::SliderMouseMoveSignal);
    SendMove(&slider, 1);
    SendMove(&slider, -1); // the pointer grabbed outside the slider
    ASSERT_EQ(moves.count(), 2);
    // 1 * 10 / 3 is cut to 3, and x = -1 gives -3: the fraction is dropped towards zero, where
    // rounding down would give -4.
    EXPECT_EQ(moves[0][0].toInt(), 3);
    EXPECT_EQ(moves[1][0].toInt(), -3);
    EXPECT_EQ(slider.value(), 4);
}

TEST(HCustomSlider, TheWheelLeavesTheValue)
{
    HCustomSlider slider;
    slider.setOrientation(Qt::Horizontal);
    slider.setRange(0, 100);
    slider.resize(100, 20);
    slider.setValue(40);
    // One notch of a usual wheel is an angle delta of 120.
    QWheelEvent wheel(QPointF(50, 10), QPointF(slider.mapToGlobal(QPoint(50, 10))), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&slider, &wheel);
    EXPECT_EQ(slider.value(), 40);
}
