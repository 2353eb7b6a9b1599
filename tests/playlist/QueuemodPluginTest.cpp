// Queuemod as the hosts see it: built, copied into a plug-in folder and loaded through the registry.
#include "CopiedPlugin.h"
#include "ModalDialogs.h"
#include "TableTranslator.h"
#include "TestEnvironment.h"

#include "HLanguageHelper.h"

#include "area/IHD3DAreaUnit.h"
#include "areapanels/IHAreaPlayState.h"
#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IPluginRegisterInfoItem.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/HPlayingListResourceFile.h"
#include "views/IHResourceView.h"
#include "views/IHTreeListResourceView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <memory>

namespace {

const char Category[] = "composite resource";

class QueuemodTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(plugin, nullptr); }

    CopiedPlugin loaded{LUMO_QUEUEMOD, Category};
    IStagelinkPlugin *plugin = loaded.plugin;
};

// A playlist of two entries saved where the plug-in keeps its lists.
std::unique_ptr<Lumo::HPlayingListResourceFile> SavedList(const IStagelinkPlugin &plugin)
{
    auto record = std::make_unique<Lumo::HPlayingListResourceFile>();
    record->name = "Lobby";
    record->pluginType = Category;
    record->fileDes = plugin.resourceDir + record->id + ".lmpr";
    for (const char *id : {"first", "second"}) {
        Lumo::HPlayingListResourceFileItem item;
        item.id = id;
        item.file = QStringLiteral("/media/%1.lmpr").arg(id);
        item.playDuration = 5000;
        record->data.fileItems.append(item);
    }
    EXPECT_TRUE(record->Save(record->fileDes));
    return record;
}

} // namespace

TEST_F(QueuemodTest, RegistersThePlayingListItemAndItsFolders)
{
    const IPluginRegisterInfo *info = plugin->GetIPluginRegisterInfo();
    EXPECT_EQ(info->name, Category);
    ASSERT_EQ(info->items.size(), 1);
    const IPluginRegisterInfoItem &item = *info->items.first();
    EXPECT_EQ(item.key, "PlayingList");
    EXPECT_EQ(item.addTextTr, "Add playing list");
    EXPECT_EQ(item.displayNameTr, "PlayingList");
    EXPECT_EQ(item.icon0, "PlayingList0.png");
    EXPECT_EQ(item.icon1, "PlayingList1.png");
    EXPECT_FALSE(item.localFile);
    EXPECT_EQ(item.fileFilter, "");
    EXPECT_EQ(item.subType, 0);

    TableTranslator translator("GenericPlugin", {{"Add playing list", "added"}, {"PlayingList", "shown"},
                                                 {"PlayingList File", "lists"}});
    QCoreApplication::installTranslator(&translator);
    plugin->GetIPluginRegisterInfo();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(item.addTextTr, "added");
    EXPECT_EQ(item.displayNameTr, "shown");
    EXPECT_EQ(item.filterTextTr, "lists");

    ASSERT_EQ(loaded.registry.Keys().size(), 1);
    EXPECT_EQ(plugin->modulePath, loaded.registry.Keys().first());
    EXPECT_EQ(plugin->modulePath, plugin->modulePath.toUpper());
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/resource/PlayingList/";
    EXPECT_EQ(plugin->resourceDir, folder);
    EXPECT_EQ(plugin->thumbnailDir, folder + "thumbnail/");
    EXPECT_TRUE(QDir(plugin->thumbnailDir).exists());
}

TEST_F(QueuemodTest, TheRegisterTextsShowInChinese)
{
    Lumo::HLanguageHelper *language = Lumo::HLanguageHelper::GetInstance();
    language->SetTranslationFolder(TestEnvironment::AppDir() + "/translations");
    ASSERT_TRUE(language->SetLanguage("zh_CN"));
    const IPluginRegisterInfoItem &item = *plugin->GetIPluginRegisterInfo()->items.first();
    language->SetLanguage("en");
    EXPECT_EQ(item.addTextTr, QString::fromUtf8("添加播放列表"));
    EXPECT_EQ(item.displayNameTr, QString::fromUtf8("播放列表"));
    EXPECT_EQ(item.filterTextTr, QString::fromUtf8("播放列表文件"));
}

