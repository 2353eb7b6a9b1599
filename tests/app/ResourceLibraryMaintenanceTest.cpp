// Folders and resource entries written into the libraries of the project file:
// new and inserted folders, renames, a new order after a drag, the files a
// removed resource leaves behind, and deleting a project from the start page.
#include "ResourceLibraryFixture.h"

#include "HD3DProject.h"
#include "HDocumentPageFiles.h"
#include "HProjectListTableWidget.h"
#include "HProjectsInfo.h"
#include "JsonFileHelper.h"
#include "MainWindow.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "RecentOpenProject.h"
#include "RecentProjects.h"
#include "ResourceLibrary.h"
#include "TestEnvironment.h"

#include "plugin/HPluginRegistry.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QCoreApplication>
#include <QDialog>
#include <QListWidget>
#include <QToolButton>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTranslator>
#include <QPushButton>

namespace {

Lumo::HD3DProject SavedProject(const MainWindow &window)
{
    // Loaded from disk at each call, so a test sees what was saved and not what the window holds
    // in memory.
    Lumo::HD3DProject project;
    EXPECT_TRUE(project.Load(const_cast<MainWindow &>(window).Members().projectInfo.projectFile));
    return project;
}

// "name#id" of every entry, folders with their entries in brackets.
QString OutlineWithIds(const QList<Lumo::HResourceItem *> &entries)
{
    QStringList parts;
    for (Lumo::HResourceItem *entry : entries) {
        // Only folders carry an id: Lobby with id 17 and one picture gives "Lobby#17[a.png]".
        // Unlike Outline, a missing resource file is a test failure here, because Stored expects
        // the load to succeed.
        if (auto *folder = dynamic_cast<Lumo::HResourceFolder *>(entry))
            parts << folder->Name() + "#" + folder->RandNum() + "[" + OutlineWithIds(folder->resourceList()) + "]";
        else if (auto *file = dynamic_cast<Lumo::HResourceFile *>(entry))
            parts << Stored(file->file()).name;
    }
    return parts.join(' ');
}

// Types `name` into the next name dialog and accepts it.
ModalDialogs::Closer NameDialogAnswering(const QString &name, QString *shown)
{
    // The lambda runs later, when the dialog is up. `name` is copied into it, but `shown` is a
    // plain pointer, so the caller's string has to outlive the dialog. Callers hold the returned
    // Closer in a local across the call that opens the dialog.
    return ModalDialogs::Closer([name, shown](QDialog *dialog) {
        auto *edit = dialog->findChild<QLineEdit *>("lineEdit");
        *shown = edit->text();
        // The proposed text has been read by now; from here on the field holds the typed name.
        edit->setText(name);
        dialog->findChild<QPushButton *>("pushButtonOk")->click();
    });
}

QString WriteFile(const QString &path)
{
    // QFile::open creates the file but not the folders above it.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("page");
    return path;
}

} // namespace

TEST_F(ResourceLibraryTest, TwoNewFoldersWithoutANameAreSavedInOrderWithTheirOwnIds)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    OpenProjectWith(*window, {});
    QTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
    // No parent item and an empty name: the folder goes to the top level and gets the default name
    // checked below.
    QTreeWidgetItem *first = library->AddFolderItem(tree, nullptr, QString());
    QTreeWidgetItem *second = library->AddFolderItem(tree, nullptr, QString());
    ASSERT_TRUE(first && second);
    const QString firstId = static_cast<Lumo::HTreeWidgetItem *>(first)->userData().toString();
    const QString secondId = static_cast<Lumo::HTreeWidgetItem *>(second)->userData().toString();
    EXPECT_NE(firstId, secondId);
    // The id is a plain decimal number of up to ten digits without a leading zero: "17" and "0"
    // pass, "017" does not.
    EXPECT_TRUE(QRegularExpression("^[1-9][0-9]{0,9}$|^0$").match(firstId).hasMatch()) << firstId.toStdString();
    EXPECT_EQ(first->text(1), "New Folder");
    EXPECT_EQ(first->text(3), "folder");
    // Ids are made at run time, so the expected outline is completed with those the tree items
    // carry. This also ties each saved folder to its item and shows the order of creation kept.
    EXPECT_EQ(OutlineWithIds(SavedProject(*window).resourceManager->resourceList()),
              QString("New Folder#%1[] New Folder#%2[]").arg(firstId, secondId));
    // One save for each added folder.
    EXPECT_EQ(doubles.calls.count("SaveProject"), 2);
}

