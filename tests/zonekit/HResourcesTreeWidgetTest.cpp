/*
 * Checks the resource tree by loading small described libraries into it and reading the rows back
 * as text. `Library` turns `Entry` values into resource files and folder items, `Local` puts them
 * in a manager, and the tree builds its rows from that, with resource rows coming from the
 * `LoadRow` factory. `ShownTree` adds a visible, expanded tree for tests that send mouse and drag
 * events to the viewport and watch the signals through spies or lambdas. The factory has to be
 * installed before loading, and rows must be expanded before their positions are asked for.
 */
#include "ResourceTreeFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "TestTimers.h"
#include "ViewMouse.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include "HCompositeResManager.h"
#include "HInputSourceResManager.h"
#include "HResourceFile.h"
#include "HResourceFolder.h"
#include "HResourceManager.h"

#include <QDir>
#include <QGuiApplication>
#include <QDropEvent>
#include <QLabel>
#include <QMimeData>
#include <QSignalSpy>
#include <QTranslator>
#include <QUrl>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Lumo;
using namespace ResourceTreeFixtures;

namespace {

// Library entries described in short: "name" is an image resource, "name:VIDEO"
// a resource of that type, "-name" a resource whose file is missing, and
// {"Folder", {...}} a folder.
struct Entry {
    // Left implicit on purpose of use: a bare string literal inside a braced list becomes an
    // entry, which is what keeps the tables in the tests short.
    Entry(const char *resource)
        : name(resource)
    {
    }
    // The flag, not the child list, marks a folder. `Entry("Other", {})` is therefore an empty
    // folder and not a resource named Other.
    Entry(const char *folder, std::initializer_list<Entry> entries)
        : name(folder)
        , folder(true)
        , children(entries)
    {
    }
    QString name;
    bool folder = false;
    QList<Entry> children;
};

// Every instance writes into a directory with a fresh UUID in its name, so cases may reuse names
// such as "clip1" without finding each other's files.
class Library
{
public:
    Library()
        : m_folder(TestEnvironment::TempRoot() + "/library-" + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        m_thumbnail = WriteImage(m_folder, "thumb", Qt::darkCyan);
    }
    // Calls `Item` for each entry, and `Item` calls back here for a folder's children, so nesting
    // may go to any depth. The items are newly allocated, and callers hand them straight to a
    // folder or a manager.
    QList<HResourceItem *> Build(const QList<Entry> &entries)
    {
        QList<HResourceItem *> items;
        for (const Entry &entry : entries)
            items << Item(entry);
        return items;
    }
    QString PathOf(const QString &name) const { return m_folder + "/" + name + ".lmpr"; }
    QString Thumbnail() const { return m_thumbnail; }

private:
    HResourceItem *Item(const Entry &entry)
    {
        // Folders are sorted out first, so a leading dash or a colon has no special meaning in a
        // folder's name. The id is derived from the name, "rand-Clips" for "Clips", which lets
        // tests predict a row's user data.
        if (entry.folder) {
            auto *folder = new HResourceFolder(entry.name, "rand-" + entry.name);
            for (HResourceItem *child : Build(entry.children))
                folder->addItem(child);
            return folder;
        }
        // The item points at a path that is never written: "-gone" becomes the path of "gone" in
        // this library's directory. The item exists in the manager while its file does not.
        if (entry.name.startsWith('-'))
            return new HResourceFile(PathOf(entry.name.mid(1)));
        // "outro:VIDEO" splits into "outro" and "VIDEO". "intro" yields a single part, so
        // `value(1, ...)` falls back to "IMAGE".
        const QStringList parts = entry.name.split(':');
        const QString type = parts.value(1, "IMAGE");
        return new HResourceFile(WriteResource(m_folder, parts[0], type, m_thumbnail));
    }

