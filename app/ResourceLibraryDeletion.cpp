// Deleting the entries the user selected: what is still used by a composite
// resource, a plan or the canvas stays, and one message names it.
#include "ResourceLibrary.h"

#include "HD3DProject.h"
#include "HDragListWidget.h"
#include "HLogger.h"
#include "HResourceFile.h"
#include "HResourceFolder.h"
#include "HMessageBox.h"
#include "HProgramPlan.h"
#include "MainWindow.h"
#include "StagecoreWindow.h"

#include "areapanels/IHAreaPlayState.h"
#include "resources/HPlayingListResourceFile.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QCoreApplication>
#include <QListWidget>
#include <QTabWidget>
#include <QTreeWidget>

namespace {

// Separate bits, so that several uses fit in one int: 5 means a top-level composite resource and a
// plan, and UsageWords lists both.
enum UsageBit { InCompositeResource = 1, InCompositeFolder = 2, InPlan = 4, OnCanvas = 8 };

const char CompositeType[] = "composite resource";

QString UserDataText(const QTreeWidgetItem *item)
{
    const auto *entry = dynamic_cast<const Lumo::HTreeWidgetItem *>(item);
    return entry ? entry->userData().toString() : QString();
}

bool HasSelectedAncestor(const QTreeWidgetItem *item)
{
    for (const QTreeWidgetItem *parent = item->parent(); parent; parent = parent->parent()) {
        if (parent->isSelected())
            return true;
    }
    return false;
}

QString UsageWords(int usedBy)
{
    QStringList words;
    const std::pair<int, const char *> table[] = {{InCompositeResource, QT_TRANSLATE_NOOP("MainWindow", "Composite Resources")},
                                                  {InCompositeFolder, QT_TRANSLATE_NOOP("MainWindow", "folder")},
                                                  {InPlan, QT_TRANSLATE_NOOP("MainWindow", "Plan")},
                                                  {OnCanvas, QT_TRANSLATE_NOOP("MainWindow", "Canvas")}};
    for (const auto &[bit, word] : table) {
        if (usedBy & bit)
            words << QCoreApplication::translate("MainWindow", word);
    }
    return words.join(',');
}

bool PlaylistLists(const QString &playlistFile, const QString &lmprPath)
{
    Lumo::HPlayingListResourceFile playlist;
    // The playlist is read from its file at each call. One that does not load, or is not of the
    // composite type, counts as not using the resource.
    if (!playlist.Load(playlistFile) || playlist.pluginType != CompositeType)
        return false;
    playlist.SyncBaseData();
    return playlist.data.files.contains(lmprPath);
}

bool FolderLists(const Lumo::HResourceFolder &folder, const QString &lmprPath)
{
    for (const Lumo::HResourceItem *entry : folder.resourceList()) {
        const auto *subFolder = dynamic_cast<const Lumo::HResourceFolder *>(entry);
        const auto *file = dynamic_cast<const Lumo::HResourceFile *>(entry);
        if ((subFolder && FolderLists(*subFolder, lmprPath)) || (file && PlaylistLists(file->file(), lmprPath)))
            return true;
    }
    return false;
}

// The usage bit of the first composite resource of the library that lists the
// file: a top-level one or one inside a folder; 0 when none does.
int CompositeUse(const QList<Lumo::HResourceItem *> &library, const QString &lmprPath)
{
    // The search ends at the first hit, so a resource listed both by a top-level composite and by
    // one in a folder reports just the one that comes earlier in the library.
    for (const Lumo::HResourceItem *entry : library) {
        if (const auto *folder = dynamic_cast<const Lumo::HResourceFolder *>(entry)) {
            if (FolderLists(*folder, lmprPath))
                return InCompositeFolder;
        } else if (const auto *file = dynamic_cast<const Lumo::HResourceFile *>(entry)) {
            if (PlaylistLists(file->file(), lmprPath))
                return InCompositeResource;
        }
    }
    return 0;
}

// Searches depth first below item, testing a child before its own children; item itself is not
// tested. The first match wins, so the order in the tree decides between duplicates. A null item
// gives null.
template<typename Match>
QTreeWidgetItem *FindInside(QTreeWidgetItem *item, const Match &match)
{
    for (int index = 0; item && index < item->childCount(); ++index) {
        QTreeWidgetItem *child = item->child(index);
        if (match(child))
            return child;
        if (QTreeWidgetItem *found = FindInside(child, match))
            return found;
    }
    return nullptr;
}

} // namespace

