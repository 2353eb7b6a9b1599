/*
 * Checks the default name offered for a new plan and the test for a name already taken.
 */
#include "PlanNames.h"

#include <gtest/gtest.h>

TEST(PlanNames, DefaultPlanNameTakesTheFirstFreeOne)
{
    struct Case { const char *name; QStringList taken; QString want; };
    // The lowest free name wins: with "Plan" and "Plan2" taken it is "Plan1", not "Plan3".
    const Case cases[] = {
        {"no plans", {}, "Plan"},
        {"Plan and Plan1", {"Plan", "Plan1"}, "Plan2"},
        {"Plan1 only", {"Plan1"}, "Plan"},
        {"a hole", {"Plan", "Plan2"}, "Plan1"},
        {"other case and blanks are other names", {"plan", " Plan"}, "Plan"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlanNames::DefaultPlanName(c.taken), c.want);
    }
}

TEST(PlanNames, AStoredNameCountsTrimmedAndCaseSensitive)
{
    // Here the stored blanks are ignored, so "  Lobby " blocks "Lobby", whereas " Plan" above
    // leaves "Plan" free.
    const QStringList taken = {"  Lobby ", "Menu"};
    EXPECT_TRUE(PlanNames::PlanNameExists("Lobby", taken));
    EXPECT_TRUE(PlanNames::PlanNameExists("Menu", taken));
    EXPECT_FALSE(PlanNames::PlanNameExists("lobby", taken));
    EXPECT_FALSE(PlanNames::PlanNameExists("Men", taken));
    EXPECT_FALSE(PlanNames::PlanNameExists("Plan", {}));
}
