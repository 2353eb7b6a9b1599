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
    // "%1" stands for the new id.
    struct Case { const char *name; QString oldId; QString file; QString want; };
    const Case cases[] = {
        {"other case", "xyz", "/program/XYZ-xyz.lmp", "/program/XYZ-%1.lmp"},
        {"two occurrences", "xyz", "/xyz/xyz.lmp", "/%1/%1.lmp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PlanRenameMode rename(c.oldId, c.file, "");
        EXPECT_EQ(rename.newFile, QString(c.want).replace("%1", rename.newId));
    }
}

// A copy must never name the original's file: where the old id is not part of
// the path, the copy takes the new id as its name beside the old file.
TEST(PlanRenameMode, AFileNotNamedByTheIdGetsTheNewIdBesideIt)
{
    struct Case { const char *name; QString oldId; QString file; QString thumbnail; QString wantThumbnail; };
    const Case cases[] = {
        {"a name of its own", "xyz", "/shows/Lobby.lmp", "/shows/Lobby.lmp.png", "/shows/%1.lmp.png"},
        {"the id in another case", "xyz", "/shows/XYZ.lmp", "/shows/XYZ.lmp.png", "/shows/%1.lmp.png"},
        {"an empty id", "", "/shows/plan.lmp", "/shows/plan.png", "/shows/%1.lmp.png"},
        {"only the picture named by the id", "xyz", "/shows/Lobby.lmp", "/shows/xyz.png", "/shows/%1.png"},
        {"no picture", "xyz", "/shows/Lobby.lmp", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PlanRenameMode rename(c.oldId, c.file, c.thumbnail);
        EXPECT_EQ(rename.newFile, "/shows/" + rename.newId + ".lmp");
        EXPECT_EQ(rename.newThumbnail, QString(c.wantThumbnail).replace("%1", rename.newId));
    }
    const PlanRenameMode none("xyz", "", "");
    EXPECT_TRUE(none.newFile.isEmpty()) << "no file, nothing to copy";
}

// A copy written where the operator chose: its plan lies there under the new
// id, whatever the old file was called or where it lay, and its picture
// follows the file as the engine names it.
TEST(PlanRenameMode, ACopyInAnotherFolderIsNamedByTheNewIdThere)
{
    struct Case { const char *name; QString file; QString thumbnail; QString wantFile; QString wantThumbnail; };
    // "%1" stands for the new id.
    const Case cases[] = {
        {"named by the id", "/ro/show/xyz.lmp", "/ro/show/xyz.lmp.png", "/copy/%1.lmp", "/copy/%1.lmp.png"},
        {"a name of its own", "/plans/Lobby.lmp", "/plans/Lobby.lmp.png", "/copy/%1.lmp", "/copy/%1.lmp.png"},
        // Kept for a show elsewhere: a copy named so would be taken for that show's.
        {"named by the id and a show", "/program/xyz.0123456789abcdef.lmp", "/program/xyz.0123456789abcdef.lmp.png",
         "/copy/%1.lmp", "/copy/%1.lmp.png"},
        {"a picture of another ending", "/plans/xyz.lmp", "/plans/xyz.lmp.jpg", "/copy/%1.lmp", "/copy/%1.lmp.jpg"},
        {"a picture not named after the file", "/plans/Lobby.lmp", "/pictures/xyz.png", "/copy/%1.lmp",
         "/copy/%1.lmp.png"},
        {"no picture", "/plans/xyz.lmp", "", "/copy/%1.lmp", ""},
        {"no file", "", "/plans/xyz.lmp.png", "", "/copy/%1.lmp.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PlanRenameMode rename("xyz", c.file, c.thumbnail, "/copy");
        EXPECT_EQ(rename.newId.size(), 36);
        EXPECT_EQ(rename.oldFile, c.file);
        EXPECT_EQ(rename.newFile, QString(c.wantFile).replace("%1", rename.newId));
        EXPECT_EQ(rename.newThumbnail, QString(c.wantThumbnail).replace("%1", rename.newId));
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
