// Queuemod as the hosts see it: built, copied into a plug-in folder and loaded through the registry.
#include "CopiedPlugin.h"
#include "ModalDialogs.h"
#include "PlaylistEditorFixtures.h"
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
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPushButton>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Exercises the plug-in through its IStagelinkPlugin interface: the registered texts and folders,
// the making and editing of lists, loading, and the factories for rows, cards and area units. The
// fixture holds a loaded copy of the plug-in for the length of one test, and SavedList puts a
// two-entry list into that plug-in's resource folder for tests that need one on disk. Editors open
// modally inside the call under test, so a ModalDialogs::Closer has to exist before a call that
// opens one; its handler, where given, answers the dialog in place of a person.
const char Category[] = "composite resource";

class QueuemodTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp keeps GoogleTest from running the test body, so the tests can
    // dereference plugin without checking it again.
    void SetUp() override { ASSERT_NE(plugin, nullptr); }

    CopiedPlugin loaded{LUMO_QUEUEMOD, Category};
    // Has to stay below loaded: members are initialised in the order of their declaration, and
    // this one is read out of the other.
    IStagelinkPlugin *plugin = loaded.plugin;
};

// A playlist of two entries saved where the plug-in keeps its lists.
std::unique_ptr<Lumo::HPlayingListResourceFile> SavedList(const IStagelinkPlugin &plugin)
{
    auto record = std::make_unique<Lumo::HPlayingListResourceFile>();
    record->name = "Lobby";
    record->pluginType = Category;
    // The folder and the file name are joined without a separator because resourceDir already ends
    // in a slash. The record's own id is the file name.
    record->fileDes = plugin.resourceDir + record->id + ".lmpr";
    // The order counts: the loading test expects index 1 to be /media/second.lmpr.
    for (const char *id : {"first", "second"}) {
        Lumo::HPlayingListResourceFileItem item;
        item.id = id;
        // No file is made at these paths; they serve as text to compare after a load.
        item.file = QStringLiteral("/media/%1.lmpr").arg(id);
        item.playDuration = 5000;
        record->data.fileItems.append(item);
    }
    // An EXPECT and not an ASSERT, because the ASSERT macros return without a value, which a
    // function that returns a pointer can't do.
    EXPECT_TRUE(record->Save(record->fileDes));
    return record;
}

} // namespace

TEST_F(QueuemodTest, RegistersThePlayingListItemAndItsFolders)
{
    const IPluginRegisterInfo *info = plugin->GetIPluginRegisterInfo();
    EXPECT_EQ(info->name, Category);
    ASSERT_EQ(info->items.size(), 1);
    // A reference into the plug-in's own info, not a copy. The checks after the translator is
    // installed read through it, so they pass only if the later GetIPluginRegisterInfo call renews
    // this same item in place.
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
    // Called for its effect: it looks the texts up again while the translator is installed. They
    // are kept as strings in the item, so they stay translated once the translator is removed.
    plugin->GetIPluginRegisterInfo();
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(item.addTextTr, "added");
    EXPECT_EQ(item.displayNameTr, "shown");
    EXPECT_EQ(item.filterTextTr, "lists");

    ASSERT_EQ(loaded.registry.Keys().size(), 1);
    // The registry's key and modulePath have to be the same text, and the next check adds that it
    // holds no lower-case letters.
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
    // Set back before the checks, so that a failing one can't leave the shared language helper in
    // Chinese for the tests that follow. The item keeps the texts it got from the call above.
    language->SetLanguage("en");
    EXPECT_EQ(item.addTextTr, QString::fromUtf8("添加播放列表"));
    EXPECT_EQ(item.displayNameTr, QString::fromUtf8("播放列表"));
    EXPECT_EQ(item.filterTextTr, QString::fromUtf8("播放列表文件"));
}

