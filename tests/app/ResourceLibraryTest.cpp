// The main window's resource library: its plug-in table, resource rows and trees,
// editing a resource, a file dropped by another party, and the hover popup.
#include "ResourceLibrary.h"

#include "HD3DProject.h"
#include "HDropFileCmd.h"
#include "HLogger.h"
#include "HShowResInfoDialogBase.h"
#include "MainWindow.h"
#include "MainWindowDoubles.h"
#include "ResourceLibraryFixture.h"
#include "ModalDialogs.h"
#include "TestEnvironment.h"

#include "plugin/HPluginRegistry.h"
#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"
#include "TestPatience.h"

#include <QCursor>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

namespace {

// Gives the texts of column 1, the name column, depth first: a folder comes before its own
// entries, as in "Lobby", "sunrise.png", "sunset.png". An empty tree gives an empty list.
QStringList EntryNames(QTreeWidget *tree)
{
    QStringList names;
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        names << (*it)->text(1);
    return names;
}

} // namespace

// Compares the whole filter list, so an extra pattern, a missing one or another order fails.
TEST_F(ResourceLibraryTest, TheImagePluginAloneGivesExactlyItsPatterns)
{
    const QString folder = PluginFolder({{FixtureAlpha, "FixtureAlpha.so"}});
    auto window = MakeWindow(folder);
    // The key is built from the canonical path, so that a link somewhere in the temporary folder's
    // path cannot make the two sides differ.
    EXPECT_EQ(window->Members().pluginMap.Keys(),
              QStringList{Lumo::HPluginRegistry::PluginKey(QFileInfo(folder + "FixtureAlpha.so").canonicalFilePath())});
    EXPECT_EQ(library->CollectPluginFileFilters(), QStringList({"*.png", "*.jpeg", "*.jpg", "*.gif", "*.bmp"}));
}

// Looks plug-ins up by path and then for a resource. A resource whose stored path is not in the
// table is still matched by its plug-in type, so a show made on another machine finds its plug-in.
TEST_F(ResourceLibraryTest, APluginIsFoundByItsExactKeyOnly)
{
    const QString folder = PluginFolder({{Picturemod, "Picturemod.so"}});
    auto window = MakeWindow(folder);
    const QString key = window->Members().pluginMap.Keys().first();
    EXPECT_NE(library->PluginByPath(key.toLower()), nullptr); // the key form ignores letter case
    EXPECT_EQ(library->PluginByPath(folder + "Other.so"), nullptr);
    Lumo::IHResourceFile moved;
    moved.pluginPath = "/elsewhere/plugins/Picturemod.so";
    moved.pluginType = "image";
    // The path under /elsewhere is not in the table, so the type "image" decides. With "video"
    // below, the equal file name Picturemod.so is not enough and the answer is null.
    EXPECT_EQ(library->FindPluginForResource(&moved), library->PluginByPath(key));
    moved.pluginType = "video";
    EXPECT_EQ(library->FindPluginForResource(&moved), nullptr);
    EXPECT_EQ(library->FindPluginForResource(nullptr), nullptr);
}

TEST_F(ResourceLibraryTest, AMediaFileBecomesAResourceFileOfThePluginThatListsItsSuffix)
{
    const QString folder = PluginFolder({{Picturemod, "Picturemod.so"}});
    auto window = MakeWindow(folder);
    // The upper-case suffix checks that "*.png" is matched without regard to letter case. The call
    // answers with the path of the record file it wrote, not of the picture.
    const QString made = library->CreateResourceFileFromPath(WritePicture("photo.PNG"));
    ASSERT_FALSE(made.isEmpty());
    const Lumo::IHResourceFile record = Stored(made);
    EXPECT_EQ(record.pluginPath, window->Members().pluginMap.Keys().first());
    EXPECT_EQ(record.pluginType, "image");
    // The record names its own file, not the media file it was made from.
    EXPECT_EQ(record.fileDes, made);
}

