// Docmod's page store: content-named pictures, shared paths, and merging a
// document's pages without losing them.
#include "TestEnvironment.h"

#include "HWpsPageStore.h"

#include <HTools.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <gtest/gtest.h>

using Lumo::HWpsPageStore;

namespace {

// The counter gives each call a folder of its own (pages-1, pages-2 and so on), so the pages of
// one test never mix with another's. The trailing slash is needed because callers append file
// names directly.
QString NewFolder()
{
    static int count = 0;
    const QString folder = TestEnvironment::TempRoot() + QString("/pages-%1/").arg(++count);
    QDir().mkpath(folder);
    return folder;
}

// Writes page-1.png, page-2.png and so on, all of one size, and returns them in stacking order.
// The format has an alpha channel and the fill is opaque, which lets the merge tests tell page
// (alpha 255) from margin (alpha 0).
QStringList Pages(const QString &folder, int count, const QSize &size)
{
    QStringList pages;
    for (int i = 1; i <= count; ++i) {
        QImage page(size, QImage::Format_ARGB32);
        page.fill(QColor(200, 30 * i, 60));
        pages << folder + QString("page-%1.png").arg(i);
        page.save(pages.last());
    }
    return pages;
}

} // namespace

TEST(HWpsPageStore, OutputFoldersLieBelowTheConfigurationFolder)
{
    const QString config = Lumo::HTools::AppConfigLocation();
    EXPECT_EQ(HWpsPageStore::GetOutputPath(0), config + "/outputpath/Wps/");
    EXPECT_EQ(HWpsPageStore::GetOutputPath(1), config + "/outputpath/Wps/temp/");
    EXPECT_EQ(HWpsPageStore::GetOutputPath(2), config + "/outputpath/Wps/Generate/");
    EXPECT_TRUE(QDir(HWpsPageStore::GetOutputPath(2)).exists());
}

// GetOutputPath is static, so the files can be put in place before Instance() is called; this is
// the first test here to call it. The loose and the kept page have the same file name, so only
// their folder decides which one goes.
TEST(HWpsPageStore, StartingEmptiesOnlyTheTopOfTheGeneratedFolder)
{
    const QString generated = HWpsPageStore::GetOutputPath(2);
    const QString converted = generated + "5c0f1e2a-9b7d-4c3e-8f6a-1b2c3d4e5f60/";
    QDir().mkpath(converted);
    const QStringList loose = Pages(generated, 1, QSize(4, 4));
    const QStringList kept = Pages(converted, 1, QSize(4, 4));
    HWpsPageStore::Instance();
    EXPECT_FALSE(QFile::exists(loose.first()));
    EXPECT_TRUE(QFile::exists(kept.first())) << "the converter's pages stay";
}

TEST(HWpsPageStore, SamePictureSavedTwiceGivesOnePathAndOneWrite)
{
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::magenta);
    HWpsPageStore &store = HWpsPageStore::Instance();
    const HWpsPageStore::SharedPath first = store.SaveImageTo(picture, NewFolder());
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->endsWith(".png"));
    // An MD5 sum has 16 bytes, written as 32 hexadecimal digits.
    EXPECT_EQ(QFileInfo(*first).completeBaseName().size(), 32) << "an MD5 name";
    const QDateTime written = QFileInfo(*first).lastModified();
    QFile::setPermissions(*first, QFileDevice::ReadOwner); // a second write would fail
    // The folder comes without its trailing slash this time, and must still lead to the same path
    // and the same shared entry.
    const HWpsPageStore::SharedPath second = store.SaveImageTo(picture, QFileInfo(*first).path());
    EXPECT_EQ(first, second) << "the same shared string";
    EXPECT_EQ(QFileInfo(*first).lastModified(), written);
}

// The path names no file made here, since the store deals with the text alone. Releasing gives the
// path back and a later GetPath enters it again; an empty path is refused with a null result.
TEST(HWpsPageStore, ReleasedPathIsEnteredAnew)
{
    HWpsPageStore &store = HWpsPageStore::Instance();
    const QString path = TestEnvironment::TempRoot() + "/some/page.png";
    EXPECT_EQ(store.GetPath(path), path);
    EXPECT_EQ(store.ReleasePath(path), path);
    EXPECT_EQ(store.GetPath(path), path);
    EXPECT_FALSE(store.RegisterPath(QString()));
}

