// Deleting the selected entries of a resource tree: what a plan, the canvas or a
// composite resource uses stays and is named in one message; the engine's
// request to locate a resource.
#include "ResourceLibraryFixture.h"

#include "HD3DProject.h"
#include "HDragListWidget.h"
#include "HResourceFolder.h"
#include "HLogger.h"
#include "HMessageBox.h"
#include "HProgramPlan.h"
#include "MainWindow.h"
#include "ModalDialogs.h"
#include "QtPrinters.h"
#include "ResourceLibrary.h"
#include "TestEnvironment.h"

#include "areapanels/IHAreaPlayState.h"
#include "resources/HPlayingListResourceFile.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Builds the text recursively from column 1, with siblings parted by a space and the children of a
// folder in brackets. The given parent itself isn't printed, so the invisible root yields the
// whole tree: a folder Outer holding Inner holding logo.png reads "Outer[Inner[logo.png]]".
QString TreeOutline(QTreeWidgetItem *parent)
{
    QStringList parts;
    for (int index = 0; index < parent->childCount(); ++index) {
        QTreeWidgetItem *child = parent->child(index);
        // A row without children still gets brackets when it has no record, so an empty folder
        // that was left behind would read "Empty[]" and could not pass for a file.
        parts << (child->childCount() || !RecordOf(child) ? child->text(1) + "[" + TreeOutline(child) + "]"
                                                          : child->text(1));
    }
    return parts.join(' ');
}

// Clicks a message box's button and keeps the texts of its labels.
ModalDialogs::Closer AnsweringBoxes(int button, QStringList *texts)
{
    // The box is answered from within the closer, while the call that opened it is still running.
    // The closer must therefore exist before the deletion starts, and the list must outlive it.
    // Texts are appended, never cleared, so one list can gather those of several boxes.
    return ModalDialogs::Closer([button, texts](QDialog *dialog) {
        for (const QLabel *label : dialog->findChildren<QLabel *>())
            texts->append(label->text());
        // The number picks the button by its object name: the tests press 1 to go ahead or
        // acknowledge and 2 to refuse. The labels are read first, since the click may end the
        // dialog.
        dialog->findChild<QPushButton *>(QString("messageButton%1").arg(button))->click();
    });
}

// Runs deletions against a real window, its tree and the project file on disk. The tree pointer
// belongs to the current window, so a test that makes another window has to fetch it again.
class DeletionTest : public ResourceLibraryTest
{
protected:
    void SetUp() override
    {
        ResourceLibraryTest::SetUp();
        window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
        // With the question off, the only box a test has to expect is the one naming resources
        // still in use.
        window->Members().sysConfig.promptForDeletion = false;
        local = window->Members().resourcePages[ResourcePage::Local].tree;
    }

    // Returns the path of the resource file made from a new picture, not that of the picture. The
    // tests put this path into projects and playlists and check on it whether a deletion removed
    // the file.
    QString Resource(const QString &name) { return library->CreateResourceFileFromPath(WritePicture(name)); }

    void Open(const QList<Lumo::HResourceItem *> &entries)
    {
        // The project has to be open before the refresh, because the refresh fills the tree from
        // it.
        OpenProjectWith(*window, entries);
        window->RefreshLocalResListSlot();
    }

    // The canvas shows an area of the resource.
    void ShowOnCanvas(const QString &lmprPath)
    {
        QTreeWidget *playList = window->Members().PlayList;
        auto *row = new QTreeWidgetItem(playList);
        auto *state = new IHAreaPlayState;
        state->Init(lmprPath, QSize(200, 60), QSize(50, 28), 1, "area-1");
        // The tree takes over the widget, and the row was created with the tree as its parent, so
        // neither is deleted here.
        playList->setItemWidget(row, 0, state);
    }

    // A playlist file listing the resource file, entered into the open project's
    // composite library: at the top level, or in a folder with the given id.
    void ListInComposite(const QString &lmprPath, const QString &folderId = QString())
    {
        // Kept across calls and tests, so every playlist gets its own name and file. It is raised
        // while the name is made, and the file path below reuses the new value: the first call
        // gives "Playlist 1" and playlist-1.lmpr.
        static int count = 0;
        Lumo::HPlayingListResourceFile playlist;
        playlist.pluginType = "composite resource";
        playlist.name = QString("Playlist %1").arg(++count);
        Lumo::HPlayingListResourceFileItem item;
        item.file = lmprPath;
        playlist.data.fileItems << item;
        const QString file = TestEnvironment::TempRoot() + QString("/playlist-%1.lmpr").arg(count);
        ASSERT_TRUE(playlist.Save(file));
        // The entry is added to the project file on disk through a separate project object, so a
        // project must already be open, and the window's composite tree doesn't show the entry
        // until it is refreshed.
        const QString projectFile = window->Members().projectInfo.projectFile;
        Lumo::HD3DProject project;
        ASSERT_TRUE(project.Load(projectFile));
        if (folderId.isEmpty()) {
            project.compositeResManager->addItem(new Lumo::HResourceFile(file));
        } else {
            auto *folder = new Lumo::HResourceFolder("Shows", folderId);
            folder->addItem(new Lumo::HResourceFile(file));
            project.compositeResManager->addItem(folder);
        }
        ASSERT_TRUE(project.Save(projectFile));
    }

