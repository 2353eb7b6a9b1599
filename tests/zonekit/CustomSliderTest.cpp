/*
 * Checks how CustomSlider turns pointer positions into values and signals, using real mouse and
 * wheel events sent straight to the widget. A press moves the slider to the pointer, a release
 * reports the value under the pointer even outside the range, and the wheel is swallowed. The
 * fixed size and range below make the expected numbers simple: one pixel is worth 5.
 */
#include "widgets/CustomSlider.h"

#include <QApplication>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// 1000 over a width of 200 gives value = x * 5; changing either number changes the wanted values
// in the tests.
struct Slider : CustomSlider {
    Slider()
    {
        setOrientation(Qt::Horizontal);
        setRange(0, 1000);
        resize(200, 20);
    }
};

} // namespace

TEST(CustomSlider, APressJumpsToThePointerAndAnnouncesIt)
{
    struct Case { const char *name; int x; int want; };
    // The last pixel is 199, which gives 995, so a press inside the widget does not quite reach
    // the maximum.
    const Case cases[] = {{"quarter", 50, 250}, {"left end", 0, 0}, {"last pixel", 199, 995}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Slider slider;
        slider.setValue(600);
        QSignalSpy clicked(&slider, &CustomSlider::costomSliderClicked);
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, 10));
        EXPECT_EQ(slider.value(), c.want);
        EXPECT_EQ(clicked.count(), 1);
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, 10));
    }
}

TEST(CustomSlider, AReleaseBeyondAnEndAnnouncesTheUnclampedValue)
{
    struct Case { const char *name; int x; int signalled; int shown; };
    // At x = 300 the signal carries 300 * 5 = 1500 while the slider itself stops at 1000, so a
    // receiver must expect values outside the range.
    const Case cases[] = {{"right of it", 300, 1500, 1000}, {"left of it", -100, -500, 0}, {"inside", 100, 500, 500}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Slider slider;
        QSignalSpy released(&slider, &CustomSlider::customerSlierReleaseSignal);
        QTest::mousePress(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(100, 10));
        QTest::mouseRelease(&slider, Qt::LeftButton, Qt::NoModifier, QPoint(c.x, 10));
        ASSERT_EQ(released.count(), 1);
        EXPECT_EQ(released[0][0].toInt(), c.signalled);
        EXPECT_EQ(slider.value(), c.shown);
    }
}

TEST(CustomSlider, TheWheelMovesNeitherTheSliderNorItsParent)
{
    QScrollArea parent;
    auto *page = new QWidget;
    page->resize(200, 2000);
    auto *slider = new Slider;
    slider->setParent(page);
    parent.setWidget(page);
    parent.resize(220, 200);
    slider->setValue(400);
    // The negative delta would scroll down. The parent starts at 0, where an upward turn could not
    // move it and would prove nothing.
    QWheelEvent wheel(QPointF(100, 10), QPointF(slider->mapToGlobal(QPoint(100, 10))), QPoint(), QPoint(0, -120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(slider, &wheel);
    EXPECT_EQ(slider->value(), 400);
    // Qt passes an ignored wheel event on to the parent widget, so accepting it is what keeps the
    // page still.
    EXPECT_TRUE(wheel.isAccepted());
    EXPECT_EQ(parent.verticalScrollBar()->value(), 0);
}
