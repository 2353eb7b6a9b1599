// The resource trees' menus, the ways resources are added, and duplication.
#include "ResourceLibraryFixture.h"

#include "HBaseCmdType.h"
#include "HConfigHelper.h"
#include "HD3DProject.h"
#include "HResourceDuplicate.h"
#include "HResourceFile.h"
#include "HTools.h"
#include "MainWindow.h"
#include "ModalDialogs.h"
#include "PopupMenuAnswer.h"
#include "QtPrinters.h"
#include "ResourceLibrary.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include "resources/HImageResourceFile.h"
#include "resources/HVideoResourceFile.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QAction>
#include <QComboBox>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

namespace {

// Drives the local resource tree with real mouse events and answered menus, then compares what the
// tree shows with the saved project outline and the record files on disk. The fixture opens a
// window; Open fills its tree, and RightPress raises an entry's menu and returns what it offered.
// Imports run on after the slot that starts them, so those tests wait before they look. A refill
// may replace the tree's items, so entries are fetched again after one. The plain tests at the end
// call the file filter and duplication helpers without a window.
class MenusTest : public ResourceLibraryTest
{
protected:
    void SetUp() override
    {
        ResourceLibraryTest::SetUp();
        window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}, {Lettermod, "Lettermod.so"}}));
        // A settings file of the tests' own, set before a test acts, so that the folder test can
        // read back from it what the import remembered.
        window->Members().configIniPath = TestEnvironment::TempRoot() + "/configer/menus-config.ini";
        window->resize(1400, 900);
        window->show();
        // Presses are aimed at the rows' places on screen, so the window must be up first. A fatal
        // failure in SetUp also keeps the test body from running.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestPatience::EffectMs));
        local = window->Members().resourcePages[ResourcePage::Local].tree;
    }

    // Makes the given entries the project's content and refills the tree from it. Expanding comes
    // last, because a row in a closed folder has no rectangle to press on. Item pointers taken
    // before this call must not be used after it.
    void Open(const QList<Lumo::HResourceItem *> &entries)
    {
        OpenProjectWith(*window, entries);
        window->RefreshLocalResListSlot();
        local->expandAll();
    }

    // A right press on the entry (on empty space below the entries when null) with the menu answered.
    QString RightPress(QTreeWidgetItem *entry, const QString &choice = QString())
    {
        // Both points are in viewport coordinates, which is why the events go to the viewport and
        // not to the tree. The empty spot lies 5 pixels above the bottom edge, so it works as long
        // as the entries do not fill the tree's height.
        const QPoint at = entry ? local->visualItemRect(entry).center()
                                : QPoint(20, local->viewport()->height() - 5);
        // Set up before the press, since the menu may open and be answered inside the mouse event
        // itself.
        MenuAnswer answer(choice);
        QTest::mousePress(local->viewport(), Qt::RightButton, {}, at);
        QTest::mouseRelease(local->viewport(), Qt::RightButton, {}, at);
        return answer.offered;
    }

    // As a member of the derived fixture it is destroyed before the members of the base fixture,
    // such as the library and the doubles.
    std::unique_ptr<MainWindow> window;
    QTreeWidget *local = nullptr;
};

} // namespace