    std::unique_ptr<MainWindow> window;
    QTreeWidget *local = nullptr;
};

} // namespace

TEST_F(DeletionTest, WhatAPlanOrTheCanvasUsesStaysAndOneMessageNamesIt)
{
    const QString logo = Resource("Logo.png");
    const QString pic = Resource("Pic.png");
    const QString free = Resource("Free.png");
    Open({new Lumo::HResourceFile(logo), new Lumo::HResourceFile(pic), new Lumo::HResourceFile(free)});
    usedByPlans = QStringList{logo};
    ShowOnCanvas(pic);
    // The list entry carries the plan as a bare pointer and doesn't own it, so the test frees it
    // at its end.
    auto *plan = new HProgramPlan;
    plan->file = "/plans/evening.lmp";
    auto *planEntry = new QListWidgetItem(window->Members().PlanListWidget);
    planEntry->setData(Qt::UserRole, QVariant::fromValue<void *>(plan));
    local->selectAll();

    QStringList texts;
    {
        auto boxes = AnsweringBoxes(1, &texts);
        window->DeleteResourceItems(local);
        // Two resources are kept for two different reasons, yet one box is shown, with the names
        // on lines of their own and the reasons joined as "Plan,Canvas".
        EXPECT_EQ(boxes.Seen(), QStringList{"HMessageBox"});
    }
    EXPECT_TRUE(texts.contains("Logo.png\r\nPic.png\r\nResource is referenced(Plan,Canvas),can not be deleted.Please "
                               "remove it from the plan and save the plan"))
        << texts.join(" | ").toStdString();
    EXPECT_EQ(askedPlanFiles, QList<QString>{"/plans/evening.lmp"});
    EXPECT_EQ(TreeOutline(local->invisibleRootItem()), "Logo.png Pic.png");
    EXPECT_EQ(SavedOutline(*window), "Logo.png Pic.png");
    // A resource selected directly loses its file as well as its entry, unlike one that goes with
    // its folder.
    EXPECT_FALSE(QFile::exists(free));
    EXPECT_TRUE(QFile::exists(logo));
    delete plan;
}

TEST_F(DeletionTest, AskingFirstAndAnsweringNoDeletesNothing)
{
    const QString free = Resource("Free.png");
    Open({new Lumo::HResourceFile(free)});
    window->Members().sysConfig.promptForDeletion = true;
    local->selectAll();
    QStringList texts;
    {
        auto boxes = AnsweringBoxes(2, &texts);
        window->DeleteResourceItems(local);
    }
    EXPECT_TRUE(texts.contains("Are you sure to delete it?"));
    EXPECT_EQ(local->topLevelItemCount(), 1);
    EXPECT_TRUE(QFile::exists(free));
    {
        // The refusal left the entry selected, so the same call can be repeated without selecting
        // again.
        auto boxes = AnsweringBoxes(1, &texts);
        window->DeleteResourceItems(local);
    }
    EXPECT_EQ(local->topLevelItemCount(), 0);
    EXPECT_FALSE(QFile::exists(free));
}

TEST_F(DeletionTest, AFolderKeepsThePathToWhatIsUsedAndLosesTheRest)
{
    auto *outer = new Lumo::HResourceFolder("Outer", "1");
    auto *inner = new Lumo::HResourceFolder("Inner", "2");
    const QString unused = Resource("clip.png");
    const QString used = Resource("logo.png");
    inner->addItem(new Lumo::HResourceFile(used));
    outer->addItem(new Lumo::HResourceFile(unused));
    outer->addItem(inner);
    // Nothing in this folder is in use, so it must vanish, while Outer and Inner stay because
    // logo.png lies beneath them.
    outer->addItem(new Lumo::HResourceFolder("Empty", "3"));
    Open({outer});
    ShowOnCanvas(used);
    local->topLevelItem(0)->setSelected(true);
    local->topLevelItem(0)->child(0)->setSelected(true); // inside the selected folder: handled once

    QStringList texts;
    {
        auto boxes = AnsweringBoxes(1, &texts);
        window->DeleteResourceItems(local);
    }
    EXPECT_TRUE(texts.contains("logo.png\r\nResource is referenced(Canvas),can not be deleted.Please remove it from "
                               "the plan and save the plan"))
        << texts.join(" | ").toStdString();
    EXPECT_EQ(TreeOutline(local->invisibleRootItem()), "Outer[Inner[logo.png]]");
    EXPECT_EQ(SavedOutline(*window), "Outer[Inner[logo.png]]");
    // Inside a deleted folder the entries leave the library, their files stay.
    EXPECT_TRUE(QFile::exists(unused));

    // Deeper down, the log names the folders above the deleted one, and that one as it stays.
    local->clearSelection();
    // Inner is now the only child of Outer. The canvas still shows logo.png, so this second
    // deletion must leave the outline as it was.
    local->topLevelItem(0)->child(0)->setSelected(true);
    {
        auto boxes = AnsweringBoxes(1, &texts);
        window->DeleteResourceItems(local);
    }
    // Lines still held by the logger must reach the file before it is read.
    HLogger::Instance()->flush();
    const QString log = TestEnvironment::ModuleLog("app_tests");
    EXPECT_TRUE(log.contains("root folder: Outer\n"));
    EXPECT_TRUE(log.contains("root folder: Inner, RandNum: 2\n"));
    EXPECT_EQ(SavedOutline(*window), "Outer[Inner[logo.png]]");
}