TEST_F(ResourceLibraryTest, FilesNoPluginTakesMakeNoResourceFile)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    IStagelinkPlugin *images = window->Members().pluginMap.Plugins().first();
    // Listed before the attempts, so that a record file left behind by a refused one shows up in
    // the comparison at the end.
    const QStringList before = QDir(images->resourceDir).entryList(QDir::Files);
    // Four ways to be refused: no suffix at all, a suffix no plug-in lists, a listed suffix on a
    // file that does not exist, and an empty path.
    for (const QString &file : {WriteText("photo"), WriteText("notes.txt"), MediaFolder() + "missing.png", QString()}) {
        SCOPED_TRACE(file.toStdString());
        EXPECT_EQ(library->CreateResourceFileFromPath(file), "");
    }
    EXPECT_EQ(QDir(images->resourceDir).entryList(QDir::Files), before);
}

// Plug-ins are asked in key order, and the first one that really makes a record wins; listing the
// suffix is not enough.
TEST_F(ResourceLibraryTest, OfTwoPluginsListingASuffixTheFirstByKeyMakesIt)
{
    struct Case {
        const char *name;
        // Each pair is the plug-in to copy and the file name it gets in the folder, so one plug-in
        // can be there twice under two keys.
        QList<QPair<QString, QString>> copies;
        QString maker;
    };
    // Both rows list Picturemod.so first although the other name sorts before it, so the order of
    // copying cannot explain the result. In the second row FixtureAlpha.so comes first by key and
    // lists "*.png", but makes no record, and the turn passes to Picturemod.so.
    const Case cases[] = {
        {"both make records", {{Picturemod, "Picturemod.so"}, {Picturemod, "APicture.so"}}, "APicture.so"},
        {"the first makes none", {{Picturemod, "Picturemod.so"}, {FixtureAlpha, "FixtureAlpha.so"}}, "Picturemod.so"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = PluginFolder(c.copies);
        auto window = MakeWindow(folder);
        // With only one plug-in loaded the second row would pass without testing anything.
        ASSERT_EQ(window->Members().pluginMap.Keys().size(), 2);
        const QString made = library->CreateResourceFileFromPath(WritePicture("twice.png"));
        ASSERT_FALSE(made.isEmpty());
        EXPECT_EQ(Stored(made).pluginPath,
                  Lumo::HPluginRegistry::PluginKey(QFileInfo(folder + c.maker).canonicalFilePath()));
    }
}

// Three drops through the same slot with three outcomes: an existing file that no plug-in takes is
// logged, a missing file is passed over without a word, and a picture becomes one engine command.
TEST_F(ResourceLibraryTest, AFileDroppedByAnotherPartyBecomesAnAreaOrIsLogged)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    const QString refused = WriteText("dropped.txt");
    window->HandleDroppedFile(Lumo::HDropFileCmd(Lumo::HQPoint(30, 40), refused));
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_TRUE(TestEnvironment::ModuleLog("app_tests").contains("Unkown file [" + refused + "]"));

    // The suffix is one the plug-in lists, so only the missing file can be the cause. Its name is
    // used nowhere else in this test, which lets the log be searched for it.
    window->HandleDroppedFile(Lumo::HDropFileCmd(Lumo::HQPoint(30, 40), MediaFolder() + "gone.png"));
    EXPECT_TRUE(Sent().isEmpty());
    EXPECT_FALSE(TestEnvironment::ModuleLog("app_tests").contains("gone.png"));

    window->HandleDroppedFile(Lumo::HDropFileCmd(Lumo::HQPoint(30, 40), WritePicture("dropped.png")));
    // Must stop the test on failure, since the next line reads the first command.
    ASSERT_EQ(Sent().size(), 1);
    // The command reads SendCommand(2,<record file>,30,40), so splitting at commas gives
    // "SendCommand(2", the path, "30" and "40)". A comma in the path would break the count of
    // four.
    const QStringList fields = Sent().first().split(',');
    ASSERT_EQ(fields.size(), 4);
    EXPECT_EQ(fields[0], "SendCommand(2");
    EXPECT_EQ(Stored(fields[1]).name, "dropped.png");
    EXPECT_EQ(fields[2] + "," + fields[3], "30,40)");
}