TEST_F(MenusTest, TheLocalItemMenuOffersWhatFitsTheEntryUnderThePress)
{
    const QString plain = library->CreateResourceFileFromPath(WritePicture("plain.png"));
    const QString optimised = library->CreateResourceFileFromPath(WritePicture("optimised.png"));
    // Gives this record a path to an optimised copy. The test writes no copy.png, so what changes
    // the menu is the path in the record.
    Lumo::HImageResourceFile withCopy;
    ASSERT_TRUE(withCopy.Load(optimised));
    withCopy.data.optimizePath = MediaFolder() + "copy.png";
    ASSERT_TRUE(withCopy.Save(optimised));
    // Starts as a picture record and has its plug-in type changed in the same file. It stands for
    // a resource with no Image Optimization in its menu.
    Lumo::IHResourceFile other = Stored(library->CreateResourceFileFromPath(WritePicture("other.png")));
    other.pluginType = "text-like";
    ASSERT_TRUE(other.Save(other.fileDes));
    // The order matters: the cases below pick their entries by top-level index, 0 for the folder
    // up to 3 for the other resource.
    Open({new Lumo::HResourceFolder("Lobby", "8"), new Lumo::HResourceFile(plain), new Lumo::HResourceFile(optimised),
          new Lumo::HResourceFile(other.fileDes)});
    ASSERT_EQ(local->topLevelItemCount(), 4);

    struct Case {
        const char *hit;
        QTreeWidgetItem *entry;
        // The whole menu in order, so an action that is added, missing, moved or in another state
        // fails the comparison.
        QString offered;
    };
    const Case cases[] = {
        {"no entry", nullptr, "(Setting), Add New Folder, (Duplicate), (Rename), (Delete), (Attribution)"},
        {"folder", local->topLevelItem(0), "(Setting), Insert New Folder, (Duplicate), Rename, Delete, (Attribution)"},
        {"image", local->topLevelItem(1),
         "Setting, Insert New Folder, Duplicate, Rename, Delete, Image Optimization, Attribution"},
        {"optimised image", local->topLevelItem(2),
         "Setting, Insert New Folder, Duplicate, Rename, Delete, [x]Cancel Optimization, Attribution"},
        {"other resource", local->topLevelItem(3), "Setting, Insert New Folder, Duplicate, Rename, Delete, Attribution"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hit);
        EXPECT_EQ(RightPress(c.entry), c.offered);
    }
}

// A camera's folder: every picture whatever the letter case of its suffix, a
// sub-folder not entered, and the files no content shows said in one notice.
TEST_F(MenusTest, ImportingAFolderTakesItsMediaFilesWhateverTheirLetterCase)
{
    Open({});
    const QString holiday = MediaFolder() + "Holiday";
    QDir().mkpath(holiday + "/sub");
    // The format is passed to save by hand below. The test for "PNG" minds letter case, so
    // sub/c.png gets JPEG content, which does not matter as the sub-folder is not entered.
    for (const QString name : {"IMG_0001.JPG", "IMG_0002.JPEG", "SCAN.PNG", "img_0003.jpg", "sub/c.png"}) {
        QImage picture(16, 9, QImage::Format_RGB32);
        picture.fill(Qt::red);
        ASSERT_TRUE(picture.save(holiday + "/" + name, name.contains("PNG") ? "PNG" : "JPEG"));
    }
    for (const QString name : {"notes.txt", "voice.MP3"}) {
        QFile other(holiday + "/" + name);
        ASSERT_TRUE(other.open(QIODevice::WriteOnly));
        // Both files hold the same text, so the two different reasons in the notice can come only
        // from their suffixes.
        other.write("not a picture");
    }
    chosenFolder = holiday;
    library->AddResourceFolderExSlot();
    // The import goes on after the slot returns. A fatal failure inside the waiting helper leaves
    // only the helper, so the wrapper is needed to end the test as well.
    ASSERT_NO_FATAL_FAILURE(WaitForImport());
    // The order ignores letter case: img_0003.jpg stands before SCAN.PNG, while a plain character
    // order would put every capital first. The missing c.png shows that sub was not entered.
    EXPECT_EQ(SavedOutline(*window), "Holiday[IMG_0001.JPG IMG_0002.JPEG img_0003.jpg SCAN.PNG]");
    // Read through a new helper on the settings file, so the value must have been stored there. It
    // is the chosen folder itself, not its parent.
    EXPECT_EQ(Lumo::HConfigHelper(window->Members().configIniPath).Get("GlobalInfo", "lastOpenResourceFolderPath").toString(),
              holiday);
    EXPECT_EQ(RefusedNotice(), (QStringList{holiday + "/notes.txt (the program shows no files of this kind)",
                                            holiday + "/voice.MP3 (it holds sound only, and the program shows no "
                                                      "sound alone)"}));

    // A drop takes upper-case suffixes alike, and says what it passes over.
    QTreeWidgetItem *folder = local->topLevelItem(0);
    const QString dropped = MediaFolder() + "b.JPG";
    const QString chosen = MediaFolder() + "c.JPG";
    ASSERT_TRUE(QFile::copy(holiday + "/IMG_0001.JPG", dropped));
    ASSERT_TRUE(QFile::copy(holiday + "/IMG_0001.JPG", chosen));
    // Three paths, three outcomes: b.JPG is added, voice.MP3 is named in the notice, and gone.png,
    // which does not exist, appears in neither the outline nor the notice.
    window->DragResourceFolderExSlot(folder, {dropped, holiday + "/voice.MP3", MediaFolder() + "gone.png"});
    ASSERT_NO_FATAL_FAILURE(WaitForImport());
    EXPECT_EQ(SavedOutline(*window), "Holiday[IMG_0001.JPG IMG_0002.JPEG img_0003.jpg SCAN.PNG b.JPG]");
    // A single line: the refusals of the folder import before it are not carried over.
    EXPECT_EQ(RefusedNotice(), QStringList{holiday + "/voice.MP3 (it holds sound only, and the program shows no "
                                                     "sound alone)"});
    chosenFiles = QStringList{chosen};
    library->AddResourceFileExSlot(folder);
    ASSERT_NO_FATAL_FAILURE(WaitForImport());
    // Files added later go to the end in the order they came; the folder is not sorted again.
    EXPECT_EQ(SavedOutline(*window), "Holiday[IMG_0001.JPG IMG_0002.JPEG img_0003.jpg SCAN.PNG b.JPG c.JPG]");
    // The next dialog starts where the last file was picked.
    chosenFiles.clear();
    library->AddResourceFileExSlot(folder);
    // MediaFolder() ends in a slash, which cleanPath removes to match the folder the dialog was
    // given.
    EXPECT_EQ(askedStartFolder, QDir::cleanPath(MediaFolder()));
}