TEST_F(ResourceLibraryTest, AFolderInsertedOnTheThirdEntryOfAFolderTakesIndexTwo)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    auto *folder = new Lumo::HResourceFolder("Lobby", "17");
    for (const QString name : {"a.png", "b.png", "c.png"})
        folder->addItem(new Lumo::HResourceFile(library->CreateResourceFileFromPath(WritePicture(name))));
    OpenProjectWith(*window, {folder});
    // OpenProjectWith only writes the file and sets its path; the refresh fills the tree from it,
    // and the items used below exist only after that.
    window->RefreshLocalResListSlot();
    QTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
    QTreeWidgetItem *lobby = tree->topLevelItem(0);
    ASSERT_EQ(lobby->childCount(), 3);
    // child(2) is c.png. The new folder takes its index and pushes c.png to index 3, so the saved
    // order is a.png, b.png, Evening, c.png.
    QTreeWidgetItem *made = library->InsertFolderItem(tree, lobby->child(2), "Evening");
    EXPECT_EQ(lobby->indexOfChild(made), 2);
    EXPECT_EQ(tree->currentItem(), made);
    const QString id = static_cast<Lumo::HTreeWidgetItem *>(made)->userData().toString();
    EXPECT_EQ(OutlineWithIds(SavedProject(*window).resourceManager->resourceList()),
              QString("Lobby#17[a.png b.png Evening#%1[] c.png]").arg(id));
}

TEST_F(ResourceLibraryTest, RenamingKeepsARegisteredExtensionAndSavesOnlyTheResourceFile)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    const QString made = library->CreateResourceFileFromPath(WritePicture("clip.png"));
    OpenProjectWith(*window, {new Lumo::HResourceFile(made)});
    window->RefreshLocalResListSlot();
    QTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
    QTreeWidgetItem *entry = tree->topLevelItem(0);
    const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(entry);
    QFile projectFile(window->Members().projectInfo.projectFile);
    ASSERT_TRUE(projectFile.open(QIODevice::ReadOnly));
    // The bytes are kept to show at the end that no rename touched the project file. It is closed
    // again so that the same QFile can be reopened then.
    const QByteArray projectBefore = projectFile.readAll();
    projectFile.close();

    struct Case {
        const char *typed;
        QString shown;
        QString stored;
        bool modified;
    };
    // Each case starts from the name the one before it left. "clip" typed over clip.png changes
    // nothing, so the project stays unmodified. "intro" gives intro.png. "intro.v2" gives
    // intro.v2.png: ".v2" is not taken for an extension, and ".png" is added after it.
    for (const Case &c : {Case{"clip", "clip", "clip.png", false}, Case{"intro", "clip", "intro.png", true},
                          Case{"intro.v2", "intro", "intro.v2.png", true}}) {
        SCOPED_TRACE(c.typed);
        // Reset for each case, since the flag would otherwise still be set from an earlier rename.
        window->Members().projectModified = false;
        QString shown;
        auto dialogs = NameDialogAnswering(c.typed, &shown);
        window->RenameResourceFile(tree, entry, record.data(), QString());
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(Stored(made).name, c.stored);
        EXPECT_EQ(entry->text(1), c.stored);
        EXPECT_EQ(window->Members().projectModified, c.modified);
    }
    // A name without a registered extension is shown whole.
    QString shown;
    auto dialogs = NameDialogAnswering("plain", &shown);
    window->RenameResourceFile(tree, entry, record.data(), QString());
    // The stored name is intro.v2.png at this point. Only ".png" is cut off for the dialog, and
    // ".v2" stays part of the name.
    EXPECT_EQ(shown, "intro.v2");
    EXPECT_EQ(Stored(made).name, "plain.png");
    ASSERT_TRUE(projectFile.open(QIODevice::ReadOnly));
    // The new name lives in the resource file alone, so the project file is byte for byte as
    // before and no save was asked for.
    EXPECT_EQ(projectFile.readAll(), projectBefore);
    EXPECT_EQ(doubles.calls.count("SaveProject"), 0);
}