    QString m_folder;
    QString m_thumbnail;
};

QSharedPointer<HResourceManager> Local(Library &library, const QList<Entry> &entries)
{
    auto manager = QSharedPointer<HResourceManager>::create();
    manager->copyResourceList(library.Build(entries));
    return manager;
}

// The tree as text: one line per row, indented by depth, "+" before an expanded folder.
void Describe(QTreeWidgetItem *item, int depth, QStringList &lines)
{
    // An expanded folder at depth 1 reads as two spaces, a plus and the name, for instance "
    // +Empty". The mark depends on the expanded state alone, so a folder without children can
    // carry it too.
    lines << QString(depth * 2, ' ') + (item->isExpanded() ? "+" : "") + item->text(1);
    for (int i = 0; i < item->childCount(); ++i)
        Describe(item->child(i), depth + 1, lines);
}

QStringList Describe(const QTreeWidget &tree)
{
    QStringList lines;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        Describe(tree.topLevelItem(i), 0, lines);
    return lines;
}

// Matches the whole name in column 1 at any depth and gives the first hit, or null if there is
// none. Names should be unique in a tree, or the result depends on row order.
QTreeWidgetItem *Find(const QTreeWidget &tree, const QString &name)
{
    const QList<QTreeWidgetItem *> found = tree.findItems(name, Qt::MatchExactly | Qt::MatchRecursive, 1);
    return found.value(0);
}

// Null covers two cases: no such row, or a row that is a plain `QTreeWidgetItem`.
HTreeWidgetItem *Row(const QTreeWidget &tree, const QString &name)
{
    return dynamic_cast<HTreeWidgetItem *>(Find(tree, name));
}

QStringList HeaderTexts(const QTreeWidget &tree)
{
    QStringList texts;
    for (int i = 0; i < tree.columnCount(); ++i)
        texts << tree.headerItem()->text(i);
    return texts;
}

class FrenchTranslator : public QTranslator
{
public:
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        // A null string tells Qt that this translator has no answer, so texts from other contexts
        // keep their source wording. The same happens below for "Type", which is missing from the
        // table.
        if (QByteArray(context) != "Lumo::HResourcesTreeWidget")
            return QString();
        const QHash<QString, QString> texts = {
            {"Thumbnail", "Vignette"}, {"Name", "Nom"}, {"Resolution", "Résolution"}};
        return texts.value(source);
    }
};

// Drag moves and drops go to the widget that accepted the drag's entry.
void EnterThenSend(QWidget *viewport, QDropEvent *event, const QMimeData *mime)
{
    QDragEnterEvent enter(event->pos(), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(viewport, &enter);
    QCoreApplication::sendEvent(viewport, event);
}

// A shown tree with the factory installed.
struct ShownTree {
    ShownTree()
    {
        tree.setLoadResFileCallback(&LoadRow);
        // The height leaves room under the few rows a test loads. Points 10 pixels above the
        // viewport's bottom edge count as empty space in several tests, so a longer library would
        // need a taller tree.
        tree.resize(600, 700);
        tree.show();
    }
    void Load(const QList<Entry> &entries, const QString &filter = QString())
    {
        tree.loadResourcesToTreeWidget(Local(library, entries), filter, false);
        // Rows under a collapsed folder have no rectangle, and `Centre` would give a useless point
        // for them. The side effect is that descriptions of this tree may contain plus marks.
        tree.expandAll();
    }
    // Valid until the rows change: a successful drag moves rows, so ask again before each event
    // instead of keeping the point.
    QPoint Centre(const QString &name) const { return tree.visualItemRect(Find(tree, name)).center(); }
    // Presses on `from`, moves to `to` and releases there (viewport positions).
    void Drag(QPoint from, QPoint to)
    {
        ViewMouse::Press(tree.viewport(), from);
        ViewMouse::Move(tree.viewport(), to);
        ViewMouse::Release(tree.viewport(), to);
    }
    void Drag(const QString &from, const QString &onto) { Drag(Centre(from), Centre(onto)); }

    Library library;
    HResourcesTreeWidget tree;
};

} // namespace