void ResourceLibrary::DeleteResourceItems(QTreeWidget *tree)
{
    if (!tree)
        return;
    const QList<QTreeWidgetItem *> selected = tree->selectedItems();
    if (selected.isEmpty())
        return;
    if (m.sysConfig.promptForDeletion
        && HMessageBox(&window_, tr("Prompt"), tr("Are you sure to delete it?"), tr("Yes"), tr("No"), QString()).exec()
               != 1)
        return;
    // A folder takes its content along, so entries below a selected folder are left out. Otherwise
    // the loop could reach an item that had already gone with its folder.
    QList<QTreeWidgetItem *> topmost;
    for (QTreeWidgetItem *item : selected) {
        if (!HasSelectedAncestor(item))
            topmost << item;
    }
    int usedBy = 0;
    QStringList kept;
    for (QTreeWidgetItem *item : topmost) {
        if (ResourceLibrary::RecordOf(item)) {
            // An empty name means that the entry was not held back; a name goes into the message.
            // The bits in usedBy add up over the whole selection, so the message gives the uses of
            // all kept resources together.
            const QString name = DeleteResourceEntry(tree, item, &usedBy);
            if (!name.isEmpty())
                kept << name;
        } else {
            kept << DeleteFolderEntry(tree, item, &usedBy);
        }
    }
    if (kept.isEmpty())
        return;
    // arg() applies to the translated sentence before the names are joined to it, so a resource
    // name that contains %1 stays as it is.
    const QString text = kept.join("\r\n") + "\r\n"
                         + tr("Resource is referenced(%1),can not be deleted.Please remove it from the plan and save "
                              "the plan")
                               .arg(UsageWords(usedBy));
    HMessageBox(&window_, tr("Tips"), text, tr("OK"), QString(), QString()).exec();
}

QString ResourceLibrary::DeleteResourceEntry(QTreeWidget *tree, QTreeWidgetItem *entry, int *usedBy)
{
    const QSharedPointer<Lumo::IHResourceFile> record = ResourceLibrary::RecordOf(entry);
    if (!record)
        return QString();
    if (CheckResourceInUse(record->fileDes, usedBy))
        return record->name;
    // The last argument is true here and false in EmptyFolder, which by then has taken the entry
    // out of its own copy of the folder.
    RemoveResourceItem(tree, record.data(), entry, true);
    return QString();
}

// Works on the list that holds the folder: WriteBack passes in the parent's entries and gets back
// the list to replace them. That list is made of deep copies, without the folder if EmptyFolder
// could clear it, otherwise with what is left of it. The result names the resources that kept the
// folder alive.
QStringList ResourceLibrary::DeleteFolderEntry(QTreeWidget *tree, QTreeWidgetItem *entry, int *usedBy)
{
    if (!entry || ResourceLibrary::RecordOf(entry))
        return {};
    const QStringList idPath = GetFolderIdPath(entry, true);
    if (idPath.isEmpty())
        return {};
    // For the ids a, b, c the folder is c and its parent path a, b. A top-level folder leaves an
    // empty path.
    const QStringList parentPath = idPath.mid(0, idPath.size() - 1);
    QStringList usedFiles;
    const bool written = WriteBack(tree, parentPath, [&](const QList<Lumo::HResourceItem *> &entries) {
        LogFoldersAbove(KindOf(tree), parentPath);
        QList<Lumo::HResourceItem *> copies;
        for (const Lumo::HResourceItem *original : entries) {
            Lumo::HResourceItem *copy = original->deepCopy();
            auto *folder = dynamic_cast<Lumo::HResourceFolder *>(copy);
            if (!folder || folder->RandNum() != idPath.last()) {
                copies << copy;
                continue;
            }
            const bool unused = EmptyFolder(tree, folder, &usedFiles, usedBy);
            LogInfo("usedFiles:\n{}", usedFiles.join('\n').toStdString());
            if (unused) {
                // The tree entry goes first: folder points into copy, and its RandNum is still
                // needed for the search.
                RemoveFolderItem(tree, FindFolderItem(tree, folder->RandNum()));
                delete copy;
            } else {
                if (!parentPath.isEmpty())
                    LogInfo("root folder: {}, RandNum: {}", folder->Name().toStdString(), folder->RandNum().toStdString());
                copies << copy;
            }
        }
        return copies;
    });
    QStringList names;
    for (const QString &file : written ? usedFiles : QStringList()) {
        if (const QSharedPointer<Lumo::IHResourceFile> record = LoadResourceRecord(file))
            names << record->name;
    }
    return names;
}