TEST_F(QueuemodTest, ACancelledEditorLeavesNoListAndNoChange)
{
    // Without a handler the closer ends each dialog as cancelled. Seen() gives the class names of
    // the dialogs it met, in order.
    ModalDialogs::Closer closer;
    const QStringList listsBefore = QDir(plugin->resourceDir).entryList({"*.lmpr"});
    // The 1 is the sub-type. The plug-in registers just sub-type 0, so both makers have to give up
    // before an editor opens.
    EXPECT_EQ(plugin->CreateIHResourceFile(nullptr, nullptr, "", 1), nullptr);
    EXPECT_EQ(plugin->CreateIHCompositeResourceFile(nullptr, nullptr, "", 1, {}, nullptr, nullptr, 3), nullptr);
    EXPECT_TRUE(closer.Seen().isEmpty()) << "no editor for an unknown sub-type";
    // Sub-type 0 does open the editor, so here the null result comes from the cancelling.
    EXPECT_EQ(plugin->CreateIHResourceFile(nullptr, nullptr, "", 0), nullptr);
    EXPECT_EQ(plugin->CreateIHCompositeResourceFile(nullptr, nullptr, "", 0, {}, nullptr, nullptr, 3), nullptr);
    EXPECT_EQ(QDir(plugin->resourceDir).entryList({"*.lmpr"}), listsBefore) << "nothing of a cancelled list stays";

    // With no record there is nothing to edit: the result is 0, apart from the -1 of a cancelled
    // edit, and no dialog opens.
    EXPECT_EQ(plugin->EditIHResourceFile(nullptr, nullptr, nullptr, 0), 0);
    EXPECT_EQ(plugin->EditIHCompositeResourceFile(nullptr, nullptr, nullptr, 0, {}, nullptr, nullptr), 0);
    auto record = SavedList(*plugin);
    // Taken before the edits, to show that a cancelled editor leaves the record in memory as it
    // was, field by field.
    const QString stored = record->Serialize();
    EXPECT_EQ(plugin->EditIHResourceFile(nullptr, record.get(), nullptr, 0), -1);
    EXPECT_EQ(plugin->EditIHCompositeResourceFile(nullptr, record.get(), nullptr, 0, {}, nullptr, nullptr), -1);
    EXPECT_EQ(record->Serialize(), stored);
    // Four openings: two makers with sub-type 0 and two edits with a record. The calls with
    // sub-type 1 or a null record add none.
    EXPECT_EQ(closer.Seen(), (QStringList{"HPlayingListEditDialog", "HPlayingListEditDialog", "HPlayingListEditDialog",
                                          "HPlayingListEditDialog"}));
}

TEST_F(QueuemodTest, AnAcceptedEditorGivesTheNewListItsPlayFields)
{
    ModalDialogs::Closer closer([](QDialog *editor) { editor->accept(); });
    struct Case {
        const char *name;
        QString file;
        QString url;
    };
    // The url is the file in double quotes, which keeps a path with a blank in one piece. An empty
    // file therefore gives a url of two quote characters, not an empty one.
    for (const Case &c : {Case{"a file", "/media/lobby list", "\"/media/lobby list\""}, Case{"no file", "", "\"\""}}) {
        SCOPED_TRACE(c.name);
        // The maker returns a plain pointer that the caller owns, hence the unique_ptr around it.
        std::unique_ptr<Lumo::IHResourceFile> made(plugin->CreateIHResourceFile(nullptr, nullptr, c.file, 0));
        auto *list = qobject_cast<Lumo::HPlayingListResourceFile *>(made.get());
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->data.url, c.url);
        EXPECT_EQ(list->data.file, c.file);
        EXPECT_EQ(list->data.effects, "default");
        EXPECT_EQ(list->data.moveSpeed, 5);
        EXPECT_EQ(list->name, "PlayingList");
        EXPECT_EQ(list->data.iconFile, "images/PlayingList0.png");
    }
    // The last argument ends up in the name: 3 gives CompositeResources3, where the plain maker
    // above gives PlayingList.
    std::unique_ptr<Lumo::IHResourceFile> composite(
        plugin->CreateIHCompositeResourceFile(nullptr, nullptr, "", 0, {}, nullptr, nullptr, 3));
    ASSERT_NE(composite, nullptr);
    EXPECT_EQ(composite->name, "CompositeResources3");
}

TEST_F(QueuemodTest, AListAddedWithoutAFileStoresTheFileKeyEmpty)
{
    ModalDialogs::Closer closer([](QDialog *editor) { editor->accept(); });
    std::unique_ptr<Lumo::IHResourceFile> made(plugin->CreateIHResourceFile(nullptr, nullptr, QString(), 0));
    ASSERT_NE(made, nullptr);
    const QJsonObject data = made->SerializeToObj().value("data").toObject();
    // Checked apart from the value, because toString() gives an empty string for a missing key as
    // well.
    ASSERT_TRUE(data.contains("file")) << "every kind's record carries it";
    EXPECT_EQ(data.value("file").toString(), "");
    EXPECT_EQ(data.value("url").toString(), "\"\"");
}

