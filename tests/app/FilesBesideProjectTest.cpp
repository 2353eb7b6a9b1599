#include "FilesBesideProject.h"
#include "QtPrinters.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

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

// The folder a project was saved in, reached by another path than the one its
// files are named by: they are one folder all the same.
TEST(FilesBesideProjectTest, TheSavedFolderReachedThroughALinkIsTheFolderItLeadsTo)
{
    const QString root = TestEnvironment::TempRoot() + "/files-beside-project";
    ASSERT_TRUE(QDir(root).removeRecursively() && QDir().mkpath(root + "/real/show") && QDir().mkpath(root + "/other"));
    ASSERT_TRUE(QFile::link(root + "/real", root + "/link"));
    struct Case { const char *name; QString savedFolder; QString path; QString want; };
    const Case cases[] = {
        {"saved through the link", root + "/link/show", root + "/real/show/A.lmp", "/copy/A.lmp"},
        {"saved where it lies, named through the link", root + "/real/show", root + "/link/show/A.lmp",
         "/copy/A.lmp"},
        {"another folder", root + "/link/show", root + "/other/A.lmp", root + "/other/A.lmp"},
        {"a saved folder gone", root + "/gone", root + "/real/show/A.lmp", root + "/real/show/A.lmp"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FilesBesideProject(c.savedFolder, "/copy/Hall.lmpp").Follow(c.path), c.want);
    }
}