// The composite library is read from the project: a playlist counts whether or
// not the composite tree shows it (its plug-in is not loaded here, and a search
// text may hide it).
TEST_F(DeletionTest, ACompositeResourceKeepsALocalResourceItLists)
{
    struct Case {
        const char *name;
        bool inFolder;
        // The tab in front during the deletion. The last case lists the picture in a playlist like
        // the first, but with the Input tab in front the entry is deleted without a message.
        int tab;
        QString searchText;
        QString word; // empty: deleted
    };
    const Case cases[] = {
        {"top-level composite beyond the first", false, ResourcePage::Local, "", "Composite Resources"},
        {"composite inside a folder", true, ResourcePage::Local, "", "folder"},
        {"composite hidden by the search text", false, ResourcePage::Local, "no such name", "Composite Resources"},
        {"deleted from another tab", false, ResourcePage::Input, "", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new window for each case keeps the search text and playlists of the previous one out
        // of it.
        window = MakeWindow(PluginFolder({{Picturemod, "Picturemod.so"}}));
        window->Members().sysConfig.promptForDeletion = false;
        local = window->Members().resourcePages[ResourcePage::Local].tree;
        const QString image = Resource("listed.png");
        Open({new Lumo::HResourceFile(image)});
        // This playlist names another picture and comes first, so a check that stopped at the
        // first composite entry would miss the one that matters.
        ListInComposite(Resource("other.png"));
        ListInComposite(image, c.inFolder ? "77" : QString());
        // Set before the refresh, so that the composite tree is filled with the filter in force.
        window->Members().resourcePages[ResourcePage::Composite].searchText = c.searchText;
        window->RefreshCompositeResListSlot();
        window->Members().tabWidget->setCurrentIndex(c.tab);
        local->selectAll();
        QStringList texts;
        {
            auto boxes = AnsweringBoxes(1, &texts);
            window->DeleteResourceItems(local);
        }
        if (c.word.isEmpty()) {
            EXPECT_TRUE(texts.isEmpty());
            EXPECT_EQ(local->topLevelItemCount(), 0);
        } else {
            // The word tells where the playlist was found: "Composite Resources" at the top level,
            // "folder" inside one.
            EXPECT_TRUE(texts.contains("listed.png\r\nResource is referenced(" + c.word
                                       + "),can not be deleted.Please remove it from the plan and save the plan"))
                << texts.join(" | ").toStdString();
            EXPECT_EQ(local->topLevelItemCount(), 1);
            EXPECT_TRUE(QFile::exists(image));
        }
    }
}

TEST_F(DeletionTest, TheEngineLocatesAResourceOnlyInTheTabShown)
{
    auto *folder = new Lumo::HResourceFolder("Closed", "9");
    const QString hidden = Resource("hidden.png");
    folder->addItem(new Lumo::HResourceFile(hidden));
    Open({folder, new Lumo::HResourceFile(Resource("other.png"))});
    QTreeWidgetItem *closed = local->topLevelItem(0);
    // A closed folder and a selection elsewhere make both effects of locating visible: the folder
    // opens and the selection moves.
    closed->setExpanded(false);
    local->topLevelItem(1)->setSelected(true);

    window->Members().tabWidget->setCurrentIndex(ResourcePage::Input);
    window->LocateResource(hidden);
    EXPECT_FALSE(closed->isExpanded());
    EXPECT_TRUE(local->topLevelItem(1)->isSelected());

    window->Members().tabWidget->setCurrentIndex(ResourcePage::Local);
    window->LocateResource(hidden);
    EXPECT_TRUE(closed->isExpanded());
    // The located row replaces the earlier selection rather than joining it.
    EXPECT_EQ(local->selectedItems(), QList<QTreeWidgetItem *>{closed->child(0)});
    EXPECT_EQ(library->FindItemById(local, RecordOf(closed->child(0))->id), closed->child(0));
    EXPECT_EQ(library->FindFolderItem(local, "9"), closed);
    // An id that no folder has gives null, not the nearest match.
    EXPECT_EQ(library->FindFolderItem(local, "10"), nullptr);
}