TEST_F(QueuemodTest, AnAcceptedEditIsSavedAndAFailedSaveReported)
{
    ModalDialogs::Closer closer([](QDialog *editor) { editor->accept(); });
    auto record = SavedList(*plugin);
    // The editor is accepted untouched, so the new name is put on the record beforehand. Finding
    // it in the file afterwards shows that the accepted edit wrote the record to fileDes.
    record->name = "Renamed";
    EXPECT_EQ(plugin->EditIHResourceFile(nullptr, record.get(), nullptr, 0), 1);
    Lumo::HPlayingListResourceFile back;
    ASSERT_TRUE(back.Load(record->fileDes));
    EXPECT_EQ(back.name, "Renamed");

    // A plain file stands where the save needs a folder, so list.lmpr can't be created below it,
    // whatever rights the test runs with.
    QFile blocker(TestEnvironment::TempRoot() + "/not-a-folder");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    record->fileDes = blocker.fileName() + "/list.lmpr";
    // The editor was accepted here too, so this -1 stands for the failed save; a caller can't tell
    // it from a cancelled edit by the number.
    EXPECT_EQ(plugin->EditIHResourceFile(nullptr, record.get(), nullptr, 0), -1);
}

// The host's library, main window and row factory reach the editor's picker.
TEST_F(QueuemodTest, ACompositeListIsMadeFromTheHostsLibrary)
{
    PlaylistEditorFixtures::Folder folder;
    folder.Write({"poster", "image", 1280, 720});
    // Just its address is used, as a mark to recognise: the picker's tree has to hand back the
    // same pointer the host passed in.
    int hostWindow = 0;
    void *seenWindow = nullptr;
    // Runs once for the editor and again, nested, for the picker that the editor opens. The class
    // name tells which of the two it has been given.
    ModalDialogs::Closer closer([&](QDialog *dialog) {
        if (qstrcmp(dialog->metaObject()->className(), "HPlayingListResourceSelectorDialog") == 0) {
            auto *tree = dialog->findChild<Lumo::HResourcesTreeWidget *>("treeWidget");
            seenWindow = tree->GetMainWindow();
            tree->topLevelItem(0)->setSelected(true);
            dialog->findChild<QPushButton *>("comfirmButton")->click();
            return;
        }
        // The picker runs inside the editor's Add, after this handler returned.
        QTimer::singleShot(0, dialog, [dialog] {
            // This click returns only when the picker has closed, so the confirming click after it
            // accepts an editor that already holds the picked entry.
            dialog->findChild<QToolButton *>("AddButton")->click();
            dialog->findChild<QPushButton *>("comfirmButton")->click();
        });
    });
    // The row factory crosses the interface as a void pointer, so the compiler can't check its
    // signature. It has to match what the plug-in calls.
    std::unique_ptr<Lumo::IHResourceFile> made(plugin->CreateIHCompositeResourceFile(
        nullptr, nullptr, "", 0, folder.Library(), &hostWindow,
        reinterpret_cast<void *>(&PlaylistEditorFixtures::LoadTimedRow), 2));
    auto *list = qobject_cast<Lumo::HPlayingListResourceFile *>(made.get());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(seenWindow, &hostWindow);
    ASSERT_EQ(list->data.fileItems.size(), 1);
    EXPECT_EQ(list->data.fileItems[0].file, folder.PathOf("poster"));
    // Taken over from the picked poster, which was written as 1280 by 720.
    EXPECT_EQ(list->data.resolutionWidth, 1280);
    EXPECT_EQ(list->name, "CompositeResources2");
}

TEST_F(QueuemodTest, LoadsAListWithItsEntriesAndThisPluginAsItsPath)
{
    auto record = SavedList(*plugin);
    const QSharedPointer<Lumo::IHResourceFile> back = plugin->LoadIHResourceFile(record->fileDes);
    ASSERT_FALSE(back.isNull());
    auto *list = qobject_cast<Lumo::HPlayingListResourceFile *>(back.data());
    ASSERT_NE(list, nullptr);
    // SavedList sets no pluginPath, so this value has to come from the loading plug-in.
    EXPECT_EQ(list->pluginPath, plugin->modulePath);
    ASSERT_EQ(list->data.fileItems.size(), 2);
    EXPECT_EQ(list->data.fileItems[1].file, "/media/second.lmpr");
    // A missing file gives a null pointer, not an empty record.
    EXPECT_TRUE(plugin->LoadIHResourceFile(TestEnvironment::TempRoot() + "/none.lmpr").isNull());
}

TEST_F(QueuemodTest, MakesThePlaylistsRowCardTreeRowAndAreaUnit)
{
    std::unique_ptr<IHAreaPlayState> playState(plugin->CreateIHAreaPlayState(nullptr));
    ASSERT_NE(playState, nullptr);
    // The class is compared by name because the test includes just the interface that the factory
    // returns.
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
    // The byte array behind constData() is a temporary that lives until the end of this statement,
    // so the pointer is good during the call and no longer.
    std::unique_ptr<Lumo::IHD3DAreaUnit> unit(
        plugin->CreateIHD3DAreaUnit(7, record->fileDes.toLocal8Bit().constData()));
    ASSERT_NE(unit, nullptr);
    EXPECT_STREQ(unit->metaObject()->className(), "Lumo::HD3DPlayingListAreaUnit");
}