// A refill of the tree that waits while files are imported comes after the
// import, once: the files go whole into the folder chosen.
TEST_F(MenusTest, ATreeRefillWaitingDuringAnImportComesAfterIt)
{
    Open({new Lumo::HResourceFolder("Lobby", "5")});
    QTreeWidgetItem *lobby = local->topLevelItem(0);
    int refills = 0;
    // Asked for once the first file is in, between two steps of the import.
    QTimer ask;
    // A timer of 0 ms fires on each turn of the event loop, so it gets in between two steps of the
    // import. It waits until the folder has its first child.
    QObject::connect(&ask, &QTimer::timeout, window.get(), [&] {
        if (!library->IsImporting() || lobby->childCount() == 0)
            return;
        // Stopped before the refill is asked for, so the request is made once and the lambda does
        // not touch lobby again after a refill may have deleted it.
        ask.stop();
        window->RefreshLocalResListSlot();
        ++refills;
    });
    ask.start(0);
    library->AddResourceFiles({WritePicture("a.png"), WritePicture("b.png")}, lobby);
    ASSERT_NO_FATAL_FAILURE(WaitForImport());
    // Counts requests, not refills done. With 0 the request would have missed the import, and the
    // checks below would prove nothing about waiting.
    EXPECT_EQ(refills, 1);
    EXPECT_EQ(SavedOutline(*window), "Lobby[a.png b.png]");
    // Fetched from the tree again, as the refill may have replaced the item lobby points to.
    ASSERT_EQ(local->topLevelItemCount(), 1);
    EXPECT_EQ(local->topLevelItem(0)->childCount(), 2);
}

