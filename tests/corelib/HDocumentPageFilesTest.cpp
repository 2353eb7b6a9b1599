// Removing a document resource's pages touches nothing outside its own page folder.
#include "TestEnvironment.h"

#include "HDocumentPageFiles.h"
#include "HTools.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <gtest/gtest.h>

using Lumo::HDocumentPageFiles;

namespace {

QString NewId()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString Write(const QString &file)
{
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    EXPECT_TRUE(out.open(QIODevice::WriteOnly));
    out.write("page");
    return file;
}

// A page folder with one real page, made for each test.
struct PageFolder {
    QString id = NewId();
    QString folder = HDocumentPageFiles::PageFolder(id);
    QString page = Write(folder + "/0001.png");
};

} // namespace

TEST(HDocumentPageFiles, PageFolderIsTheResourcesFolderBelowTheConversionOutput)
{
    EXPECT_EQ(Lumo::HTools::DocumentPagesFolder(), Lumo::HTools::AppConfigLocation() + "/outputpath/Wps/Generate");
    EXPECT_EQ(HDocumentPageFiles::PageFolder("abc"), Lumo::HTools::DocumentPagesFolder() + "/abc");
}

TEST(HDocumentPageFiles, RemovesOnlyTheRealPagesInsideTheResourcesFolder)
{
    PageFolder pages;
    const QString outside = Write(TestEnvironment::TempRoot() + "/documents/victim.txt");
    // Another resource's page, reached by climbing out of this one's folder.
    const QString otherPage = Write(HDocumentPageFiles::PageFolder(NewId()) + "/0001.png");
    const QString escaping = pages.folder + "/../" + QFileInfo(otherPage).dir().dirName() + "/0001.png";
    const QString linkTarget = Write(TestEnvironment::TempRoot() + "/documents/linked.txt");
    const QString link = pages.folder + "/0002.png";
    ASSERT_TRUE(QFile::link(linkTarget, link));
    ASSERT_TRUE(QFileInfo::exists(escaping));

    const int removed = HDocumentPageFiles::RemovePages(pages.id, 1, {pages.page, outside, escaping, link});

    EXPECT_EQ(removed, 1);
    EXPECT_FALSE(QFileInfo::exists(pages.page));
    EXPECT_TRUE(QFileInfo::exists(outside));
    EXPECT_TRUE(QFileInfo::exists(otherPage));
    EXPECT_TRUE(QFileInfo::exists(linkTarget));
    EXPECT_TRUE(QFileInfo(link).isSymLink()); // the link is no page either
    EXPECT_TRUE(QFileInfo::exists(pages.folder)); // not empty: the link is still there
}

TEST(HDocumentPageFiles, EachDocumentKindRemovesItsPagesAndMaybeItsFolder)
{
    struct Case {
        int kind;
        bool pageRemoved;
        bool folderRemoved;
    };
    const Case cases[] = {
        {0, true, false}, // Word
        {1, true, true},  // Excel
        {2, true, true},  // PPT
        {3, true, false}, // PDF
        {4, false, false},
        {-1, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        PageFolder pages;
        QFile::setPermissions(pages.page, QFileDevice::ReadOwner); // read-only pages go as well
        EXPECT_EQ(HDocumentPageFiles::RemovePages(pages.id, c.kind, {pages.page}), c.pageRemoved ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(pages.page), !c.pageRemoved);
        EXPECT_EQ(QFileInfo::exists(pages.folder), !c.folderRemoved);
    }
}

TEST(HDocumentPageFiles, AnIdThatIsNoResourceIdRemovesNothing)
{
    PageFolder pages;
    const QString atTheTop = Write(Lumo::HTools::DocumentPagesFolder() + "/stray.png");
    for (const QString &id : {QString(), QString(".."), "../" + pages.id, pages.id + "/.."}) {
        SCOPED_TRACE(id.toStdString());
        EXPECT_EQ(HDocumentPageFiles::RemovePages(id, 1, {atTheTop, pages.page}), 0);
        EXPECT_TRUE(QFileInfo::exists(atTheTop));
        EXPECT_TRUE(QFileInfo::exists(pages.page));
    }
}