TEST_F(ResourceLibraryTest, RenamingAFolderWritesItsNewNameUnlessItIsTheSame)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    auto *outer = new Lumo::HResourceFolder("Outer", "1");
    outer->addItem(new Lumo::HResourceFolder("Inner", "2"));
    OpenProjectWith(*window, {outer});
    window->RefreshLocalResListSlot();
    QTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
    QTreeWidgetItem *inner = tree->topLevelItem(0)->child(0);
    ASSERT_TRUE(inner);
    QString shown;
    {
        // The block ends this Closer before the next one is made, so the second dialog is answered
        // with "Lounge" and not with "Inner".
        auto dialogs = NameDialogAnswering("Inner", &shown);
        window->RenameResourceFolder(tree, inner);
    }
    // Accepting the dialog with the name unchanged must not save the project.
    EXPECT_EQ(doubles.calls.count("SaveProject"), 0);
    auto dialogs = NameDialogAnswering("Lounge", &shown);
    window->RenameResourceFolder(tree, inner);
    EXPECT_EQ(inner->text(1), "Lounge");
    // The rename reaches a nested folder in the saved project and leaves its id 2 and its place
    // inside Outer alone.
    EXPECT_EQ(OutlineWithIds(SavedProject(*window).resourceManager->resourceList()), "Outer#1[Lounge#2[]]");
}

TEST_F(ResourceLibraryTest, ANestedEntryDraggedToTheTopLevelIsSavedThereWithEveryFolderKept)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    auto *outer = new Lumo::HResourceFolder("Outer", "11");
    auto *inner = new Lumo::HResourceFolder("Inner", "22");
    inner->addItem(new Lumo::HResourceFile(library->CreateResourceFileFromPath(WritePicture("deep.png"))));
    outer->addItem(inner);
    OpenProjectWith(*window, {outer, new Lumo::HResourceFile(library->CreateResourceFileFromPath(WritePicture("top.png")))});
    window->RefreshLocalResListSlot();
    QTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
    QTreeWidgetItem *innerEntry = tree->topLevelItem(0)->child(0);
    ASSERT_EQ(innerEntry->childCount(), 1);
    // Stands in for the drag: takeChild hands the item over without deleting it, and the tree
    // takes it back at index 1, between Outer and top.png. Nothing is saved until the next line
    // writes the order of the tree.
    tree->insertTopLevelItem(1, innerEntry->takeChild(0));
    window->SaveResourceTreeOrder(tree, QString());
    // Inner is now empty and has to stay in the library as "Inner#22[]".
    EXPECT_EQ(OutlineWithIds(SavedProject(*window).resourceManager->resourceList()), "Outer#11[Inner#22[]] deep.png top.png");
    EXPECT_EQ(OutlineWithIds(window->Members().savedProject->resourceManager->resourceList()),
              "Outer#11[Inner#22[]] deep.png top.png");
    // Compares the pointers, not the content: after the new order is saved, the window's local
    // library has to be the very manager of the working project, or later edits would go to a
    // library that project does not hold.
    EXPECT_EQ(window->Members().localLibrary, window->Members().workingProject->resourceManager);
}

namespace {

// The main window's catalogue gives "folder" a word of its own, the trees' does not.
class FolderWordTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt that this translator has no entry, and the lookup goes on to the
        // source text. Just one pair of context and word is translated, so code that compares the
        // text of the type column with its own translation of "folder" would take Lobby for a
        // file.
        return QByteArray(context) == "MainWindow" && QByteArray(source) == "folder" ? QString("Ordner") : QString();
    }
    // No catalogue is loaded, so the base class would report the translator as empty, and
    // installTranslator then returns false and sends no language change event.
    bool isEmpty() const override { return false; }
};

} // namespace

TEST_F(ResourceLibraryTest, AfterADragFoldersStayFoldersWhateverWordTheTypeColumnShows)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    auto *lobby = new Lumo::HResourceFolder("Lobby", "7");
    lobby->addItem(new Lumo::HResourceFile(library->CreateResourceFileFromPath(WritePicture("inside.png"))));
    OpenProjectWith(*window, {lobby, new Lumo::HResourceFile(library->CreateResourceFileFromPath(WritePicture("outside.png")))});
    FolderWordTranslator translator;
    // Installed before the refresh and removed after the save, so the column is filled and the
    // order is saved under the same translation.
    QCoreApplication::installTranslator(&translator);
    window->RefreshLocalResListSlot();
    QTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
    // Moves outside.png from index 1 to the front, ahead of Lobby.
    tree->insertTopLevelItem(0, tree->takeTopLevelItem(1));
    window->SaveResourceTreeOrder(tree, QString());
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(OutlineWithIds(SavedProject(*window).resourceManager->resourceList()), "outside.png Lobby#7[inside.png]");
}

