#include "PlanSwitchGuard.h"

#include "TestPatience.h"

#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int StepMs = 5;

// What the guard's step timer did until the guard asked to stop loading.
struct Steps {
    int interval = -1;
    int taken = -1; // -1: the guard never asked
};

// The steps are counted, not timed: a stalled process takes the same steps late.
Steps StepsToStop(PlanSwitchGuard &guard, void (PlanSwitchGuard::*start)())
{
    QSignalSpy stop(&guard, &PlanSwitchGuard::StopLoadingRequested);
    (guard.*start)();
    auto *timer = guard.findChild<QTimer *>();
    if (!timer)
        return {};
    QSignalSpy steps(timer, &QTimer::timeout);
    Steps seen;
    seen.interval = timer->interval();
    EXPECT_EQ(stop.count(), 0) << "the guard asks only after a step";
    if (stop.wait(TestPatience::EffectMs))
        seen.taken = steps.count();
    return seen;
}

} // namespace

TEST(PlanSwitchGuard, CoolDownClearsTheFlagAfterSixteenSteps)
{
    PlanSwitchGuard guard(nullptr);
    guard.SetStepMs(StepMs);
    guard.SetBusy(true);
    const Steps steps = StepsToStop(guard, &PlanSwitchGuard::StartCoolDown);
    EXPECT_EQ(steps.interval, StepMs);
    EXPECT_EQ(steps.taken, PlanSwitchGuard::StepLimit);
    EXPECT_FALSE(guard.IsBusy());
}

TEST(PlanSwitchGuard, WaitGivesUpAfterSixteenStepsAndLeavesTheFlag)
{
    PlanSwitchGuard guard(nullptr);
    guard.SetStepMs(StepMs);
    guard.SetBusy(true);
    const Steps steps = StepsToStop(guard, &PlanSwitchGuard::StartWait);
    EXPECT_EQ(steps.interval, StepMs);
    EXPECT_EQ(steps.taken, PlanSwitchGuard::StepLimit);
    EXPECT_TRUE(guard.IsBusy());
}

TEST(PlanSwitchGuard, WaitWithTheFlagClearStillTakesOneStep)
{
    // The real step.
    PlanSwitchGuard guard(nullptr);
    const Steps steps = StepsToStop(guard, &PlanSwitchGuard::StartWait);
    EXPECT_EQ(steps.interval, 100);
    EXPECT_EQ(steps.taken, 1);
}