TEST(HResourcesTreeWidget, NewNameIndexIsTheFirstFreeTrailingNumber)
{
    struct Case { const char *name; QList<Entry> entries; int want; };
    // In the folder case 1, 2 and 3 are taken at three different depths, which leaves 4. In the
    // last case "Set1" is a folder and is skipped, "clip2" takes 2, and so 1 is still free.
    const Case cases[] = {
        {"empty tree", {}, 1},
        {"1, 2 and 4 taken", {"clip1", "clip2", "clip4"}, 3},
        {"0 and letters count for nothing", {"clip0", "clip", "clip1"}, 2},
        {"resources inside folders count", {Entry("Set", {"clip1", Entry("Inner", {"clip2"})}), "clip3"}, 4},
        {"folder names never count", {Entry("Set1", {"clip2"})}, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Library library;
        HResourcesTreeWidget tree;
        tree.setLoadResFileCallback(&LoadRow);
        tree.loadResourcesToTreeWidget(Local(library, c.entries), QString(), false);
        EXPECT_EQ(tree.getNewNameIndex(), c.want);
    }
}

TEST(HResourcesTreeWidget, LoadingShowsFoldersCollapsedAndExistingResourcesInOrder)
{
    Library library;
    HResourcesTreeWidget tree;
    tree.setLoadResFileCallback(&LoadRow);
    tree.loadResourcesToTreeWidget(
        Local(library, {"intro", Entry("Clips", {"a", "-gone", Entry("Inner", {"b"})}), "-lost", "outro:VIDEO"}),
        QString(), false);
    // "gone" and "lost" have no file and leave no row, while their neighbours keep their order.
    // The missing plus marks show that folders start collapsed.
    EXPECT_EQ(Describe(tree), (QStringList{"intro", "Clips", "  a", "  Inner", "    b", "outro"}));
    HTreeWidgetItem *clips = Row(tree, "Clips");
    ASSERT_NE(clips, nullptr);
    EXPECT_EQ(clips->text(3), "folder");
    EXPECT_EQ(clips->userData().toString(), "rand-Clips");
    EXPECT_EQ(Row(tree, "outro")->text(3), "Video");
    // User data differs by kind of row: a resource holds a shared pointer to its record, a folder
    // holds its id as a string. Code that unpacks it must know which kind it has.
    EXPECT_EQ(Row(tree, "outro")->userData().value<QSharedPointer<IHResourceFile>>()->fileDes,
              library.PathOf("outro"));
}

TEST(HResourcesTreeWidget, FilterKeepsMatchesAndExpandsFolders)
{
    Library library;
    HResourcesTreeWidget tree;
    tree.setLoadResFileCallback(&LoadRow);
    const QList<Entry> entries = {"Beach",       "city",         Entry("BEACH trips", {}), Entry("Other", {}),
                                  Entry("Mixed", {"beach2", "town", Entry("Empty", {})}), Entry("Nothing", {Entry("Sub", {}), "town2"}),
                                  Entry("Gone", {"town3"})};
    tree.loadResourcesToTreeWidget(Local(library, entries), "beach", false);
    // Matching ignores case. "Other" goes because it has no child and no match, and "Gone" because
    // its one child is filtered out. "Nothing" loses "town2" but stays because of "Sub", a nested
    // folder that is kept without matching.
    EXPECT_EQ(Describe(tree), (QStringList{"Beach", "+BEACH trips", "+Mixed", "  beach2", "  +Empty", "+Nothing", "  +Sub"}))
        << "nested folders stay; a top-level folder stays with any child";
}

TEST(HResourcesTreeWidget, ResourceWithoutNamePassesEveryFilter)
{
    Library library;
    HResourcesTreeWidget tree;
    tree.setLoadResFileCallback(&LoadRow);
    auto manager = QSharedPointer<HResourceManager>::create();
    const QString nameless = WriteResource(TestEnvironment::TempRoot() + "/nameless", "", "IMAGE", QString());
    manager->copyResourceList({new HResourceFile(nameless)});
    // The filter matches no name here, yet the row must appear: a resource with an empty name is
    // let through instead of being hidden.
    tree.loadResourcesToTreeWidget(manager, "anything", false);
    EXPECT_EQ(tree.topLevelItemCount(), 1);
}

TEST(HResourcesTreeWidget, OnlyTheLocalTreeGivesTopFoldersAThumbnail)
{
    const QList<Entry> entries = {Entry("Top", {Entry("Nested", {})})};
    const QString folderIcon = ":/images/new/resources_type_folder.svg";
    Library library;
    // No factory is installed because the entries are folders, whose rows the tree makes without
    // it.
    HResourcesTreeWidget local, input, composite;
    local.loadResourcesToTreeWidget(Local(library, entries), QString(), false);
    auto inputs = QSharedPointer<HInputSourceResManager>::create();
    inputs->copyResourceList(library.Build(entries));
    input.loadInputSourceResToTreeWidget(inputs, QString());
    auto composites = QSharedPointer<HCompositeResManager>::create();
    composites->copyResourceList(library.Build(entries));
    composite.loadCompositeResToTreeWidget(composites, QString());

    EXPECT_EQ(Row(local, "Top")->thumbnail(), folderIcon);
    for (HResourcesTreeWidget *tree : {&local, &input, &composite}) {
        EXPECT_EQ(Row(*tree, "Nested")->thumbnail(), folderIcon);
        EXPECT_NE(tree->ItemWidget(Row(*tree, "Top")), nullptr) << "every top folder shows the icon";
    }
    // The icon widget and the row's `thumbnail()` value are separate things. Top folders of these
    // two trees display the icon while the value stays empty, so neither can be used to infer the
    // other.
    EXPECT_TRUE(Row(input, "Top")->thumbnail().isEmpty());
    EXPECT_TRUE(Row(composite, "Top")->thumbnail().isEmpty());
}

TEST(HResourcesTreeWidget, ResourceRowShowsItsThumbnailInColumnZero)
{
    Library library;
    HResourcesTreeWidget tree;
    tree.setLoadResFileCallback(&LoadRow);
    auto manager = Local(library, {"shown"});
    // This resource file exists, so it gets a row. Only the image it names is missing, which sets
    // it apart from the "-name" entries that get no row at all.
    const QString bare = WriteResource(TestEnvironment::TempRoot() + "/bare", "bare", "IMAGE", "/nowhere/x.png");
    manager->addItem(new HResourceFile(bare));
    tree.loadResourcesToTreeWidget(manager, QString(), false);

    QWidget *icon = tree.ItemWidget(Row(tree, "shown"));
    ASSERT_NE(icon, nullptr);
    auto *label = icon->findChild<QLabel *>();
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->property("thumbnail").toString(), library.Thumbnail());
    EXPECT_FALSE(label->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(tree.ItemWidget(Row(tree, "bare")), nullptr) << "a missing thumbnail leaves column 0 empty";
}

TEST(HResourcesTreeWidget, NullFactoryKeepsTheInstalledOne)
{
    Library library;
    HResourcesTreeWidget tree;
    tree.setLoadResFileCallback(&LoadRow);
    // Passing null must leave the earlier factory in place. The second half shows what would
    // happen otherwise: without a factory the resource is dropped from the tree.
    tree.setLoadResFileCallback(nullptr);
    tree.loadResourcesToTreeWidget(Local(library, {"kept"}), QString(), false);
    EXPECT_EQ(tree.topLevelItemCount(), 1);

    HResourcesTreeWidget bare;
    bare.loadResourcesToTreeWidget(Local(library, {"dropped"}), QString(), false);
    EXPECT_EQ(bare.topLevelItemCount(), 0) << "no factory, no resource rows";
}

TEST(HResourcesTreeWidget, CopyRebuildsAFolderSubtree)
{
    Library library;
    HResourcesTreeWidget tree;
    tree.setLoadResFileCallback(&LoadRow);
    tree.loadResourcesToTreeWidget(Local(library, {Entry("Source", {"a", Entry("Inner", {"b", Entry("Deep", {})})})}),
                                   QString(), false);
    auto *target = new HTreeWidgetItem;
    target->setText(1, "Target");
    // The target joins the tree before the copy because `QTreeWidget` attaches item widgets to
    // rows that belong to it, and the copied rows are expected to have icons.
    tree.addTopLevelItem(target);
    HTreeWidgetItem *source = Row(tree, "Source");
    // The counter has already run for the initial load, so the difference is what matters: 2, for
    // "a" and "b". The folders "Inner" and "Deep" are built without the factory.
    const int callsBefore = LoadRowCalls();
    tree.copyTreeItem(source, target);

    QStringList lines;
    Describe(target, 0, lines);
    EXPECT_EQ(lines, (QStringList{"Target", "  a", "  Inner", "    b", "    Deep"}));
    EXPECT_EQ(LoadRowCalls() - callsBefore, 2) << "each resource through the factory";
    // The target keeps its own name but takes over the source's folder type and id. Copying means
    // giving the target the source's children, not adding the source row beneath it.
    EXPECT_EQ(target->text(3), "folder");
    EXPECT_EQ(target->userData().toString(), "rand-Source");
    auto *inner = dynamic_cast<HTreeWidgetItem *>(target->child(1));
    EXPECT_EQ(inner->text(3), "folder");
    EXPECT_EQ(inner->userData().toString(), "rand-Inner");
    EXPECT_EQ(inner->thumbnail(), HResourcesTreeWidget::FolderIcon);
    EXPECT_NE(tree.ItemWidget(inner), nullptr);
    EXPECT_NE(tree.ItemWidget(inner->child(0)), nullptr);

    // By now there are two rows named "Inner". The search meets the one under "Source" first, as
    // that folder was loaded before the target was added, and this is the one needed to try a copy
    // into the source's own subtree.
    HTreeWidgetItem *into = Row(tree, "Inner");
    const int childrenBefore = source->childCount();
    tree.copyTreeItem(source, into);
    tree.copyTreeItem(source, source);
    EXPECT_EQ(source->childCount(), childrenBefore) << "never into its own subtree";
}

TEST(HResourcesTreeWidget, DescendantMeansBelowNotSelf)
{
    // These items belong to no tree, so the answer must come from the parent links alone. The
    // first argument is the item, the second its possible ancestor, and null on either side gives
    // false.
    QTreeWidgetItem grandparent;
    auto *parent = new QTreeWidgetItem(&grandparent);
    auto *child = new QTreeWidgetItem(parent);
    HResourcesTreeWidget tree;
    EXPECT_TRUE(tree.isDescendantItem(child, &grandparent));
    EXPECT_TRUE(tree.isDescendantItem(child, parent));
    EXPECT_FALSE(tree.isDescendantItem(child, child));
    EXPECT_FALSE(tree.isDescendantItem(&grandparent, child));
    EXPECT_FALSE(tree.isDescendantItem(nullptr, child));
    EXPECT_FALSE(tree.isDescendantItem(child, nullptr));
}

TEST(HResourcesTreeWidget, DraggingAResourceMovesItNextToTheTarget)
{
    struct Case { const char *name; const char *onto; QStringList want; };
    // "moved" starts as the first row, so taking it away shifts the rows below it. In the last
    // case "top" goes from index 2 to 1, and the new row has to end up right behind it at 2.
    const Case cases[] = {
        {"onto a folder: its first child", "Folder", {"Folder", "  moved", "  inside", "top"}},
        {"onto a row in a folder: after it", "inside", {"Folder", "  inside", "  moved", "top"}},
        {"onto a top-level row: after it", "top", {"Folder", "  inside", "top", "moved"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ShownTree shown;
        shown.Load({"moved", Entry("Folder", {"inside"}), "top"});
        QSignalSpy changed(&shown.tree, &HResourcesTreeWidget::sigTreeViewChanged);
        shown.Drag("moved", c.onto);
        // Plus marks are stripped because the tree was expanded when loading. What counts here is
        // order and depth.
        EXPECT_EQ(Describe(shown.tree).replaceInStrings("+", ""), c.want);
        ASSERT_EQ(changed.size(), 1);
        EXPECT_EQ(changed[0][0].toString(), shown.library.PathOf("moved"));
        // Qt removes an item widget together with its row, so the row created at the new place
        // needs an icon of its own.
        EXPECT_NE(shown.tree.ItemWidget(Find(shown.tree, "moved")), nullptr);
    }
}

TEST(HResourcesTreeWidget, OwnerCopiesRowValuesBeforeTheOldRowGoes)
{
    ShownTree shown;
    shown.Load({"moved", Entry("Folder", {})});
    Row(shown.tree, "moved")->setOpacity(40);
    int copiedOpacity = -1;
    HTreeWidgetItem *newRow = nullptr;
    // The signal is emitted while both rows exist, which makes it the one point where a listener
    // can carry over values the tree does not copy itself. The old pointer must not be kept beyond
    // the handler. The initial -1 would reveal that the handler never ran.
    QObject::connect(&shown.tree, &HResourcesTreeWidget::sigCopyItemData,
                     [&](HTreeWidgetItem *&created, HTreeWidgetItem *&old) {
                         newRow = created;
                         created->setOpacity(old->opacity());
                         copiedOpacity = old->opacity();
                     });
    shown.Drag("moved", "Folder");
    EXPECT_EQ(copiedOpacity, 40);
    EXPECT_EQ(Row(shown.tree, "moved"), newRow);
    EXPECT_EQ(newRow->opacity(), 40);
}

TEST(HResourcesTreeWidget, DraggingAFolderMovesItsSubtree)
{
    ShownTree shown;
    shown.Load({Entry("Moving", {"a", Entry("Inner", {"b"})}), Entry("Target", {"t"})});
    QSignalSpy changed(&shown.tree, &HResourcesTreeWidget::sigTreeViewChanged);

    // "b" lies two levels below "Moving", so this drop would put the folder inside itself. Both
    // refused drags must leave the tree unchanged, since the third one continues with the same
    // rows.
    shown.Drag("Moving", "b");
    EXPECT_EQ(changed.size(), 0) << "not into its own subtree";
    shown.Drag("Moving", "Moving");
    EXPECT_EQ(changed.size(), 0) << "not onto itself";

    shown.Drag("Moving", "Target");
    ASSERT_EQ(changed.size(), 1);
    EXPECT_EQ(changed[0][0].toString(), "") << "a folder carries no file";
    EXPECT_EQ(Describe(shown.tree).replaceInStrings("+", ""),
              (QStringList{"Target", "  Moving", "    a", "    Inner", "      b", "  t"}));
    EXPECT_NE(shown.tree.ItemWidget(Find(shown.tree, "b")), nullptr) << "descendants get their icons again";
    EXPECT_NE(shown.tree.ItemWidget(Find(shown.tree, "Moving")), nullptr);
}

TEST(HResourcesTreeWidget, ReleaseOverEmptySpaceMovesNothing)
{
    ShownTree shown;
    shown.Load({"a", "b"});
    QSignalSpy changed(&shown.tree, &HResourcesTreeWidget::sigTreeViewChanged);
    QSignalSpy released(&shown.tree, &HResourcesTreeWidget::DragItemReleaseSignal);
    // Inside the viewport but below the last row. A move needs a row under the cursor and a
    // release report needs the cursor outside, so neither signal may come.
    const QPoint empty(100, shown.tree.viewport()->height() - 10);
    shown.Drag(shown.Centre("a"), empty);
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(released.size(), 0) << "still inside the tree";
    EXPECT_EQ(Describe(shown.tree).replaceInStrings("+", ""), (QStringList{"a", "b"}));
}

TEST(HResourcesTreeWidget, ReleaseOutsideReportsThePreviewCorner)
{
    struct Case { const char *type; QPoint offset; };
    // The offset from the preview's corner to the cursor depends on the type, whose case is
    // ignored. Releasing at (-300, 40) gives the corner (-349, 26) for an image and (-349, 32) for
    // a video, before mapping to the screen.
    const Case cases[] = {{"IMAGE", QPoint(49, 14)}, {"video", QPoint(49, 8)}, {"VIDEO", QPoint(49, 8)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.type);
        ShownTree shown;
        // The temporary bytes live until the end of this statement, and `Entry` copies them into
        // its own string, so the pointer does not dangle.
        shown.Load({Entry(QString("clip:%1").arg(c.type).toUtf8().constData())});
        QSignalSpy released(&shown.tree, &HResourcesTreeWidget::DragItemReleaseSignal);
        const QPoint outside(-300, 40);
        shown.Drag(shown.Centre("clip"), outside);
        ASSERT_EQ(released.size(), 1);
        EXPECT_EQ(released[0][0].toPoint(), shown.tree.viewport()->mapToGlobal(outside) - c.offset);
        auto *record = static_cast<IHResourceFile *>(released[0][1].value<void *>());
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->fileDes, shown.library.PathOf("clip"));
    }
}

TEST(HResourcesTreeWidget, RowWithoutThumbnailReportsTheCursorOnlyOutside)
{
    ShownTree shown;
    auto manager = QSharedPointer<HResourceManager>::create();
    const QString bare = WriteResource(TestEnvironment::TempRoot() + "/bare", "bare", "IMAGE", "/nowhere/x.png");
    manager->addItem(new HResourceFile(bare));
    shown.tree.loadResourcesToTreeWidget(manager, QString(), false);
    // Without an icon there is no preview to measure from, so the report further down is expected
    // at the cursor itself, with no offset.
    ASSERT_EQ(shown.tree.ItemWidget(Find(shown.tree, "bare")), nullptr);
    QSignalSpy released(&shown.tree, &HResourcesTreeWidget::DragItemReleaseSignal);

    const QPoint empty(100, shown.tree.viewport()->height() - 10);
    shown.Drag(shown.Centre("bare"), empty);
    EXPECT_EQ(released.size(), 0) << "released inside the tree";

    const QPoint outside(-300, 40);
    shown.Drag(shown.Centre("bare"), outside);
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released[0][0].toPoint(), shown.tree.viewport()->mapToGlobal(outside));
}

TEST(HResourcesTreeWidget, FolderDraggedOutReportsNothing)
{
    ShownTree shown;
    shown.Load({Entry("Folder", {})});
    QSignalSpy released(&shown.tree, &HResourcesTreeWidget::DragItemReleaseSignal);
    // A folder row has no resource record to hand over, so leaving the tree with one stays silent
    // even though the cursor is outside.
    shown.Drag(shown.Centre("Folder"), QPoint(-300, 40));
    EXPECT_EQ(released.size(), 0);
}

TEST(HResourcesTreeWidget, DisabledDragMoveNeitherMovesNorReports)
{
    ShownTree shown;
    shown.Load({"a", Entry("Folder", {})});
    // Switched off after loading, so both uses of a drag are tried on existing rows: a move onto a
    // folder and a release outside. The flag has to block both.
    shown.tree.SetDragMoveEnable(false);
    QSignalSpy changed(&shown.tree, &HResourcesTreeWidget::sigTreeViewChanged);
    QSignalSpy released(&shown.tree, &HResourcesTreeWidget::DragItemReleaseSignal);
    shown.Drag("a", "Folder");
    shown.Drag(shown.Centre("a"), QPoint(-300, 40));
    EXPECT_EQ(changed.size(), 0);
    EXPECT_EQ(released.size(), 0);
    EXPECT_EQ(shown.tree.findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly).size(), 0)
        << "no preview";
}