// Builds a row from a stored record and checks what the tree item carries. The duration is taken
// over for videos only, and a negative one is shown as 0.
TEST_F(ResourceLibraryTest, ARowCarriesItsRecordAndAVideosDurationIsNeverNegative)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    const QString made = library->CreateResourceFileFromPath(WritePicture("clip.png"));
    Lumo::IHResourceFile stored = Stored(made);
    QTreeWidget tree;
    struct Case {
        const char *resourceType;
        qint64 duration;
        int shown;
    };
    // A video of -5 gives 0 and one of 4000 gives 4000, while an image gives 0 even though its
    // record says 4000.
    for (const Case &c : {Case{"video", -5, 0}, Case{"video", 4000, 4000}, Case{"image", 4000, 0}}) {
        SCOPED_TRACE(c.resourceType + std::to_string(c.duration));
        stored.resourceType = c.resourceType;
        stored.data.duration = c.duration;
        // The row is made from the file, not from `stored`, so each change has to be saved before
        // CreateResourceRow reads it.
        ASSERT_TRUE(stored.Save(made));
        auto *item = new Lumo::HTreeWidgetItem(nullptr);
        // The tree takes the item over here and deletes it with itself, so the test must not.
        tree.addTopLevelItem(item);
        const QSharedPointer<Lumo::IHTreeListResourceView> view = library->CreateResourceRow(&tree, item, made);
        ASSERT_TRUE(view);
        EXPECT_EQ(item->duration(), c.shown);
        ASSERT_TRUE(RecordOf(item));
        EXPECT_EQ(RecordOf(item)->id, stored.id);
        EXPECT_EQ(item->text(1), "clip.png");
        EXPECT_EQ(item->text(2), "64*36");
    }
    // Loading works without a row too. A file with the record suffix but other content gives a
    // null pointer, not an empty record.
    EXPECT_EQ(library->LoadResourceRecord(made)->id, stored.id);
    EXPECT_FALSE(library->LoadResourceRecord(WriteText("other.lmpr")));
}

// The row views get the window's sizes in order: the card, the thumbnail area,
// the third size. The image row makes a missing thumbnail at the second.
TEST_F(ResourceLibraryTest, AnImageRowMakesAMissingThumbnailAtTheThumbnailAreasSize)
{
    // The picture is 640 by 360 and the expected thumbnail 196 by 136, a different shape, so the
    // file gets the area's full size whatever the picture's proportions are.
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    const QString made = library->CreateResourceFileFromPath(WritePicture("wide.png", QSize(640, 360)));
    const QString thumbnail = Stored(made).data.thumbnail;
    // Making the resource has already stored a thumbnail; it is removed so that the row has to
    // make one.
    QFile::remove(thumbnail);
    QTreeWidget tree;
    auto *item = new Lumo::HTreeWidgetItem(nullptr);
    tree.addTopLevelItem(item);
    ASSERT_TRUE(library->CreateResourceRow(&tree, item, made));
    // A file that cannot be read gives an image of size 0 by 0, so this also proves that the
    // thumbnail was written again.
    EXPECT_EQ(QImage(thumbnail).size(), QSize(196, 136));
}

TEST_F(ResourceLibraryTest, AResourceFileWithoutItsPluginGetsNoRow)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    const QString made = library->CreateResourceFileFromPath(WritePicture("orphan.png"));
    Lumo::IHResourceFile stored = Stored(made);
    // Path and type both have to miss. With the path alone changed, the type "image" would still
    // find the loaded plug-in.
    stored.pluginPath = "/elsewhere/Moviemod.so";
    stored.pluginType = "video";
    ASSERT_TRUE(stored.Save(made));
    QTreeWidget tree;
    auto *item = new Lumo::HTreeWidgetItem(nullptr);
    tree.addTopLevelItem(item);
    EXPECT_FALSE(library->CreateResourceRow(&tree, item, made));
    // The refused item is left without user data, so later code cannot take it for a resource row.
    EXPECT_FALSE(item->userData().isValid());
}

