#include "FilesBesideProject.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>

TEST(FilesBesideProjectTest, OnlyAFileThatLayInTheSavedFolderFollowsTheProjectFile)
{
    struct Case { const char *name; QString savedFolder; QString path; QString want; };
    const Case cases[] = {
        {"beside it", "/shows/hall", "/shows/hall/A.lmp", "/copy/A.lmp"},
        {"beside it, either written unclean", "/shows/hall/", "/shows//hall/./A.lmp", "/copy/A.lmp"},
        {"no folder kept", "", "/shows/hall/A.lmp", "/shows/hall/A.lmp"},
        {"below the folder", "/shows/hall", "/shows/hall/program/A.lmp", "/shows/hall/program/A.lmp"},
        {"elsewhere", "/shows/hall", "/home/op/.config/program/A.lmp", "/home/op/.config/program/A.lmp"},
        {"a relative path", "/shows/hall", "A.lmp", "A.lmp"},
        {"none", "/shows/hall", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilesBesideProject(c.savedFolder, "/copy/Hall.lmpp").Follow(c.path), c.want);
    }
    EXPECT_EQ(FilesBesideProject::FolderOf("/shows/hall/../hall/Hall.lmpp"), "/shows/hall");
}