TEST(HResourcesTreeWidget, SecondPressWhileHeldIsIgnored)
{
    ShownTree shown;
    shown.Load({"a"});
    QSignalSpy presses(&shown.tree, &HResourcesTreeWidget::mousePressSignal);
    ViewMouse::Press(shown.tree.viewport(), shown.Centre("a"));
    // A different button does not help: until the release, a further press is swallowed and the
    // count stays at 1. The press after the release is the second one reported.
    ViewMouse::Press(shown.tree.viewport(), shown.Centre("a"), Qt::RightButton);
    EXPECT_EQ(presses.size(), 1);
    ViewMouse::Release(shown.tree.viewport(), shown.Centre("a"));
    ViewMouse::Press(shown.tree.viewport(), shown.Centre("a"));
    EXPECT_EQ(presses.size(), 2);
}

TEST(HResourcesTreeWidget, RightPressReportsByTreeType)
{
    struct Case { TreeWidgetType type; const char *signal; };
    // Signals are held as `SIGNAL()` strings so that one table can name a different signal for
    // each type, and `QSignalSpy` accepts them in that form.
    const Case cases[] = {{LocalResourceTree, SIGNAL(LocalResourceItemHandlerSignal(QPoint))},
                          {InputSourceTree, SIGNAL(InputResourceItemHandlerSignal(QPoint))},
                          {CompositeResourceTree, SIGNAL(CompositeResourceItemHandlerSignal(QPoint))}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.signal);
        ShownTree shown;
        shown.Load({"a"});
        shown.tree.SetTreeType(c.type);
        QSignalSpy local(&shown.tree, SIGNAL(LocalResourceItemHandlerSignal(QPoint)));
        QSignalSpy input(&shown.tree, SIGNAL(InputResourceItemHandlerSignal(QPoint)));
        QSignalSpy composite(&shown.tree, SIGNAL(CompositeResourceItemHandlerSignal(QPoint)));
        QSignalSpy expected(&shown.tree, c.signal);

        const QPoint empty(100, shown.tree.viewport()->height() - 10);
        ViewMouse::Press(shown.tree.viewport(), empty, Qt::RightButton);
        EXPECT_EQ(shown.tree.GetRightClickItem(), nullptr);
        // The sum over all three signals is 1 and the expected one also fired once, so the other
        // two stayed silent. A press on empty space still reports, with a null right-click item,
        // and handlers have to cope with that.
        EXPECT_EQ(local.size() + input.size() + composite.size(), 1);
        ASSERT_EQ(expected.size(), 1);
        EXPECT_EQ(expected[0][0].toPoint(), shown.tree.viewport()->mapToGlobal(empty));
        // This release is required before the next press, because the tree ignores a press while
        // another button is still held.
        ViewMouse::Release(shown.tree.viewport(), empty, Qt::RightButton);

        ViewMouse::Press(shown.tree.viewport(), shown.Centre("a"), Qt::RightButton);
        EXPECT_EQ(shown.tree.GetRightClickItem(), Row(shown.tree, "a"));
        EXPECT_TRUE(Row(shown.tree, "a")->isSelected());
        ViewMouse::Release(shown.tree.viewport(), shown.Centre("a"), Qt::RightButton);
    }
}

