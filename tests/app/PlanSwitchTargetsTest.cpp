/*
 * Checks which row of the plan list a switch goes to: the next, the previous, a requested or a
 * shuffled one. The functions take the plan ids in list order and give back a row index, so no
 * window is needed.
 */
#include "PlanSwitchTargets.h"

#include <gtest/gtest.h>

namespace {

const QStringList threePlans = {"a", "b", "c"};

} // namespace

TEST(PlanSwitchTargets, NextAndPreviousWrapAndStartAtTheFirstWithoutACurrentEntry)
{
    struct Case { const char *name; QStringList ids; QString current; int next; int previous; };
    // In the row with an empty id, a match on row 0 would make the next row 1; the expected 0
    // shows that it is not matched.
    const Case cases[] = {
        {"middle", threePlans, "b", 2, 0},
        {"last goes to the first", threePlans, "c", 0, 1},
        {"first goes to the last", threePlans, "a", 1, 2},
        {"current without an entry", threePlans, "gone", 0, 0},
        {"no current plan", threePlans, "", 0, 0},
        {"an entry without a plan never matches", {"", "b"}, "", 0, 0},
        {"two plans", {"a", "b"}, "b", 0, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanSwitchTargets::Next(c.ids, c.current), c.next);
        EXPECT_EQ(PlanSwitchTargets::Previous(c.ids, c.current), c.previous);
    }
}

TEST(PlanSwitchTargets, ARequestedPlanIsFoundByIdElseTheFirst)
{
    EXPECT_EQ(PlanSwitchTargets::Requested(threePlans, "c"), 2);
    EXPECT_EQ(PlanSwitchTargets::Requested({"a", "c", "c"}, "c"), 1);
    EXPECT_EQ(PlanSwitchTargets::Requested(threePlans, "unknown"), 0);
    EXPECT_EQ(PlanSwitchTargets::Requested({"", "b"}, ""), 0);
}

TEST(PlanSwitchTargets, ShuffleNeverPicksTheCurrentPlanAgain)
{
    // Twelve values in a row cover every remainder for lists of two and of three plans.
    for (unsigned random = 0; random < 12; ++random) {
        SCOPED_TRACE(random);
        const int target = PlanSwitchTargets::Shuffled(threePlans, "b", random);
        // Both bounds are asserted because the index is used on the list below.
        ASSERT_GE(target, 0);
        ASSERT_LT(target, 3);
        EXPECT_NE(threePlans[target], "b");
        EXPECT_EQ(PlanSwitchTargets::Shuffled({"a", "b"}, "a", random), 1);
        EXPECT_EQ(PlanSwitchTargets::Shuffled({"a", "b"}, "b", random), 0);
    }
    // 2 modulo 3 is row 2, the current plan, so the pick moves on and wraps to row 0; 4 modulo 3
    // is row 1 and stays.
    EXPECT_EQ(PlanSwitchTargets::Shuffled(threePlans, "c", 2), 0) << "the last moves on to the first";
    EXPECT_EQ(PlanSwitchTargets::Shuffled(threePlans, "c", 4), 1) << "a plan other than the current stays";
}