// Follows the local page through three refills, each started by nothing but a change of the search
// text.
TEST_F(ResourceLibraryTest, TypingASearchTextRebuildsTheLocalTreeFromTheProjectFile)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    // The project holds the folder Lobby with sunrise.png inside, and sunset.png beside it at the
    // top level.
    auto *folder = new Lumo::HResourceFolder("Lobby", "4711");
    folder->addItem(new Lumo::HResourceFile(library->CreateResourceFileFromPath(WritePicture("sunrise.png"))));
    OpenProjectWith(*window, {folder, new Lumo::HResourceFile(library->CreateResourceFileFromPath(WritePicture("sunset.png")))});
    ResourcePage &local = window->Members().resourcePages[ResourcePage::Local];
    // Opening the project leaves the tree empty, so the rows below can only come from the search
    // text.
    EXPECT_EQ(local.tree->topLevelItemCount(), 0);

    // "rise" is in sunrise.png but not in sunset.png. The folder stays in the tree as the parent
    // of the match.
    local.lineEdit->setText("rise");
    EXPECT_EQ(EntryNames(local.tree), QStringList({"Lobby", "sunrise.png"}));
    // After the refill, page and project share one resource manager, so an edit through either is
    // seen by both.
    EXPECT_EQ(window->Members().localLibrary, window->Members().workingProject->resourceManager);
    // Clearing the field is a change of text as well, and an empty text lets every entry through.
    local.lineEdit->clear();
    EXPECT_EQ(EntryNames(local.tree), QStringList({"Lobby", "sunrise.png", "sunset.png"}));
    // Without a project file the refill keeps what the failed load left: nothing is lost.
    window->Members().projectInfo.projectFile = TestEnvironment::TempRoot() + "/missing.lmpp";
    // "sun" is in both picture names, so the filter itself removes nothing here and a lost row
    // could only come from the failed load.
    local.lineEdit->setText("sun");
    EXPECT_EQ(EntryNames(local.tree), QStringList({"Lobby", "sunrise.png", "sunset.png"}));
}

// The engine is asked first, with command 5. As no area shows the resource, the plug-in's own
// dialog opens, and only its acceptance refreshes the row, marks the project as modified and sends
// command 4.
TEST_F(ResourceLibraryTest, EditingAResourceNoAreaShowsGoesThroughItsPlugin)
{
    struct Case {
        const char *name;
        bool accept;
        QStringList sent; // after the edit command
    };
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    const QString made = library->CreateResourceFileFromPath(WritePicture("edited.png", QSize(80, 40)));
    OpenProjectWith(*window, {new Lumo::HResourceFile(made)});
    window->RefreshLocalResListSlot();
    QTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem *entry = tree->topLevelItem(0);
    // Holding the shared pointer keeps the record alive while the slot works with the bare
    // pointer.
    const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(entry);
    const QString id = record->id;
    const Case cases[] = {
        {"cancelled", false, {}},
        {"accepted", true, {QString("SendCommand(4,%1,%2,\"\")").arg(id, made)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Both rows use the same window and entry, so the calls, the modified flag and the row's
        // text are set back before each edit.
        doubles.calls.clear();
        window->Members().projectModified = false;
        // A text no refresh would write: it must survive a cancelled edit and give way to "80*40",
        // the picture's size, after an accepted one.
        entry->setText(2, "stale");
        // Has to exist before the slot is called, because the modal dialog holds the call until
        // something answers it.
        ModalDialogs::Closer dialogs([&c](QDialog *dialog) {
            if (c.accept)
                dialog->findChild<QPushButton *>("pushButtonOk")->click();
            else
                dialog->reject();
        });
        library->EditResourceSlot(record.data());
        EXPECT_EQ(dialogs.Seen(), QStringList{"HImageSettingDialog"});
        // Command 5 goes out in both rows, since the engine is asked before it is known how the
        // edit ends.
        EXPECT_EQ(Sent(), QStringList{QString("SendCommand(5,%1)").arg(id)} + c.sent);
        EXPECT_EQ(entry->text(2), c.accept ? "80*40" : "stale");
        EXPECT_EQ(window->Members().projectModified, c.accept);
    }
}

// The area's edit has saved the file: accepted (1), or done without a reload
// of the area (-1, as a web page's host that goes on showing its page).
TEST_F(ResourceLibraryTest, AnEditTheEngineRanReloadsTheRecordFromItsFile)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    for (const int answer : {1, -1}) {
        SCOPED_TRACE(answer);
        const QString made = library->CreateResourceFileFromPath(WritePicture("shown.png"));
        // Loaded before the file is changed, so the record in memory still has the old name and
        // only a reload can bring the new one.
        const QSharedPointer<Lumo::IHResourceFile> record = library->LoadResourceRecord(made);
        Lumo::IHResourceFile stored = Stored(made);
        stored.name = "renamed by the area";
        ASSERT_TRUE(stored.Save(made));
        doubles.calls.clear();
        // Stands for the engine's answer to the edit command: 1 for accepted, -1 for done without
        // a reload of the area.
        doubles.commandAnswer = answer;
        ModalDialogs::Closer dialogs;
        library->EditResourceSlot(record.data());
        // The engine did the edit, so the plug-in's dialog must not open as well.
        EXPECT_TRUE(dialogs.Seen().isEmpty());
        EXPECT_EQ(record->name, "renamed by the area");
        QStringList sent{QString("SendCommand(5,%1)").arg(record->id)};
        // With 1 the list is command 5 and then command 4; with -1 it is command 5 alone, though
        // the record is reloaded in both cases.
        if (answer == 1)
            sent << QString("SendCommand(4,%1,%2,\"\")").arg(record->id, made);
        EXPECT_EQ(Sent(), sent) << "only an accepted edit refreshes the resource's areas";
    }
}

// The id decides which local entry is renewed, but the refresh command goes to the engine for any
// id, also one the tree does not hold.
TEST_F(ResourceLibraryTest, EngineEventFourUpdatesOnlyTheLocalEntryOfThatResource)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    const QString made = library->CreateResourceFileFromPath(WritePicture("named.png"));
    OpenProjectWith(*window, {new Lumo::HResourceFile(made)});
    window->RefreshLocalResListSlot();
    QTreeWidgetItem *entry = window->Members().resourcePages[ResourcePage::Local].tree->topLevelItem(0);
    ASSERT_TRUE(entry);
    Lumo::IHResourceFile stored = Stored(made);
    // Only the file gets the new name, so the entry can show it only by reading the file again.
    stored.name = "Renamed";
    ASSERT_TRUE(stored.Save(made));

    window->RefreshResourceSlot("another-id", "another.lmpr");
    EXPECT_EQ(entry->text(1), "named.png");
    window->RefreshResourceSlot(stored.id, made);
    EXPECT_EQ(entry->text(1), "Renamed");
    // The record behind the row has to follow the text, as later edits start from it.
    EXPECT_EQ(RecordOf(entry)->name, "Renamed");
    // Two calls, two commands in the same order, the first for an id without a local entry.
    EXPECT_EQ(Sent(), QStringList({"SendCommand(4,another-id,another.lmpr,\"\")",
                                   QString("SendCommand(4,%1,%2,\"\")").arg(stored.id, made)}));
}