TEST_F(MenusTest, ATextFromTheAddButtonGoesBesideTheCurrentEntry)
{
    auto *folder = new Lumo::HResourceFolder("Lobby", "4");
    folder->addItem(new Lumo::HResourceFile(library->CreateResourceFileFromPath(WritePicture("inside.png"))));
    Open({folder});
    // The current entry is a resource inside a folder, so "beside" means in Lobby, not at the top
    // level.
    local->setCurrentItem(local->topLevelItem(0)->child(0));

    // Cancelled: nothing changes.
    window->Members().projectModified = false;
    {
        // Both helpers must exist before the click, which does not return until menu and dialog
        // are done. The block ends them before the next pair is made.
        ModalDialogs::Closer dialogs;
        MenuAnswer answer("Add Tool/Text");
        window->Members().resourcePages[ResourcePage::Local].addButton->click();
        EXPECT_EQ(dialogs.Seen(), QStringList{"HEditTextDialog"});
    }
    EXPECT_EQ(SavedOutline(*window), "Lobby[inside.png]");
    EXPECT_FALSE(window->Members().projectModified);

    {
        ModalDialogs::Closer dialogs([](QDialog *dialog) { dialog->accept(); });
        MenuAnswer answer("Add Tool/Text");
        window->Members().resourcePages[ResourcePage::Local].addButton->click();
    }
    const QString outline = SavedOutline(*window);
    // The new text's own name is left open. The blank after inside.png is enough to show that a
    // second entry follows it in the same folder.
    EXPECT_TRUE(outline.startsWith("Lobby[inside.png ")) << outline.toStdString();
    EXPECT_EQ(local->topLevelItem(0)->childCount(), 2);
    EXPECT_TRUE(window->Members().projectModified);

    // From the menu bar: at the top level.
    QAction text("Text");
    {
        ModalDialogs::Closer dialogs([](QDialog *dialog) { dialog->accept(); });
        window->OpenAddResourcesSlot(&text);
    }
    // Lobby and the new text. The text stays out of Lobby although the current entry was last set
    // inside it.
    EXPECT_EQ(local->topLevelItemCount(), 2);
}

TEST_F(MenusTest, DuplicateMakesAnIndependentResourceBesideTheSource)
{
    const QString source = library->CreateResourceFileFromPath(WritePicture("beach.jpg"));
    Open({new Lumo::HResourceFile(source)});
    // A copy read from disk before the duplication, so the later comparisons do not depend on a
    // record that the duplication might change.
    const Lumo::IHResourceFile original = Stored(source);
    RightPress(local->topLevelItem(0), "Duplicate");
    ASSERT_EQ(local->topLevelItemCount(), 2);
    const QSharedPointer<Lumo::IHResourceFile> copy = RecordOf(local->topLevelItem(1));
    EXPECT_NE(copy->id, original.id);
    EXPECT_EQ(copy->name, "beach_copy.jpg");
    EXPECT_EQ(QFileInfo(copy->fileDes).fileName(), copy->id + ".lmpr");
    EXPECT_EQ(QFileInfo(copy->fileDes).path(), QFileInfo(source).path());
    const Lumo::IHResourceFile stored = Stored(copy->fileDes);
    EXPECT_EQ(stored.data.file, original.data.file); // the picture stays shared
    // The picture is shared but the thumbnail is not: it is a file named after the copy's new id.
    EXPECT_EQ(QFileInfo(stored.data.thumbnail).baseName(), copy->id);
    EXPECT_EQ(SavedOutline(*window), "beach.jpg beach_copy.jpg");

    // A record file without its id in its name would be written over: nothing is duplicated.
    const QString renamed = QFileInfo(source).path() + "/renamed.lmpr";
    // The record keeps its id and now names renamed.lmpr as its own file, so the file name is the
    // one thing that stops the duplication.
    Lumo::IHResourceFile moved = Stored(source);
    moved.fileDes = renamed;
    ASSERT_TRUE(moved.Save(renamed));
    Open({new Lumo::HResourceFile(renamed)});
    // The raw bytes, read before the press, so that even a rewrite with equal fields but another
    // layout would be noticed.
    const QByteArray before = [&] { QFile f(renamed); f.open(QIODevice::ReadOnly); return f.readAll(); }();
    RightPress(local->topLevelItem(0), "Duplicate");
    EXPECT_EQ(local->topLevelItemCount(), 1);
    QFile after(renamed);
    ASSERT_TRUE(after.open(QIODevice::ReadOnly));
    EXPECT_EQ(after.readAll(), before);
}