// The tree shows neither a resource whose plug-in is not loaded nor one whose
// file is missing; after a drag both stay in the library where they were.
TEST_F(ResourceLibraryTest, ADragKeepsWhatTheTreeDoesNotShowInItsPlace)
{
    // Both cases start from the library a.png, forecast, Lobby[b.png gone], c.png, of which the
    // tree shows a.png, Lobby[b.png] and c.png. The indexes in a drag are those of the tree, so
    // topLevelItem(1) is Lobby although it is the third entry of the library. In the first case
    // c.png goes to the front and forecast stays right behind a.png. In the second b.png leaves
    // Lobby for the end, and "gone" stays in the folder.
    struct Case {
        const char *name;
        void (*drag)(QTreeWidget *tree);
        QString saved;
    };
    const Case cases[] = {
        {"last entry to the front", [](QTreeWidget *tree) { tree->insertTopLevelItem(0, tree->takeTopLevelItem(2)); },
         "c.png a.png forecast Lobby[b.png gone]"},
        {"folder's entry to the end",
         [](QTreeWidget *tree) { tree->addTopLevelItem(tree->topLevelItem(1)->takeChild(0)); },
         "a.png forecast Lobby[gone] c.png b.png"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A window for each case, so one drag does not leak into the next; `library` points to the
        // newest one.
        auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
        Lumo::IHResourceFile weather;
        weather.name = "forecast";
        weather.pluginType = "weather"; // no such plug-in here
        const QString weatherFile = TestEnvironment::TempRoot() + "/forecast.lmpr";
        ASSERT_TRUE(weather.Save(weatherFile));
        auto *lobby = new Lumo::HResourceFolder("Lobby", "3");
        lobby->addItem(new Lumo::HResourceFile(library->CreateResourceFileFromPath(WritePicture("b.png"))));
        // This path is listed but no file is written to it, which gives the "gone" of the outline.
        lobby->addItem(new Lumo::HResourceFile(TestEnvironment::TempRoot() + "/gone.lmpr"));
        OpenProjectWith(*window, {new Lumo::HResourceFile(library->CreateResourceFileFromPath(WritePicture("a.png"))),
                                  new Lumo::HResourceFile(weatherFile), lobby,
                                  new Lumo::HResourceFile(library->CreateResourceFileFromPath(WritePicture("c.png")))});
        window->RefreshLocalResListSlot();
        QTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
        // Three of the four top-level entries show, forecast being the hidden one. The drags count
        // on these indexes, so the test stops here if they differ.
        ASSERT_EQ(tree->topLevelItemCount(), 3);
        c.drag(tree);
        window->SaveResourceTreeOrder(tree, QString());
        // Outline is used here because it can name an entry whose file is missing; OutlineWithIds
        // would fail on it.
        EXPECT_EQ(SavedOutline(*window), c.saved);
        EXPECT_EQ(Outline(window->Members().savedProject->resourceManager->resourceList()), c.saved);
    }
}

TEST_F(ResourceLibraryTest, RemovingAResourceDeletesItsFileButNeverOneAnotherProjectLists)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    const QString shared = library->CreateResourceFileFromPath(WritePicture("shared.png"));
    const QString own = library->CreateResourceFileFromPath(WritePicture("own.png"));
    // A save-as copy of the project lists the same resource file.
    OpenProjectWith(*window, {new Lumo::HResourceFile(shared)}, "copy.lmpp");
    auto *copy = new Lumo::RecentOpenProject(window->Members().projectInfo.projectFile);
    // Removal can find the other project's claim on shared.png through this list of known
    // projects.
    window->Members().projectsInfo.records.append(copy);
    OpenProjectWith(*window, {new Lumo::HResourceFile(shared), new Lumo::HResourceFile(own)});
    // The open project is on the list as well, so its own entry has to be told apart from a claim
    // by another project; otherwise own.png would be kept too.
    window->Members().projectsInfo.records.append(new Lumo::RecentOpenProject(window->Members().projectInfo.projectFile));
    window->RefreshLocalResListSlot();
    QTreeWidget *tree = window->Members().resourcePages[ResourcePage::Local].tree;
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    // From the last entry to the first, because each removal takes a row out of the tree: own.png
    // at index 1 goes first and shared.png is still at index 0.
    for (int index = 1; index >= 0; --index) {
        QTreeWidgetItem *entry = tree->topLevelItem(index);
        library->RemoveResourceItem(tree, RecordOf(entry).data(), entry, true);
    }
    EXPECT_EQ(tree->topLevelItemCount(), 0);
    EXPECT_EQ(OutlineWithIds(SavedProject(*window).resourceManager->resourceList()), "");
    // Both entries have left this project, but copy.lmpp still lists shared.png, so its file
    // stays. Nothing else lists own.png.
    EXPECT_TRUE(QFile::exists(shared));
    EXPECT_FALSE(QFile::exists(own));
}

