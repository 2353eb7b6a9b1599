/*
 * Checks how the files beside a project stay with it once the project file lies elsewhere. A path
 * directly in the folder the project was saved in is answered with the same file name in the
 * project file's present folder, while other paths come back as they were given. The first test
 * works on spelling alone. The other two build real folders and a link under the temporary root,
 * one for following paths that were read, one for the names to be written.
 */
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
        // The project was saved in /shows/hall and now lies in /copy, so /shows/hall/A.lmp becomes
        // /copy/A.lmp. A file in /shows/hall/program stays put: its own folder has to equal the
        // saved one, a shared beginning is not enough.
        EXPECT_EQ(FilesBesideProject(c.savedFolder, "/copy/Hall.lmpp").Follow(c.path), c.want);
    }
    EXPECT_EQ(FilesBesideProject::FolderOf("/shows/hall/../hall/Hall.lmpp"), "/shows/hall");
}

// The folder a project was saved in, reached by another path than the one its
// files are named by: they are one folder all the same.
TEST(FilesBesideProjectTest, TheSavedFolderReachedThroughALinkIsTheFolderItLeadsTo)
{
    const QString root = TestEnvironment::TempRoot() + "/files-beside-project";
    // What an earlier run left must go first, as QFile::link fails where the link's name is
    // already taken.
    ASSERT_TRUE(QDir(root).removeRecursively() && QDir().mkpath(root + "/real/show") && QDir().mkpath(root + "/other"));
    ASSERT_TRUE(QFile::link(root + "/real", root + "/link"));
    struct Case { const char *name; QString savedFolder; QString path; QString want; };
    // No A.lmp is ever created, so only the folders can be resolved on disk. A saved folder that
    // is gone must match no path at all.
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

// What a project file keeps, written through a link to its folder: the folder
// the link leads to, and the files in it named there, so that they are known
// as the show's own once the link is gone.
TEST(FilesBesideProjectTest, AProjectFileWrittenThroughALinkKeepsTheFolderItLeadsTo)
{
    const QString root = TestEnvironment::TempRoot() + "/files-beside-project-kept";
    ASSERT_TRUE(QDir(root).removeRecursively() && QDir().mkpath(root + "/real/show") && QDir().mkpath(root + "/other"));
    ASSERT_TRUE(QFile::link(root + "/real", root + "/link"));
    // Taken after mkpath, since canonicalFilePath is empty for a missing path. It also resolves a
    // link in the temporary root itself, which would otherwise make the expected names differ.
    const QString real = QFileInfo(root + "/real/show").canonicalFilePath();
    const QString projectFile = root + "/link/show/Hall.lmpp";
    EXPECT_EQ(FilesBesideProject::FolderOf(projectFile), real);
    EXPECT_EQ(FilesBesideProject::FolderOf(root + "/gone/Hall.lmpp"), root + "/gone") << "a folder not on disk as spelled";

    struct Case { const char *name; QString path; QString want; };
    const Case cases[] = {
        {"named through the link", root + "/link/show/A.lmp", real + "/A.lmp"},
        {"named where it lies", root + "/real/show/A.lmp", real + "/A.lmp"},
        {"named through the link, unclean", root + "/link//show/./A.lmp.png", real + "/A.lmp.png"},
        {"another folder", root + "/other/A.lmp", root + "/other/A.lmp"},
        {"below the folder", root + "/link/show/program/A.lmp", root + "/link/show/program/A.lmp"},
        {"a relative path", "A.lmp", "A.lmp"},
        {"none", "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The link's show and the real one are a single folder, so link//show/./A.lmp.png is kept
        // under the real folder's name. Paths outside that folder keep their spelling, even one
        // that runs through the link.
        EXPECT_EQ(FilesBesideProject::NameToKeep(c.path, projectFile), c.want);
    }
}
