// Docmod as the hosts see it: built, copied into a plug-in folder and loaded
// through the registry.
#include "CopiedPlugin.h"
#include "TestEnvironment.h"

#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IPluginRegisterInfoItem.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/HWpsResourceFile.h"
#include "views/IHResourceView.h"
#include "views/IHTreeListResourceView.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Each test loads its own copy, and the returned holder must outlive whatever the test takes from
// the plug-in.
std::unique_ptr<CopiedPlugin> LoadThroughRegistry()
{
    return std::make_unique<CopiedPlugin>(LUMO_DOCMOD, "WPS");
}

} // namespace

TEST(Docmod, BuiltWithoutLibPrefixInThePluginFolder)
{
    // CMake and similar builds put "lib" before a shared library's name by default on Linux, so
    // this fails if that default comes back.
    EXPECT_EQ(QFileInfo(LUMO_DOCMOD).fileName(), "Docmod.so");
}

TEST(Docmod, RegistersFourDocumentKindsInOrder)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    const IPluginRegisterInfo *info = loaded->plugin->GetIPluginRegisterInfo();
    EXPECT_EQ(info->name, "WPS");
    const struct {
        const char *key, *addText, *displayName, *icon0, *icon1, *filter, *filterText;
    } rows[] = {
        {"WPS", "Add word file", "Word", "word0.png", "word1.png", "*.doc *.docx;", "Word file"},
        {"Excel", "Add excel file", "Excel", "excel0.png", "excel1.png", "*.xls *.xlsx;", "Excel file"},
        {"PPT", "Add PPT file", "PPT", "ppt0.png", "ppt1.png", "*.ppt *.pptx;", "PPT file"},
        {"PDF", "Add PDF file", "PDF", "pdf0.png", "pdf1.png", "*.pdf;", "PDF file"},
    };
    // Stops the test here on a wrong count, since the loop below indexes four items and four rows.
    ASSERT_EQ(info->items.size(), 4);
    for (int i = 0; i < 4; ++i) {
        const IPluginRegisterInfoItem &item = *info->items[i];
        EXPECT_EQ(item.key, rows[i].key);
        EXPECT_EQ(item.addText, rows[i].addText);
        EXPECT_EQ(item.displayName, rows[i].displayName);
        EXPECT_EQ(item.icon0, rows[i].icon0);
        EXPECT_EQ(item.icon1, rows[i].icon1);
        EXPECT_TRUE(item.localFile);
        EXPECT_EQ(item.fileFilter, rows[i].filter);
        EXPECT_EQ(item.filterText, rows[i].filterText);
        // A kind's sub type is its position in the list: Word 0, Excel 1, PPT 2, PDF 3.
        // RecordsBySubType passes the same numbers to CreateIHResourceFile, so reordering the
        // items changes which record a number makes.
        EXPECT_EQ(item.subType, i);
    }
}

TEST(Docmod, SharesTheImageKindFolders)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    // Only the end of the path is compared, because the part before it depends on where the test
    // runs.
    EXPECT_TRUE(loaded->plugin->resourceDir.endsWith("/resource/image/"));
    EXPECT_TRUE(loaded->plugin->thumbnailDir.endsWith("/resource/image/thumbnail/"));
}

TEST(Docmod, RecordsBySubType)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    const QString docx = TestEnvironment::TempRoot() + "/report.docx";
    QFile file(docx);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The bytes are no valid document, yet the records below are still expected, so making a
    // record must not depend on the content being readable.
    file.write("PK not really a document");
    file.close();
    const struct {
        int subType;
        const char *resourceType;
        const char *thumbnail;
    } cases[] = {
        {0, "WPS", "./images/new/resources_type_word.svg"},
        {1, "Excel", "./images/new/resources_type_excel.svg"},
        {2, "PPT", "./images/new/resources_type_pdf.svg"},
        {3, "PDF", "./images/new/resources_type_pdf.svg"},
    };
    for (const auto &c : cases) {
        // The test owns the record it gets back. The cast is unchecked and relies on the plug-in
        // making an HWpsResourceFile for each of these sub types.
        std::unique_ptr<Lumo::HWpsResourceFile> record(static_cast<Lumo::HWpsResourceFile *>(
            loaded->plugin->CreateIHResourceFile(nullptr, nullptr, docx, c.subType)));
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->resourceType, c.resourceType);
        EXPECT_EQ(record->pluginType, "WPS");
        EXPECT_EQ(record->name, "report.docx");
        EXPECT_EQ(record->data.thumbnail, c.thumbnail);
        EXPECT_EQ(record->data.PluginSubType(), c.subType);
        // The url carries the path inside double quotes, unlike a plain file path.
        EXPECT_EQ(record->data.url, '"' + docx + '"');
        EXPECT_EQ(record->data.resolutionWidth, -1) << "as the reader reports it";
        EXPECT_EQ(record->data.resolutionHeight, -1);
    }
    // Sub type 4 is one past the last kind, PDF at 3, and must give null rather than a record of
    // some default kind.
    EXPECT_EQ(loaded->plugin->CreateIHResourceFile(nullptr, nullptr, docx, 4), nullptr);
}

TEST(Docmod, MakesTheDocumentCardAndTreeRow)
{
    auto loaded = LoadThroughRegistry();
    ASSERT_NE(loaded->plugin, nullptr);
    // Declared after the plug-in holder, so it is destroyed first and deletes its child widgets
    // while the holder still exists.
    QWidget parent;
    QWidget *card = loaded->plugin->CreateIHResourceView(&parent);
    QWidget *row = loaded->plugin->CreateIHTreeListResourceView(&parent);
    ASSERT_NE(card, nullptr);
    ASSERT_NE(row, nullptr);
    // The classes are compared by name through the meta object, so the test needs no header of
    // theirs. The card's name has no namespace, while the row's has Lumo.
    EXPECT_STREQ(card->metaObject()->className(), "HWpsItemWidgetPlugin");
    EXPECT_STREQ(row->metaObject()->className(), "Lumo::HWpsItemTreeListWidgetPlugin");
    EXPECT_EQ(card->parent(), &parent);
    EXPECT_EQ(row->parent(), &parent);
}