namespace {

// The path of the picture an entry's thumbnail cell shows; "" without one.
QString ShownThumbnail(QTreeWidget *tree, QTreeWidgetItem *entry)
{
    const QWidget *cell = tree->itemWidget(entry, 0);
    for (const QLabel *label : cell ? cell->findChildren<QLabel *>() : QList<QLabel *>()) {
        // The path is kept as a dynamic property on the label. Other labels in the cell lack it
        // and are passed over.
        if (label->property("thumbnail").isValid())
            return label->property("thumbnail").toString();
    }
    return QString();
}

// What an edit may save: a name, a size and a thumbnail of its own.
void SaveEdit(const QString &lmprPath, const QString &thumbnail)
{
    Lumo::HImageResourceFile record;
    ASSERT_TRUE(record.Load(lmprPath));
    record.name = "Lobby sign";
    record.data.resolutionWidth = 640;
    record.data.resolutionHeight = 360;
    record.data.thumbnail = thumbnail;
    ASSERT_TRUE(record.Save(lmprPath));
}

} // namespace

TEST_F(MenusTest, SettingShowsWhatTheEditSavedAndNothingElse)
{
    // The second and third case give the same answer, -1, and differ only in whether the file was
    // saved. The tree must therefore follow the stored record, not the answer.
    struct Case {
        const char *name;
        int areaAnswer; // 0: no area shows the resource, its plug-in edits it
        bool saves;
    };
    const Case cases[] = {
        {"an area's accepted edit", 1, true},
        {"an area's edit that reloads nothing", -1, true},
        {"an area's cancelled edit", -1, false},
        {"the plug-in's cancelled edit", 0, false},
    };
    const QString editedThumbnail = WritePicture("lobby-sign-thumbnail.png");
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString made = library->CreateResourceFileFromPath(WritePicture("sign.png"));
        Open({new Lumo::HResourceFile(made)});
        QTreeWidgetItem *entry = local->topLevelItem(0);
        ASSERT_TRUE(entry);
        // Noted before the edit: the cancelled cases must still show this same path afterwards.
        const QString thumbnail = ShownThumbnail(local, entry);
        ASSERT_FALSE(thumbnail.isEmpty());
        doubles.commandAnswer = c.areaAnswer;
        // Stands in for the area's edit by saving while the command is handled. It looks at the
        // type because other commands may pass through the same hook.
        doubles.commandEffect = [&](Lumo::HBaseCmdType &command) {
            if (c.saves && command.type == Lumo::HBaseCmdType::ResourceEdit)
                SaveEdit(made, editedThumbnail);
        };
        // A plug-in's dialog may write into the record it edits while it runs.
        ModalDialogs::Closer dialogs([entry](QDialog *dialog) {
            // This name must not survive: the dialog is then left with Escape, and the entry's
            // record has to read "sign.png" again.
            RecordOf(entry)->name = "Landed";
            QTest::keyClick(dialog->windowHandle(), Qt::Key_Escape);
        });
        RightPress(entry, "Setting");
        // The hook refers to variables of this round of the loop, so it is removed before they go
        // out of scope.
        doubles.commandEffect = nullptr;

        // The edit may have refilled the tree, so the old pointer is not relied on.
        entry = local->topLevelItem(0);
        EXPECT_EQ(dialogs.Seen(), c.areaAnswer == 0 ? QStringList{"HImageSettingDialog"} : QStringList());
        const QString name = c.saves ? "Lobby sign" : "sign.png";
        // The name is checked in three places that could drift apart: the file, the record held by
        // the entry, and the text in column 1.
        EXPECT_EQ(Stored(made).name, name);
        EXPECT_EQ(RecordOf(entry)->name, name);
        EXPECT_EQ(entry->text(1), name);
        EXPECT_EQ(entry->text(2), c.saves ? "640*360" : "64*36");
        EXPECT_EQ(ShownThumbnail(local, entry), c.saves ? editedThumbnail : thumbnail);
    }
}

