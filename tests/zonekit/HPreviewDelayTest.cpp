/*
 * Covers a restartable delay that signals once when its wait ends, either through its own timer or
 * at once through FireNow().
 */
#include "widgets/HPreviewDelay.h"

#include "TestPatience.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

TEST(HPreviewDelay, ABurstOfRestartsEndsInOneElapsed)
{
    HPreviewDelay delay(2000);
    QSignalSpy elapsed(&delay, &HPreviewDelay::Elapsed);
    EXPECT_FALSE(delay.IsPending());
    for (int i = 0; i < 3; ++i)
        delay.Restart();
    EXPECT_TRUE(delay.IsPending());
    EXPECT_EQ(delay.DelayMs(), 2000);
    // The first call ends the wait and signals; the second finds nothing pending and stays silent,
    // so the count is 1.
    delay.FireNow();
    delay.FireNow();
    EXPECT_EQ(elapsed.count(), 1);
    EXPECT_FALSE(delay.IsPending());
}

TEST(HPreviewDelay, ItsTimerEndsTheWait)
{
    HPreviewDelay delay(1);
    QSignalSpy elapsed(&delay, &HPreviewDelay::Elapsed);
    delay.Restart();
    EXPECT_TRUE(elapsed.wait(TestPatience::EffectMs));
    EXPECT_EQ(elapsed.count(), 1);
    EXPECT_FALSE(delay.IsPending());
}