void ResourceLibrary::LogFoldersAbove(int kind, const QStringList &parentPath) const
{
    // Looks up ever longer beginnings of the path: for a, b first a, then a, b. The walk ends at
    // the first folder that is not found.
    for (int depth = 1; depth <= parentPath.size(); ++depth) {
        const Lumo::HResourceFolder *folder = FindFolder(EntriesOf(kind), parentPath.mid(0, depth));
        if (!folder)
            return;
        if (depth == 1)
            LogInfo("root folder: {}", folder->Name().toStdString());
        else
            LogInfo("root folder: {}, RandNum: {}", folder->Name().toStdString(), folder->RandNum().toStdString());
    }
}

// Takes what is not in use out of folder and out of the tree, going down into sub-folders, and
// returns true when nothing in use was met. A folder with one used file keeps that file, and the
// folders above it stay too, while its unused neighbours are removed.
bool ResourceLibrary::EmptyFolder(QTreeWidget *tree, Lumo::HResourceFolder *folder, QStringList *usedFiles,
                                  int *usedBy)
{
    if (!folder)
        return true;
    bool unused = true;
    const QList<Lumo::HResourceItem *> entries = folder->resourceList();
    // Runs from the end because a removal moves up the entries behind it: after index 2 is taken
    // out, 0 and 1 still mean the same in folder and in entries, which is a copy of the list. Used
    // files are therefore reported last one first.
    for (int index = entries.size() - 1; index >= 0; --index) {
        if (auto *sub = dynamic_cast<Lumo::HResourceFolder *>(entries[index])) {
            if (!EmptyFolder(tree, sub, usedFiles, usedBy)) {
                unused = false;
                continue;
            }
            // Copied before the delete, which frees sub, because the tree search still needs the
            // id. The file's path below is copied for the same reason.
            const QString randNum = sub->RandNum();
            delete folder->removeItem(index);
            RemoveFolderItem(tree, FindFolderItem(tree, randNum));
        } else if (auto *file = dynamic_cast<Lumo::HResourceFile *>(entries[index])) {
            const QString path = file->file();
            if (CheckResourceInUse(path, usedBy)) {
                usedFiles->append(path);
                unused = false;
                continue;
            }
            delete folder->removeItem(index);
            QTreeWidgetItem *treeEntry = FindItemByFile(tree, path);
            if (const QSharedPointer<Lumo::IHResourceFile> record = ResourceLibrary::RecordOf(treeEntry))
                RemoveResourceItem(tree, record.data(), treeEntry, false);
        }
    }
    return unused;
}

// Goes on after a hit, so that the message can name each kind of use found. Bits are added to
// usedBy and not reset: 4 from one file and 8 from the next give 12. usedBy may be null when just
// the answer is wanted.
bool ResourceLibrary::CheckResourceInUse(const QString &lmprPath, int *usedBy)
{
    if (lmprPath.isEmpty() || !Tree(ResourcePage::Composite))
        return false;
    int found = 0;
    // Composites are searched only while the local page is shown; on another page the canvas and
    // the plans decide.
    if (m.tabWidget && m.tabWidget->currentIndex() == ResourcePage::Local) {
        // The library as the project file has it: the tree leaves out what its search
        // text hides and playlists whose plug-in is not loaded, which use it all the same.
        Lumo::HD3DProject project;
        if (project.Load(m.projectInfo.projectFile) && project.compositeResManager)
            found |= CompositeUse(project.compositeResManager->CompositeResList(), lmprPath);
    }
    // A row without a widget, or with one of another type, is passed over, as qobject_cast gives
    // null for both.
    for (int index = 0; m.PlayList && index < m.PlayList->topLevelItemCount(); ++index) {
        auto *row = qobject_cast<IHAreaPlayState *>(m.PlayList->itemWidget(m.PlayList->topLevelItem(index), 0));
        if (row && row->GetResourceLmprFile() == lmprPath) {
            found |= OnCanvas;
            break;
        }
    }
    if (PlansUse(PlanFiles(), lmprPath))
        found |= InPlan;
    if (usedBy)
        *usedBy |= found;
    return found != 0;
}

