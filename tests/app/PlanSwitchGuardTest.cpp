#include "PlanSwitchGuard.h"

#include <QElapsedTimer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

constexpr int StepMs = 5;

// Milliseconds from the start until the guard asks to stop loading.
qint64 TimeToStop(PlanSwitchGuard &guard, void (PlanSwitchGuard::*start)())
{
    QSignalSpy stop(&guard, &PlanSwitchGuard::StopLoadingRequested);
    QElapsedTimer clock;
    clock.start();
    (guard.*start)();
    if (!stop.wait(5000))
        return -1;
    return clock.elapsed();
}

} // namespace

TEST(PlanSwitchGuard, CoolDownClearsTheFlagAfterSixteenSteps)
{
    PlanSwitchGuard guard(nullptr);
    guard.SetStepMs(StepMs);
    guard.SetBusy(true);
    EXPECT_GE(TimeToStop(guard, &PlanSwitchGuard::StartCoolDown), PlanSwitchGuard::StepLimit * StepMs);
    EXPECT_FALSE(guard.IsBusy());
}

TEST(PlanSwitchGuard, WaitGivesUpAfterSixteenStepsAndLeavesTheFlag)
{
    PlanSwitchGuard guard(nullptr);
    guard.SetStepMs(StepMs);
    guard.SetBusy(true);
    EXPECT_GE(TimeToStop(guard, &PlanSwitchGuard::StartWait), PlanSwitchGuard::StepLimit * StepMs);
    EXPECT_TRUE(guard.IsBusy());
}

TEST(PlanSwitchGuard, WaitWithTheFlagClearStillTakesOneStep)
{
    // The real step: one of them is short of the limit by far more than any delay.
    PlanSwitchGuard guard(nullptr);
    const qint64 ms = TimeToStop(guard, &PlanSwitchGuard::StartWait);
    EXPECT_GE(ms, 99);
    EXPECT_LT(ms, PlanSwitchGuard::StepLimit * 100);
}