// The item menu runs while the right press is handled, and its Delete removes the
// selected rows: a right press beside the selection starts a new one, a right
// press inside it keeps it.
TEST(HResourcesTreeWidget, RightPressBesideTheSelectionSelectsThatRowAlone)
{
    ShownTree shown;
    shown.Load({"a", "b", "c"});
    shown.tree.SetTreeType(LocalResourceTree);
    QString selectedForMenu;
    // Reads the selection at the moment the signal arrives, inside the press, which is what a menu
    // opened there would act on. Reading it after the press would miss a selection changed too
    // late.
    QObject::connect(&shown.tree, &HResourcesTreeWidget::LocalResourceItemHandlerSignal, [&] {
        QStringList names;
        for (QTreeWidgetItem *row : shown.tree.selectedItems())
            names << row->text(1);
        // `selectedItems()` promises no order, so the names are sorted before being compared with
        // "a c".
        names.sort();
        selectedForMenu = names.join(' ');
    });
    auto rightPress = [&shown](const QString &name) {
        ViewMouse::Press(shown.tree.viewport(), shown.Centre(name), Qt::RightButton);
        ViewMouse::Release(shown.tree.viewport(), shown.Centre(name), Qt::RightButton);
    };
    Row(shown.tree, "a")->setSelected(true);
    rightPress("b");
    EXPECT_EQ(selectedForMenu, "b");

    shown.tree.clearSelection();
    Row(shown.tree, "a")->setSelected(true);
    Row(shown.tree, "c")->setSelected(true);
    rightPress("a");
    EXPECT_EQ(selectedForMenu, "a c");
}