bool ResourceLibrary::PlansUse(const QList<QString> &planFiles, const QString &lmprPath) const
{
    return m.playoutWindow && m.playoutWindow->CheckIfResourceInuse(planFiles, lmprPath);
}

QList<QString> ResourceLibrary::PlanFiles() const
{
    QList<QString> files;
    for (int index = 0; m.PlanListWidget && index < m.PlanListWidget->count(); ++index) {
        // A plan entry holds its plan at Qt::UserRole; the trailing add entry holds none.
        const QVariant data = m.PlanListWidget->item(index)->data(Qt::UserRole);
        // The type is lost in the void pointer, so the cast is right only if the entry was stored
        // as an HProgramPlan pointer. A null pointer is skipped, and the plan is only read here.
        if (const auto *plan = data.canConvert<void *>() ? static_cast<const HProgramPlan *>(data.value<void *>()) : nullptr)
            files << plan->file;
    }
    return files;
}

QTreeWidgetItem *ResourceLibrary::FindItemById(QTreeWidget *tree, const QString &id) const
{
    // Starting at the invisible root takes in the top-level entries too, since FindInside tests
    // what lies below its start.
    return tree ? FindItemByIdInFolder(tree->invisibleRootItem(), id) : nullptr;
}

QTreeWidgetItem *ResourceLibrary::FindItemByIdInFolder(QTreeWidgetItem *folder, const QString &id) const
{
    return FindInside(folder, [&id](QTreeWidgetItem *item) {
        const QSharedPointer<Lumo::IHResourceFile> record = ResourceLibrary::RecordOf(item);
        return record && record->id == id;
    });
}

QTreeWidgetItem *ResourceLibrary::FindItemByFile(QTreeWidget *tree, const QString &lmprPath) const
{
    return tree ? FindItemByFileInFolder(tree->invisibleRootItem(), lmprPath) : nullptr;
}

QTreeWidgetItem *ResourceLibrary::FindItemByFileInFolder(QTreeWidgetItem *folder, const QString &lmprPath) const
{
    return FindInside(folder, [&lmprPath](QTreeWidgetItem *item) {
        const QSharedPointer<Lumo::IHResourceFile> record = ResourceLibrary::RecordOf(item);
        return record && record->fileDes == lmprPath;
    });
}

QTreeWidgetItem *ResourceLibrary::FindFolderItem(QTreeWidget *tree, const QString &randNum) const
{
    return tree ? FindFolderItemInFolder(tree->invisibleRootItem(), randNum) : nullptr;
}

QTreeWidgetItem *ResourceLibrary::FindFolderItemInFolder(QTreeWidgetItem *folder, const QString &randNum) const
{
    return FindInside(folder, [&randNum](QTreeWidgetItem *item) {
        // A folder is told from a resource by having no record. The test for an empty text keeps
        // an empty randNum from matching an item that has no text.
        return !ResourceLibrary::RecordOf(item) && !UserDataText(item).isEmpty() && UserDataText(item) == randNum;
    });
}

// Searches just the tree that CurrentResourceTree() gives; if the resource is not in it, view and
// selection stay as they are.
void ResourceLibrary::LocateResource(const QString &lmprPath)
{
    QTreeWidget *tree = window_.CurrentResourceTree();
    QTreeWidgetItem *entry = FindItemByFile(tree, lmprPath);
    if (!entry)
        return;
    tree->scrollToItem(entry, QAbstractItemView::EnsureVisible);
    if (entry->parent())
        entry->parent()->setExpanded(true);
    tree->clearSelection();
    entry->setSelected(true);
}