TEST_F(ResourceLibraryTest, ADocumentsPagesLeaveOnlyFromItsOwnPageFolder)
{
    auto window = MakeWindow(PluginFolder({{Docmod, "Docmod.so"}}));
    Lumo::IHResourceFile document;
    document.id = "1b4e28ba-2fa1-11d2-883f-0016d3cca427";
    document.name = "report.pdf";
    document.pluginType = "WPS";
    // The folder holds one plug-in, so the first key is that of Docmod.
    document.pluginPath = window->Members().pluginMap.Keys().first();
    document.fileDes = TestEnvironment::TempRoot() + "/report.lmpr";
    // The page folder follows from the document's id, so `page` lies inside it and `outside` does
    // not. Both are listed as files of the document, and the place of a file alone decides which
    // one is deleted.
    const QString page = WriteFile(Lumo::HDocumentPageFiles::PageFolder(document.id) + "/page1.png");
    const QString outside = WriteFile(TestEnvironment::TempRoot() + "/keep/letter.txt");
    document.data.files = QStringList{page, outside};
    ASSERT_TRUE(document.Save(document.fileDes));
    // The sub type is set in the saved JSON itself: the file is read, changed and written back.
    // The blocks close each QFile before the next step opens the same path.
    QJsonObject stored;
    {
        QFile file(document.fileDes);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        stored = QJsonDocument::fromJson(file.readAll()).object();
    }
    // As the document kind stores it: a PDF, sub type 3.
    QJsonObject data = stored["data"].toObject();
    data["pluginSubType"] = 3;
    // toObject returned a copy, so the changed object has to be put back or the sub type would be
    // lost.
    stored["data"] = data;
    {
        QFile file(document.fileDes);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QJsonDocument(stored).toJson());
    }
    library->DeleteResourceFiles(document.fileDes);
    EXPECT_FALSE(QFile::exists(document.fileDes));
    EXPECT_FALSE(QFile::exists(page));
    // The document lists this file too, yet it has to survive, as it could belong to the user.
    EXPECT_TRUE(QFile::exists(outside));
}

TEST_F(ResourceLibraryTest, CollectingALibrarysFilesLeavesOutTheMissingOnes)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    const QString kept = library->CreateResourceFileFromPath(WritePicture("kept.png"));
    const QString gone = library->CreateResourceFileFromPath(WritePicture("gone.png"));
    // This local hides the fixture's `library` from here on, which is why the call below goes
    // through `this->library`. The two resource files above had to be made before it.
    auto library = QSharedPointer<Lumo::HResourceManager>::create();
    auto *folder = new Lumo::HResourceFolder("Lobby", "5");
    folder->addItem(new Lumo::HResourceFile(gone));
    library->addItem(folder);
    library->addItem(new Lumo::HResourceFile(kept));
    // Removed only now, so the folder lists a file that once existed and no longer does.
    ASSERT_TRUE(QFile::remove(gone));
    QStringList files;
    this->library->CollectLibraryFiles(library, &files);
    EXPECT_EQ(files, QStringList{kept});
}