TEST(HResourcesTreeWidget, RowIsReportedOnceTheCursorRestsOnIt)
{
    ShownTree shown;
    shown.Load({"a", "b"});
    shown.tree.activateWindow();
    ASSERT_TRUE(ViewMouse::WaitUntil([] { return QGuiApplication::applicationState() == Qt::ApplicationActive; }));
    QList<QPair<void *, bool>> reports;
    QObject::connect(&shown.tree, &HResourcesTreeWidget::HoverItemInfoSignal,
                     [&](QPoint, void *row, bool show) { reports.append({row, show}); });

    // `Qt::NoButton` makes this a hover and not a drag.
    ViewMouse::Move(shown.tree.viewport(), shown.Centre("a"), Qt::NoButton);
    ASSERT_TRUE(ViewMouse::WaitUntil([&] { return !reports.isEmpty(); }, TestPatience::EffectMs));
    EXPECT_EQ(reports[0].first, Find(shown.tree, "a"));
    EXPECT_TRUE(reports[0].second);
    // Nothing more may come: the hover timer's ticks due within half a second run first.
    ASSERT_TRUE(TestTimers::RunTimersDueWithin(500));
    EXPECT_EQ(reports.size(), 1) << "reported once while the cursor rests";

    // Leaving the row for empty space must produce one closing report with a null row and false,
    // which tells a listener to hide what it showed.
    const QPoint empty(100, shown.tree.viewport()->height() - 10);
    ViewMouse::Move(shown.tree.viewport(), empty, Qt::NoButton);
    ASSERT_TRUE(ViewMouse::WaitUntil([&] { return reports.size() == 2; }, TestPatience::EffectMs));
    EXPECT_EQ(reports[1].first, nullptr);
    EXPECT_FALSE(reports[1].second);
    ASSERT_TRUE(TestTimers::RunTimersDueWithin(500));
    EXPECT_EQ(reports.size(), 2) << "the timer stops after the final report";
}

