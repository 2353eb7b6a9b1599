#include "PlanRenameMode.h"

#include <gtest/gtest.h>

using Lumo::PlanRenameMode;

TEST(PlanRenameMode, NewIdReplacesTheOldOneInFileAndThumbnail)
{
    const QString oldId = "11111111-2222-3333-4444-555555555555";
    const PlanRenameMode rename(oldId, "/program/" + oldId + ".lmp", "/program/" + oldId + ".lmp.png");
    EXPECT_EQ(rename.newId.size(), 36);
    EXPECT_NE(rename.newId, oldId);
    EXPECT_EQ(rename.newFile, "/program/" + rename.newId + ".lmp");
    EXPECT_EQ(rename.newThumbnail, "/program/" + rename.newId + ".lmp.png");
    EXPECT_EQ(rename.oldFile, "/program/" + oldId + ".lmp");
}

TEST(PlanRenameMode, ReplacementIsCaseSensitiveAndSkipsAnEmptyId)
{
    // Ids of letters past "f": a new id is hexadecimal and may contain "abc" itself.
    struct Case { const char *name; QString oldId; QString file; bool changes; };
    const Case cases[] = {
        {"other case", "xyz", "/program/XYZ.lmp", false},
        {"empty id", "", "/program/plan.lmp", false},
        {"two occurrences", "xyz", "/xyz/xyz.lmp", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PlanRenameMode rename(c.oldId, c.file, "");
        EXPECT_EQ(rename.newFile != c.file, c.changes) << rename.newFile.toStdString();
        EXPECT_FALSE(rename.newFile.contains(c.oldId) && !c.oldId.isEmpty() && c.changes);
    }
}

TEST(PlanRenameMode, PairGivesOnlyTheIds)
{
    const PlanRenameMode rename(qMakePair(QString("old"), QString("new")));
    EXPECT_EQ(rename.oldId, "old");
    EXPECT_EQ(rename.newId, "new");
    EXPECT_TRUE(rename.oldFile.isEmpty());
    EXPECT_TRUE(rename.newThumbnail.isEmpty());
}