TEST_F(MenusTest, ACanvasEditFollowedByALibraryEditKeepsTheCanvasEdit)
{
    const QString made = library->CreateResourceFileFromPath(WritePicture("welcome.png"));
    Open({new Lumo::HResourceFile(made)});
    // A double click on the area ran its edit, which saved the file and asked for no reload.
    Lumo::HImageResourceFile canvasEdit;
    ASSERT_TRUE(canvasEdit.Load(made));
    canvasEdit.name = "Welcome wall";
    canvasEdit.data.effectInt = 2;
    ASSERT_TRUE(canvasEdit.Save(made));
    // Takes the id and not the path; the entry showing that resource then takes over what the file
    // holds.
    window->ShowStoredResource(canvasEdit.id);
    EXPECT_EQ(local->topLevelItem(0)->text(1), "Welcome wall");

    // Later the page has left the canvas: the library's edit goes through the plug-in.
    int shownEffect = -1;
    ModalDialogs::Closer dialogs([&shownEffect](QDialog *dialog) {
        shownEffect = dialog->findChild<QComboBox *>("comboBoxEffect")->currentIndex();
        // The click goes to the dialog's window, so the button's centre is first translated into
        // the dialog's coordinates.
        const QPushButton *ok = dialog->findChild<QPushButton *>("pushButtonOk");
        QTest::mouseClick(dialog->windowHandle(), Qt::LeftButton, {},
                          ok->mapTo(dialog, ok->rect().center()));
    });
    RightPress(local->topLevelItem(0), "Setting");
    ASSERT_EQ(dialogs.Seen(), QStringList{"HImageSettingDialog"});
    EXPECT_EQ(shownEffect, 2) << "the edit starts from what the canvas saved";
    // Loaded anew from disk: OK writes the whole record, so an edit begun from an outdated one
    // would have put back the old effect and name.
    Lumo::HImageResourceFile stored;
    ASSERT_TRUE(stored.Load(made));
    EXPECT_EQ(stored.data.effectInt, 2);
    EXPECT_EQ(stored.name, "Welcome wall");
    EXPECT_EQ(local->topLevelItem(0)->text(1), "Welcome wall");
}

// With the picture plug-in alone, the joint "Media Files" group and the plug-in's own group list
// the same patterns. The ";" before each closing bracket is still there at this point.
TEST_F(ResourceLibraryTest, TheFileDialogOffersEveryPluginsPatterns)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    library->AddResourceFileExSlot(nullptr);
    EXPECT_EQ(askedFilter, "Media Files(*.png *.jpeg *.jpg *.gif *.bmp;);;Image File(*.png *.jpeg *.jpg *.gif *.bmp;);;");
}

// The plug-ins' filters keep their ";", which file dialogs do not split at: the
// dialog gets every pattern apart by blanks, or PNG, BMP and office files stay hidden.
TEST(ResourceLibraryFileFilter, TheDialogGetsEveryPatternWhole)
{
    // In the second case "*.docx;*.pdf;*.png *.bmp;" becomes "*.docx *.pdf *.png *.bmp": a ";"
    // between patterns turns into a blank and the last one is dropped, while the ";;" between
    // groups stays. Empty brackets give no patterns.
    const struct {
        const char *given;
        QString shown;
        QStringList patterns;
    } cases[] = {
        {"Media Files(*.png *.jpeg *.jpg *.gif *.bmp;);;Image File(*.png *.jpeg *.jpg *.gif *.bmp;);;",
         "Media Files(*.png *.jpeg *.jpg *.gif *.bmp);;Image File(*.png *.jpeg *.jpg *.gif *.bmp);;",
         {"*.png", "*.jpeg", "*.jpg", "*.gif", "*.bmp"}},
        {"Media Files(*.doc *.docx;*.pdf;*.png *.bmp;);;Office File(*.doc *.docx;*.pdf;);;",
         "Media Files(*.doc *.docx *.pdf *.png *.bmp);;Office File(*.doc *.docx *.pdf);;",
         {"*.doc", "*.docx", "*.pdf", "*.png", "*.bmp"}},
        {"Media Files();;", "Media Files();;", {}},
    };
    for (const auto &c : cases) {
        const QString shown = ResourceLibrary::BlankSeparatedPatterns(c.given);
        EXPECT_EQ(shown, c.shown) << c.given;
        QFileDialog dialog(nullptr, QString(), QString(), shown);
        // The file system model looked up below is part of Qt's own dialog; a native one would not
        // have it.
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.show();
        auto *files = dialog.findChild<QFileSystemModel *>();
        ASSERT_NE(files, nullptr);
        // The dialog starts on its first filter, so the patterns expected are those of the "Media
        // Files" group alone.
        EXPECT_EQ(files->nameFilters(), c.patterns) << c.given;
    }
}