TEST_F(ResourceLibraryTest, DeletingAProjectKeepsTheResourceFilesItsSaveAsCopyShares)
{
    auto window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
    MainWindowMembers &m = window->Members();
    // The recent list is written to the temp folder that SetUp made, where the end of the test
    // reads it back.
    m.recentProjectPath = TestEnvironment::TempRoot() + "/configer/recentProjectFile.json";
    const QString shared = library->CreateResourceFileFromPath(WritePicture("shared.png"));
    const QString own = library->CreateResourceFileFromPath(WritePicture("own.png"));
    OpenProjectWith(*window, {new Lumo::HResourceFile(shared)}, "kept-copy.lmpp");
    const QString copyFile = m.projectInfo.projectFile;
    auto *folder = new Lumo::HResourceFolder("Lobby", "3");
    // own.png sits inside a folder, so its file goes only if the deletion also looks into folders.
    folder->addItem(new Lumo::HResourceFile(own));
    OpenProjectWith(*window, {new Lumo::HResourceFile(shared), folder}, "deleted.lmpp");
    const QString deletedFile = m.projectInfo.projectFile;
    m.projectInfo.projectFile.clear(); // deleted from the start page
    for (const QString &file : {deletedFile, copyFile}) {
        auto *record = new Lumo::RecentOpenProject(file);
        // The ids become "deleted" and "kept-copy". The deleted project is added first and is
        // expected in row 0, where the button is looked up.
        record->id = QFileInfo(file).baseName();
        m.projectsInfo.records << record;
    }
    // Declared after the window, so it is destroyed before the window and the members it refers
    // to.
    RecentProjects recent(*window, m);
    recent.RefreshProjectList();
    ASSERT_EQ(m.listWidgetProjectListMode->rowCount(), 2);
    // Joins the two halves of a deletion: the row's button leads to this signal, DeleteProject
    // looks after the project, and its callback hands the file and the loaded project to the
    // window, which removes the resources. The lambda captures locals by reference, and the
    // connection ends with `recent`, its sender.
    QObject::connect(&recent, &RecentProjects::deleteProjectFileSignal, [&](const QString &id) {
        recent.DeleteProject(id, [&](const QString &file, const Lumo::HD3DProject &project) {
            window->RemoveProjectResources(file, project);
        });
    });
    auto *deleteButton = m.listWidgetProjectListMode->cellWidget(0, 3)->findChild<QToolButton *>("listWidgetProject_deleteBtn");
    ASSERT_TRUE(deleteButton);

    {
        // The second button declines, so both files and both records have to be there afterwards.
        auto boxes = ModalDialogs::Closer([](QDialog *box) { box->findChild<QPushButton *>("messageButton2")->click(); });
        deleteButton->click();
    }
    EXPECT_TRUE(QFile::exists(deletedFile));
    EXPECT_TRUE(QFile::exists(own));
    EXPECT_EQ(m.projectsInfo.records.size(), 2);

    {
        // The first button confirms. The same row button is used again, which also shows that
        // declining left the row in place.
        auto boxes = ModalDialogs::Closer([](QDialog *box) { box->findChild<QPushButton *>("messageButton1")->click(); });
        deleteButton->click(); // the row's own button: its row leaves the table
    }
    EXPECT_FALSE(QFile::exists(deletedFile));
    EXPECT_FALSE(QFile::exists(own));
    // The copy still lists shared.png, so its file outlives the deleted project.
    EXPECT_TRUE(QFile::exists(shared));
    EXPECT_TRUE(QFile::exists(copyFile));
    ASSERT_EQ(m.projectsInfo.records.size(), 1);
    EXPECT_EQ(m.projectsInfo.records.first()->projectFile, copyFile);
    // The list view and the icon view each have to lose the entry.
    EXPECT_EQ(m.listWidgetProjectListMode->rowCount(), 1);
    EXPECT_EQ(m.listWidgetProjectIconMode->count(), 1);
    Lumo::HProjectsInfo written;
    // Reads the recent list from disk: the record has to be gone from the file as well as from
    // memory, or the project would be back at the next start.
    ASSERT_EQ(Lumo::JsonFileHelper::ReadProjectsJsonFile(m.recentProjectPath, &written), Lumo::HFileResult::Ok);
    ASSERT_EQ(written.records.size(), 1);
    EXPECT_EQ(written.records.first()->projectFile, copyFile);
    // The released row widgets go from the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
