#include "CustomDockWidget.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

// The test drives the settle timer itself: it checks the timer after each
// resize and then runs its timeout. Before each resize the running timer is
// put far off: only a resize that starts the second anew brings it back.
TEST(CustomDockWidget, ABurstOfResizesEndsInOneReportASecondAfterTheLast)
{
    CustomDockWidget dock("Plan", nullptr);
    auto *timer = dock.findChild<QTimer *>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isActive());
    QSignalSpy resized(&dock, &CustomDockWidget::dockResized);
    dock.show();
    for (int step = 0; step < 5; ++step) {
        if (step > 0)
            timer->start(600000);
        dock.resize(300 + 10 * step, 200);
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 1000);
        // Restarted: a second, which a coarse timer may stretch by up to 5 %.
        EXPECT_LE(timer->remainingTime(), 1050);
        EXPECT_EQ(resized.count(), 0);
    }
    dock.timeOutSlot();
    ASSERT_EQ(resized.count(), 1);
    EXPECT_EQ(resized.first().first().toSize(), QSize(340, 200));
    EXPECT_FALSE(timer->isActive());
}