TEST(HResourceDuplicate, NamesAndLiveVideoSources)
{
    // "_copy" goes in front of the dot, or at the end without one. What follows the dot need not
    // be a real suffix: "Summer 2.0 Sale" is split after the 2.
    for (const auto &[name, copy] : {std::pair<QString, QString>{"Beach.jpg", "Beach_copy.jpg"},
                                     {"Clock", "Clock_copy"},
                                     {"Summer 2.0 Sale", "Summer 2_copy.0 Sale"}})
        EXPECT_EQ(Lumo::HResourceDuplicate::MakeDuplicateName(name), copy);

    // For both sub-types Duplicate must leave the record as it was. The file name does contain the
    // id, so a missing id cannot be the reason. Nothing is saved beforehand, so a file found
    // afterwards would come from Duplicate.
    for (int subType : {1, 3}) {
        auto video = QSharedPointer<Lumo::HVideoResourceFile>::create();
        video->id = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";
        video->pluginType = "video";
        video->fileDes = TestEnvironment::TempRoot() + "/" + video->id + ".lmpr";
        video->data.SetPluginSubType(subType);
        Lumo::HResourceDuplicate().Duplicate(video);
        EXPECT_EQ(video->id, "1b4e28ba-2fa1-11d2-883f-0016d3cca427") << subType;
        EXPECT_FALSE(QFile::exists(video->fileDes));
    }
}

namespace {

// A file that cannot be opened gives an empty array, which fails against the non-empty texts
// expected below.
QByteArray Contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Creates the folders on the way and replaces an existing file. A failed assertion leaves this
// helper only, not the test that called it.
void WriteFile(const QString &path, const QByteArray &contents)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contents);
}

} // namespace

// A resource file may list any path as a page: only the resource's own pages
// are copied, and no file outside the new page folder is removed or written.
TEST(HResourceDuplicate, DocumentPagesComeOnlyFromTheResourcesOwnFolder)
{
    const QString oldId = "9d3e1c44-5a6b-4c7d-8e9f-0a1b2c3d4e5f";
    const QString newId = "1f2e3d4c-5b6a-4978-8695-a4b3c2d1e0f9";
    const QString pages = Lumo::HTools::AppConfigLocation() + "/outputpath/Wps/Generate/";
    const QString outside = Lumo::HTools::AppConfigLocation() + "/kept-by-the-user.png";
    WriteFile(pages + oldId + "/1.png", "page one");
    WriteFile(pages + oldId + "/2.png", "page two");
    WriteFile(outside, "the user's own file");

    // From the new folder the crafted path names the same file outside.
    const QString crafted = pages + oldId + "/../../../../kept-by-the-user.png";
    const QStringList copied = Lumo::HResourceDuplicate::CopyDocumentPages(
        {pages + oldId + "/1.png", crafted, outside, pages + oldId + "/2.png"}, oldId, newId);

    // Of four pages given two come back, in their order and with their file names, now under the
    // new id.
    EXPECT_EQ(copied, QStringList({pages + newId + "/1.png", pages + newId + "/2.png"}));
    EXPECT_EQ(Contents(pages + newId + "/2.png"), "page two");
    EXPECT_EQ(Contents(outside), "the user's own file");

    // A new page folder that is the old one under another name: each page names
    // its own target, and is left as it is.
    const QString linkedId = "2a3b4c5d-6e7f-4081-92a3-b4c5d6e7f809";
    ASSERT_TRUE(QFile::link(pages + oldId, pages + linkedId));
    // The returned path carries the new id although it leads to the same file. Removing the target
    // before copying would here delete the source, which the last check would show.
    EXPECT_EQ(Lumo::HResourceDuplicate::CopyDocumentPages({pages + oldId + "/1.png"}, oldId, linkedId),
              QStringList{pages + linkedId + "/1.png"});
    EXPECT_EQ(Contents(pages + oldId + "/1.png"), "page one");
}