// Runs with a shown window, because the popup depends on where the pointer really is.
TEST_F(ResourceLibraryTest, TheHoverPopupShowsAResourceButNeverAFolder)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    auto *folder = new Lumo::HResourceFolder("Lobby", "4711");
    OpenProjectWith(*window, {folder, new Lumo::HResourceFile(library->CreateResourceFileFromPath(WritePicture("hovered.png")))});
    window->RefreshLocalResListSlot();
    window->resize(1400, 900);
    window->show();
    // Item rectangles and global positions are of use only once the window is on the screen, so
    // this comes before the pointer is placed.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestPatience::EffectMs));
    QTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    QTreeWidgetItem *folderEntry = tree->topLevelItem(0);
    QTreeWidgetItem *resourceEntry = tree->topLevelItem(1);
    // The pointer rests on the resource during the folder's call too, so the popup stays hidden
    // there because of the entry and not because of the pointer.
    QCursor::setPos(tree->viewport()->mapToGlobal(tree->visualItemRect(resourceEntry).center()));
    HShowResInfoDialogBase *popup = window->Members().resourceInfoPopup;

    // A folder's item carries a string as user data where a resource's carries its record; the
    // slot logs the type and shows nothing.
    window->LocalResItemInfoSlot(QPoint(), folderEntry, true);
    EXPECT_TRUE(TestEnvironment::ModuleLog("app_tests").contains("HTreeWidgetItem userData type error[QString]"));
    EXPECT_TRUE(popup->isHidden());

    window->LocalResItemInfoSlot(QPoint(), resourceEntry, true);
    // The popup need not be there when the slot returns, so its appearance is waited for.
    ASSERT_TRUE(QTest::qWaitFor([popup] { return popup->isVisible(); }, TestPatience::EffectMs));
    // Only the beginning is compared, which leaves the label free to show the name with or without
    // its suffix.
    EXPECT_TRUE(popup->findChild<QLabel *>("labelName")->text().startsWith("hovered"));

    // Asked to hide while the pointer is elsewhere: it closes.
    QCursor::setPos(popup->frameGeometry().bottomRight() + QPoint(50, 50));
    window->LocalResItemInfoSlot(QPoint(), resourceEntry, false);
    EXPECT_TRUE(popup->isHidden());
}
