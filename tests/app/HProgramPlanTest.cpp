/*
 * Checks that a new plan record gets a valid id of its own, while its texts start empty and its
 * flags off.
 */
#include "HProgramPlan.h"

#include <QUuid>

#include <gtest/gtest.h>

TEST(HProgramPlan, NewRecordHasAFreshIdAndNothingElse)
{
    const HProgramPlan first;
    const HProgramPlan second;
    EXPECT_FALSE(QUuid::fromString(first.id).isNull()) << first.id.toStdString();
    EXPECT_NE(first.id, second.id);
    EXPECT_TRUE(first.name.isEmpty());
    EXPECT_TRUE(first.thumbnail.isEmpty());
    EXPECT_TRUE(first.file.isEmpty());
    EXPECT_FALSE(first.ifSpecifiedFile);
    EXPECT_FALSE(first.checked);
}
