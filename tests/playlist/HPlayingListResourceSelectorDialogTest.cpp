// "Select File": the library in a tree, the rows selected at OK returned.
#include "ModalDialogs.h"
#include "ResourceTreeFixtures.h"
#include "TestEnvironment.h"

#include "HPlayingListResourceSelectorDialog.h"

#include "HResourceManager.h"
#include "HResourceFile.h"

#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

using namespace ResourceTreeFixtures;

namespace {

// Drives the selector dialog against small libraries built on disk and checks its exit code and
// the rows it returns. Library mixes entries that have a resource file with entries that have only
// a path, and the dialog's constructor turns them into tree rows. PickAndConfirm then runs the
// dialog, sets the selection through the tree and clicks OK, after which GetSelectedItems is read.
// Child widgets are found by object name, so the names here and in the dialog have to agree.
QSharedPointer<Lumo::HResourceManager> Library(const QStringList &present, const QStringList &missing)
{
    const QString folder = TestEnvironment::TempRoot() + "/library";
    const QString thumbnail = WriteImage(folder, "thumb", Qt::darkBlue);
    QList<Lumo::HResourceItem *> items;
    for (const QString &name : present)
        items << new Lumo::HResourceFile(WriteResource(folder, name, "IMAGE", thumbnail));
    // These entries get a path but no file is written for them, so the library holds an item whose
    // .lmpr is absent from disk.
    for (const QString &name : missing)
        items << new Lumo::HResourceFile(folder + "/" + name + ".lmpr");
    auto library = QSharedPointer<Lumo::HResourceManager>::create();
    library->copyResourceList(items);
    return library;
}

QTreeWidget *Tree(HPlayingListResourceSelectorDialog &dialog)
{
    return dialog.findChild<QTreeWidget *>("treeWidget");
}

int PickAndConfirm(HPlayingListResourceSelectorDialog &dialog, const std::function<void(QTreeWidget *)> &select)
{
    return ModalDialogs::ExecWith(dialog, [&] {
        // The selection has to be set before the click, because click() emits its signal at once
        // and the dialog takes the selection as it stands then.
        select(Tree(dialog));
        // findChild matches the object name exactly, so this spelling has to stay the same as the
        // button's.
        dialog.findChild<QPushButton *>("comfirmButton")->click();
    });
}

} // namespace

TEST(PlaylistSelector, OkWithNothingSelectedAcceptsWithAnEmptyList)
{
    HPlayingListResourceSelectorDialog dialog(Library({"Poster"}, {}), nullptr, &LoadRow,
                                              QAbstractItemView::ExtendedSelection);
    // 1 is QDialog::Accepted: OK with no row picked still counts as accepting.
    EXPECT_EQ(PickAndConfirm(dialog, [](QTreeWidget *) {}), 1);
    EXPECT_TRUE(dialog.GetSelectedItems().isEmpty());
}

TEST(PlaylistSelector, OkReturnsTheSelectedRows)
{
    HPlayingListResourceSelectorDialog dialog(Library({"Poster", "Menu", "Clock"}, {}), nullptr, &LoadRow,
                                              QAbstractItemView::ExtendedSelection);
    ASSERT_EQ(PickAndConfirm(dialog,
                  [](QTreeWidget *tree) {
                      // Rows follow the order of the names given, so 0 is Poster and 2 is Clock.
                      // Skipping Menu at 1 shows that a gap in the selection is kept.
                      tree->topLevelItem(0)->setSelected(true);
                      tree->topLevelItem(2)->setSelected(true);
                  }),
              1);
    const QList<QTreeWidgetItem *> picked = dialog.GetSelectedItems();
    // Asserted rather than expected, since the next lines index both entries.
    ASSERT_EQ(picked.size(), 2);
    EXPECT_EQ(picked[0]->text(1), "Poster");
    EXPECT_EQ(picked[1]->text(1), "Clock");
}

TEST(PlaylistSelector, ANullLibraryGivesAnEmptyTree)
{
    HPlayingListResourceSelectorDialog dialog(nullptr, nullptr, &LoadRow, QAbstractItemView::ExtendedSelection);
    // Read before the dialog runs, so the tree is already in its final state after construction.
    EXPECT_EQ(Tree(dialog)->topLevelItemCount(), 0);
    EXPECT_EQ(PickAndConfirm(dialog, [](QTreeWidget *) {}), 1);
    EXPECT_TRUE(dialog.GetSelectedItems().isEmpty());
}

TEST(PlaylistSelector, MissingResourceFilesAreLeftOutAndRowsCannotBeDragged)
{
    HPlayingListResourceSelectorDialog dialog(Library({"Poster"}, {"Gone"}), nullptr, &LoadRow,
                                              QAbstractItemView::ExtendedSelection);
    QTreeWidget *tree = Tree(dialog);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(1), "Poster");
    // The lookup returns the base class, and this unchecked cast relies on the widget really being
    // an HResourcesTreeWidget.
    EXPECT_FALSE(static_cast<Lumo::HResourcesTreeWidget *>(tree)->IsDragMoveEnabled());
}

TEST(PlaylistSelector, CancelRejectsAndReturnsNothing)
{
    HPlayingListResourceSelectorDialog dialog(Library({"Poster"}, {}), nullptr, &LoadRow,
                                              QAbstractItemView::ExtendedSelection);
    const int result = ModalDialogs::ExecWith(dialog, [&] {
        // A row is selected first, so the empty list below shows that Cancel discards a selection,
        // not that there was none.
        Tree(dialog)->topLevelItem(0)->setSelected(true);
        dialog.findChild<QPushButton *>("cancelButton")->click();
    });
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(dialog.GetSelectedItems().isEmpty());
}