// Mode 2 stacks the three pages to 800 x 3000 and stretches the stack to exactly the target,
// whatever its proportions. The result replaces the first page and the others are deleted. Hidden
// files are counted too, so a leftover temporary file would show.
TEST(HWpsPageStore, StackScaledToTheTarget)
{
    const QStringList pages = Pages(NewFolder(), 3, QSize(800, 1000));
    QString error;
    ASSERT_TRUE(HWpsPageStore::MergePages(pages, 1920, 1080, 2, error)) << error.toStdString();
    EXPECT_EQ(QImage(pages[0]).size(), QSize(1920, 1080));
    EXPECT_FALSE(QFile::exists(pages[1]));
    EXPECT_FALSE(QFile::exists(pages[2]));
    EXPECT_EQ(QDir(QFileInfo(pages[0]).path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Mode 3 keeps the proportions. The smaller of 1920 / 800 = 2.4 and 1080 / 1000 = 1.08 wins,
// giving 864 x 1080 with (1920 - 864) / 2 = 528 clear columns on each side. The samples lie on
// both sides of each edge, so a shift by one pixel fails.
TEST(HWpsPageStore, SmallStackIsFittedAndCentred)
{
    const QStringList pages = Pages(NewFolder(), 1, QSize(800, 1000));
    QString error;
    ASSERT_TRUE(HWpsPageStore::MergePages(pages, 1920, 1080, 3, error));
    const QImage merged(pages[0]);
    ASSERT_EQ(merged.size(), QSize(1920, 1080));
    // 864 x 1080 at x = 528.
    EXPECT_EQ(merged.pixelColor(527, 540).alpha(), 0);
    EXPECT_EQ(merged.pixelColor(528, 540).alpha(), 255);
    EXPECT_EQ(merged.pixelColor(1391, 540).alpha(), 255);
    EXPECT_EQ(merged.pixelColor(1392, 540).alpha(), 0);
}

// Three pages make 3000 rows, so the factor is 1080 / 3000 = 0.36 and the margin (1920 - 288) / 2
// = 816. The last page column is 816 + 288 - 1 = 1103.
TEST(HWpsPageStore, TallStackIsFittedByItsHeight)
{
    const QStringList pages = Pages(NewFolder(), 3, QSize(800, 1000));
    QString error;
    ASSERT_TRUE(HWpsPageStore::MergePages(pages, 1920, 1080, 3, error));
    const QImage merged(pages[0]);
    // 800 x 3000 becomes 288 x 1080 at x = 816.
    EXPECT_EQ(merged.pixelColor(815, 10).alpha(), 0);
    EXPECT_EQ(merged.pixelColor(816, 10).alpha(), 255);
    EXPECT_EQ(merged.pixelColor(1103, 10).alpha(), 255);
    EXPECT_EQ(merged.pixelColor(1104, 10).alpha(), 0);
}

// The stack is measured from the pages that load. If the broken one still counted, the picture
// would start at x = 816 as in the test above, and not at 744.
TEST(HWpsPageStore, UnreadablePageIsSkipped)
{
    const QStringList pages = Pages(NewFolder(), 3, QSize(800, 1000));
    QFile middle(pages[1]);
    ASSERT_TRUE(middle.open(QIODevice::WriteOnly | QIODevice::Truncate));
    middle.write("broken");
    middle.close();
    QString error;
    ASSERT_TRUE(HWpsPageStore::MergePages(pages, 1920, 1080, 3, error));
    const QImage merged(pages[0]);
    // Two pages: 800 x 2000 becomes 432 x 1080 at x = 744.
    EXPECT_EQ(merged.pixelColor(743, 10).alpha(), 0);
    EXPECT_EQ(merged.pixelColor(744, 10).alpha(), 255);
    EXPECT_EQ(merged.pixelColor(1175, 10).alpha(), 255);
    EXPECT_EQ(merged.pixelColor(1176, 10).alpha(), 0);
}

// Merging overwrites and deletes its input, so a failure must be found before any file is touched.
// Seventeen pages of 1000 rows make 17000, just over the limit that sixteen would keep; a single
// unreadable page fails as well, as nothing is left to stack.
TEST(HWpsPageStore, FailedMergeKeepsEveryPage)
{
    const QStringList tall = Pages(NewFolder(), 17, QSize(10, 1000));
    QString error;
    EXPECT_FALSE(HWpsPageStore::MergePages(tall, 1920, 1080, 2, error));
    EXPECT_EQ(error, "The current file height 17000 exceeds the maximum height 16384.");
    for (const QString &page : tall)
        EXPECT_EQ(QImage(page).size(), QSize(10, 1000));

    const QString folder = NewFolder();
    QFile unreadable(folder + "a.png");
    ASSERT_TRUE(unreadable.open(QIODevice::WriteOnly));
    unreadable.write("nothing");
    unreadable.close();
    EXPECT_FALSE(HWpsPageStore::MergePages({folder + "a.png"}, 1920, 1080, 3, error));
    // Seven bytes are the text "nothing" written above.
    EXPECT_EQ(QFile(folder + "a.png").size(), 7) << "nothing changed";
}

// Mode 1 does not stack: both files remain, each stretched from 80 x 100 to 30 x 20 without
// keeping its proportions.
TEST(HWpsPageStore, ModeOneScalesEachPageInPlace)
{
    const QStringList pages = Pages(NewFolder(), 2, QSize(80, 100));
    QString error;
    ASSERT_TRUE(HWpsPageStore::MergePages(pages, 30, 20, 1, error));
    for (const QString &page : pages)
        EXPECT_EQ(QImage(page).size(), QSize(30, 20));
}
