/*
 * Checks the values that freshly constructed project and timing records start with.
 */
#include "CurrentProjectInfo.h"
#include "PlanTimingMatch.h"

#include <QDateTime>

#include <gtest/gtest.h>

TEST(CurrentProjectInfo, StartsWithANewProjectIdAndTheCurrentTime)
{
    // Taken before construction, so that the time stamp must lie between this reading and a later
    // one.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const CurrentProjectInfo first;
    const CurrentProjectInfo second;
    // The length of a UUID written with hyphens and without braces.
    EXPECT_EQ(first.projectId.size(), 36);
    EXPECT_NE(first.projectId, second.projectId);
    EXPECT_GE(first.updateTimeStamp, before);
    EXPECT_LE(first.updateTimeStamp, QDateTime::currentSecsSinceEpoch());
    EXPECT_EQ(first.updateTimeStr.size(), 14); // yyyyMMddhhmmss
    for (const QString &empty : {first.inUsePlanFile, first.inUsePlanId, first.inUsePlanName, first.projectName,
                                 first.projectFile})
        EXPECT_TRUE(empty.isEmpty());
}

TEST(PlanTimingMatch, StartsUnmatched)
{
    const PlanTimingMatch match;
    EXPECT_EQ(match.matched, 0);
    EXPECT_TRUE(match.planId.isEmpty());
}
