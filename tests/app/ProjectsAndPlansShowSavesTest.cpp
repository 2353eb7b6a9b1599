// Where a show's plans are written when the show was opened through a link
// to its project file.
#include "ShowFolderFixture.h"

#include <QDir>
#include <QFile>

using namespace ShowFolderFiles;

using ShowSavesTest = ShowFolderTest;

// Two shows, an original and its copy, opened through links to their project
// files that lie in one folder: each reads and writes its plans beside the
// file its link leads to, and the folder of links holds nothing but them.
TEST_F(ShowSavesTest, AShowOpenedThroughALinkToItsProjectFileKeepsToThatFilesPlans)
{
    struct Case { const char *name; QString link; QString real; QString edit; };
    const QString original = root + "/real/original";
    const QString copy = root + "/real/copy";
    MakeShow(original);
    CopyFolder(original, copy);
    const QString links = root + "/links";
    ASSERT_TRUE(QDir().mkpath(links));
    const Case cases[] = {
        {"the original", links + "/Original.lmpp", original + "/Hall.lmpp", "edit-of-original"},
        {"its copy", links + "/Copy.lmpp", copy + "/Hall.lmpp", "edit-of-copy"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QFile::link(c.real, c.link));
        Open(c.link);
        EXPECT_TRUE(Showing("show-a-second")) << "the plan shown is read beside the file the link leads to";
        DropPicture(c.edit, QPoint(100, 20));
        Save();
    }
    EXPECT_EQ(QDir(links).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
              (QStringList{"Copy.lmpp", "Original.lmpp"}))
        << "a plan was written beside the links";
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Open(c.real);
        EXPECT_TRUE(Showing("show-a-second"));
        for (const Case &other : cases)
            EXPECT_EQ(Showing(other.edit), other.edit == c.edit) << other.edit.toStdString();
    }
}