// The editor is still to come: every create and edit ends as a cancelled editor's.
TEST_F(QueuemodTest, CreatingOrEditingEndsAsACancelledEditorUntilTheEditorExists)
{
    ModalDialogs::Closer closer;
    EXPECT_EQ(plugin->CreateIHResourceFile(nullptr, nullptr, "", 1), nullptr);
    EXPECT_EQ(plugin->CreateIHCompositeResourceFile(nullptr, nullptr, "", 1, {}, nullptr, nullptr, 3), nullptr);
    EXPECT_EQ(plugin->CreateIHResourceFile(nullptr, nullptr, "", 0), nullptr);
    EXPECT_EQ(plugin->CreateIHCompositeResourceFile(nullptr, nullptr, "", 0, {}, nullptr, nullptr, 3), nullptr);
    EXPECT_TRUE(QDir(plugin->resourceDir).entryList({"*.lmpr"}).isEmpty()) << "nothing of a cancelled list stays";

    EXPECT_EQ(plugin->EditIHResourceFile(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(plugin->EditIHCompositeResourceFile(nullptr, nullptr, nullptr, 0, {}, nullptr, nullptr), 0);
    auto record = SavedList(*plugin);
    const QString stored = record->Serialize();
    EXPECT_EQ(plugin->EditIHResourceFile(nullptr, record.get(), nullptr, 0), -1);
    EXPECT_EQ(plugin->EditIHCompositeResourceFile(nullptr, record.get(), nullptr, 0, {}, nullptr, nullptr), -1);
    EXPECT_EQ(record->Serialize(), stored);
    EXPECT_TRUE(closer.Seen().isEmpty());
}

TEST_F(QueuemodTest, LoadsAListWithItsEntriesAndThisPluginAsItsPath)
{
    auto record = SavedList(*plugin);
    const QSharedPointer<Lumo::IHResourceFile> back = plugin->LoadIHResourceFile(record->fileDes);
    ASSERT_FALSE(back.isNull());
    auto *list = qobject_cast<Lumo::HPlayingListResourceFile *>(back.data());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->pluginPath, plugin->modulePath);
    ASSERT_EQ(list->data.fileItems.size(), 2);
    EXPECT_EQ(list->data.fileItems[1].file, "/media/second.lmpr");
    EXPECT_TRUE(plugin->LoadIHResourceFile(TestEnvironment::TempRoot() + "/none.lmpr").isNull());
}

TEST_F(QueuemodTest, MakesThePlaylistsRowCardTreeRowAndAreaUnit)
{
    std::unique_ptr<IHAreaPlayState> playState(plugin->CreateIHAreaPlayState(nullptr));
    ASSERT_NE(playState, nullptr);
    EXPECT_STREQ(playState->metaObject()->className(), "HPlayingListAreaPlayState");
    std::unique_ptr<IHResourceView> card(plugin->CreateIHResourceView(nullptr));
    ASSERT_NE(card, nullptr);
    EXPECT_STREQ(card->metaObject()->className(), "HPlayingListItemWidgetQtAVPlugin");
    std::unique_ptr<Lumo::IHTreeListResourceView> row(plugin->CreateIHTreeListResourceView(nullptr));
    ASSERT_NE(row, nullptr);
    EXPECT_STREQ(row->metaObject()->className(), "Lumo::HPlaylistItemTreeListWidgetPlugin");
    // The picture a list's row and a new list show comes with the program.
    EXPECT_TRUE(QFile::exists(TestEnvironment::AppDir() + "/images/new/resource_type_composite.svg"));

    auto record = SavedList(*plugin);
    std::unique_ptr<Lumo::IHD3DAreaUnit> unit(
        plugin->CreateIHD3DAreaUnit(7, record->fileDes.toLocal8Bit().constData()));
    ASSERT_NE(unit, nullptr);
    EXPECT_STREQ(unit->metaObject()->className(), "Lumo::HD3DPlayingListAreaUnit");
}