TEST(HResourcesTreeWidget, DroppedFilesAreReportedOnlyOverARow)
{
    ShownTree shown;
    shown.Load({"a", "b"});
    QList<QPair<QTreeWidgetItem *, QStringList>> dropped;
    QObject::connect(&shown.tree, &HResourcesTreeWidget::DragResourceFolderExSignal,
                     [&](QTreeWidgetItem *row, QStringList files) { dropped.append({row, files}); });
    QMimeData mime;
    // The web address is not a local file, so its path comes out empty but keeps its place in the
    // list. Three URLs give three strings, and receivers must skip the empty one.
    mime.setUrls({QUrl::fromLocalFile("/media/one.png"), QUrl("https://example.org/x"),
                  QUrl::fromLocalFile("/media/two.mp4")});

    // Selecting "a" first shows that dragging over "b" replaces the selection instead of adding to
    // it.
    Row(shown.tree, "a")->setSelected(true);
    QDragMoveEvent over(shown.Centre("b"), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    EnterThenSend(shown.tree.viewport(), &over, &mime);
    EXPECT_TRUE(over.isAccepted());
    EXPECT_EQ(shown.tree.selectedItems(), QList<QTreeWidgetItem *>{Find(shown.tree, "b")});

    const QPoint empty(100, shown.tree.viewport()->height() - 10);
    // The drop is sent through a fresh enter event, since the previous drag move does not end in a
    // drop. With no row under the position, nothing may be reported.
    QDropEvent outside(empty, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    EnterThenSend(shown.tree.viewport(), &outside, &mime);
    EXPECT_EQ(dropped.size(), 0);

    QDropEvent onRow(shown.Centre("b"), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    EnterThenSend(shown.tree.viewport(), &onRow, &mime);
    ASSERT_EQ(dropped.size(), 1);
    EXPECT_EQ(dropped[0].first, Find(shown.tree, "b"));
    EXPECT_EQ(dropped[0].second, (QStringList{"/media/one.png", "", "/media/two.mp4"}));
}

TEST(HResourcesTreeWidget, DragWithoutUrlsIsRefused)
{
    HResourcesTreeWidget tree;
    QMimeData mime;
    mime.setText("plain");
    // A drop event starts out as not accepted, so false after delivery means the tree declined the
    // plain text. Refusing at the enter stage keeps the later moves and drops away.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(tree.viewport(), &enter);
    EXPECT_FALSE(enter.isAccepted());
}

TEST(HResourcesTreeWidget, HeaderFollowsTheLanguage)
{
    HResourcesTreeWidget tree;
    EXPECT_EQ(tree.columnCount(), 4);
    // This order fixes the column numbers used throughout: name is 1 and type is 3.
    EXPECT_EQ(HeaderTexts(tree), (QStringList{"Thumbnail", "Name", "Resolution", "Type"}));
    EXPECT_EQ(tree.columnWidth(0), 70);

    FrenchTranslator french;
    QCoreApplication::installTranslator(&french);
    tree.UpdateUILang();
    // The header keeps the strings it was given in `UpdateUILang`, so the translator can go before
    // the comparison and does not affect later tests. "Type" stays as it is because the translator
    // has no text for it.
    QCoreApplication::removeTranslator(&french);
    EXPECT_EQ(HeaderTexts(tree), (QStringList{"Vignette", "Nom", "Résolution", "Type"}));
}
