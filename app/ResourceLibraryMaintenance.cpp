// Folders and resource entries of the libraries: every change of a tree is
// written into its library, re-read from the project file first, and the
// project is saved at once.
#include "ResourceLibrary.h"

#include "FallbackPlanFile.h"
#include "FilesBesideProject.h"
#include "HD3DProject.h"
#include "HDocumentConverter.h"
#include "HDocumentPageFiles.h"
#include "HInputResNameDialog.h"
#include "HLogger.h"
#include "HProgramPlan.h"
#include "HResourceInfoRefresh.h"
#include "KnownProjects.h"
#include "MainWindow.h"
#include "PlanFileAliases.h"
#include "RecentOpenProject.h"
#include "ResourceTreeOrder.h"

#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"
#include "views/IHTreeListResourceView.h"

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTreeWidget>

#include <algorithm>
#include <memory>

namespace {

const char FolderIcon[] = ":/images/new/resources_type_folder.svg";
const QSize FolderIconSize(48, 28);
const char DocumentType[] = "WPS";

// The text is looked up in the MainWindow translation context, so the context has to be named
// here; another one would miss the translation and show the plain English word.
QString FolderWord()
{
    return QCoreApplication::translate("MainWindow", "folder");
}

QString NewFolderName(const QString &name)
{
    return name.isEmpty() ? QCoreApplication::translate("MainWindow", "New Folder") : name;
}

// Counts within the parent folder, or among the top-level items when there is no parent. A
// parentless item that is not in the tree gives -1, which the removing methods take as a reason to
// do nothing.
int IndexAmongSiblings(QTreeWidget *tree, QTreeWidgetItem *item)
{
    return item->parent() ? item->parent()->indexOfChild(item) : tree->indexOfTopLevelItem(item);
}

// An edit hands back a whole new list, and writing that list into a library frees the entries it
// held. Edits therefore build on these copies and never pass on the stored pointers. Whoever calls
// this has to hand over or delete the copies.
QList<Lumo::HResourceItem *> DeepCopies(const QList<Lumo::HResourceItem *> &entries)
{
    QList<Lumo::HResourceItem *> copies;
    for (const Lumo::HResourceItem *entry : entries)
        copies << entry->deepCopy();
    return copies;
}

// A folder id not yet used in the library, drawn from the process-wide generator.
QString NewRandNum(const QList<Lumo::HResourceItem *> &library);

// Descends into every subfolder, because a new id must be unique in the whole library and not just
// among its siblings.
bool UsesRandNum(const QList<Lumo::HResourceItem *> &entries, const QString &randNum)
{
    for (Lumo::HResourceItem *entry : entries) {
        auto *folder = dynamic_cast<Lumo::HResourceFolder *>(entry);
        if (folder && (folder->RandNum() == randNum || UsesRandNum(folder->resourceList(), randNum)))
            return true;
    }
    return false;
}

// Draws a 32-bit number and writes it as decimal text, drawing again while any folder of the given
// library has it. Uniqueness holds for that library alone, so the list passed in should be freshly
// reloaded.
QString NewRandNum(const QList<Lumo::HResourceItem *> &library)
{
    QString randNum;
    do {
        randNum = QString::number(QRandomGenerator::global()->generate());
    } while (UsesRandNum(library, randNum));
    return randNum;
}

// Walks the folders depth first and appends to what the list already holds. Entries whose file is
// no longer on disk are left out, and a file listed twice is appended twice.
void CollectFiles(const QList<Lumo::HResourceItem *> &entries, QStringList *files)
{
    for (Lumo::HResourceItem *entry : entries) {
        if (auto *folder = dynamic_cast<Lumo::HResourceFolder *>(entry))
            CollectFiles(folder->resourceList(), files);
        else if (auto *file = dynamic_cast<Lumo::HResourceFile *>(entry); file && QFileInfo::exists(file->file()))
            files->append(file->file());
    }
}

} // namespace

// An empty result means "not a folder": the item is null, of another item type, or carries a
// resource record. The callers rely on this to tell folders from resources, so a folder entry
// needs its id set before it is used with them.
QString ResourceLibrary::FolderIdOf(const QTreeWidgetItem *item)
{
    const auto *entry = dynamic_cast<const Lumo::HTreeWidgetItem *>(item);
    if (!entry || RecordOf(item))
        return QString();
    return entry->userData().toString();
}

// Gives -1 for a tree that belongs to no page. The null test matters because a page whose tree is
// not set would otherwise match a null tree.
int ResourceLibrary::KindOf(const QTreeWidget *tree) const
{
    for (int kind = 0; kind < ResourcePage::Count; ++kind) {
        if (tree && m.resourcePages[kind].tree == tree)
            return kind;
    }
    return -1;
}

// A kind that is no page, such as the -1 of KindOf, gives null, so callers can pass KindOf's
// result straight in and test once. Ask for the pointer again after a reload instead of keeping
// it.
Lumo::HResourceLibrary *ResourceLibrary::WorkingLibrary(int kind) const
{
    switch (kind) {
    case ResourcePage::Local:
        return m.workingProject->resourceManager.data();
    case ResourcePage::Input:
        return m.workingProject->inputSourceResManager.data();
    case ResourcePage::Composite:
        return m.workingProject->compositeResManager.data();
    default:
        return nullptr;
    }
}

// The current library and the working project's library become the same shared object, so later
// edits of the working library are also seen through the current one. An unknown kind changes
// nothing.
void ResourceLibrary::TakeWorkingLibraryAsCurrent(int kind)
{
    if (kind == ResourcePage::Local)
        m.localLibrary = m.workingProject->resourceManager;
    else if (kind == ResourcePage::Input)
        m.inputLibrary = m.workingProject->inputSourceResManager;
    else if (kind == ResourcePage::Composite)
        m.compositeLibrary = m.workingProject->compositeResManager;
}

// Re-reads the working project and makes the tree's library the current one before returning its
// top-level entries. The entries are the library's own objects, not copies: RenameResourceFolder
// changes one in place. The result is empty, and nothing is reloaded, unless the tab widget and
// all three trees exist.
QList<Lumo::HResourceItem *> ResourceLibrary::ReloadLibraryList(QTreeWidget *tree)
{
    if (!m.tabWidget || !Tree(ResourcePage::Local) || !Tree(ResourcePage::Input) || !Tree(ResourcePage::Composite))
        return {};
    ReloadWorkingProject();
    const int kind = KindOf(tree);
    Lumo::HResourceLibrary *library = WorkingLibrary(kind);
    if (!library)
        return {};
    TakeWorkingLibraryAsCurrent(kind);
    return EntriesOf(kind);
}

// Does not test the library for null; callers check WorkingLibrary for the same kind first.
QList<Lumo::HResourceItem *> ResourceLibrary::EntriesOf(int kind) const
{
    switch (kind) {
    case ResourcePage::Local:
        return m.workingProject->resourceManager->resourceList();
    case ResourcePage::Input:
        return m.workingProject->inputSourceResManager->InputResList();
    case ResourcePage::Composite:
        return m.workingProject->compositeResManager->CompositeResList();
    default:
        return {};
    }
}

// Builds the path that FindFolder follows, outermost folder first. For an item in folder 20,
// itself inside folder 10, the walk upwards collects 20, 10 and the reversal gives 10, 20. Items
// without a folder id are skipped, so includeSelf adds nothing for a resource. An empty path
// stands for the top level of the library.
QStringList ResourceLibrary::GetFolderIdPath(QTreeWidgetItem *entry, bool includeSelf) const
{
    QStringList path;
    if (!entry)
        return path;
    if (includeSelf && !FolderIdOf(entry).isEmpty())
        path << FolderIdOf(entry);
    for (QTreeWidgetItem *ancestor = entry->parent(); ancestor; ancestor = ancestor->parent()) {
        if (!FolderIdOf(ancestor).isEmpty())
            path << FolderIdOf(ancestor);
    }
    std::reverse(path.begin(), path.end());
    return path;
}

// Follows the path one level per id and gives up with null as soon as an id is missing on its
// level. An empty path also gives null, so a caller that means the top level has to handle that
// case itself, as EditLibrary does.
Lumo::HResourceFolder *ResourceLibrary::FindFolder(const QList<Lumo::HResourceItem *> &entries,
                                                   const QStringList &idPath) const
{
    Lumo::HResourceFolder *folder = nullptr;
    QList<Lumo::HResourceItem *> level = entries;
    for (const QString &id : idPath) {
        Lumo::HResourceFolder *found = nullptr;
        for (Lumo::HResourceItem *entry : level) {
            auto *candidate = dynamic_cast<Lumo::HResourceFolder *>(entry);
            if (candidate && candidate->RandNum() == id) {
                found = candidate;
                break;
            }
        }
        if (!found)
            return nullptr;
        qDebug() << (folder ? "subFolder name: " : "root folder name: ") << found->Name();
        folder = found;
        level = folder->resourceList();
    }
    return folder;
}

// The common way for an edit to reach the project: reload, apply the edit to the folder named by
// the path, save. When the library or the folder is not found, the edit does not run, nothing is
// saved and the result is false.
bool ResourceLibrary::WriteBack(QTreeWidget *tree, const QStringList &idPath, const LibraryEdit &edit)
{
    // The returned list is not needed here; the call is made for the reload, and EditLibrary
    // fetches the entries again.
    ReloadLibraryList(tree);
    if (!EditLibrary(KindOf(tree), idPath, edit))
        return false;
    window_.SaveProject();
    return true;
}

// The edit receives the present entries of one level and must return the complete new list for it,
// made of new objects. An empty path edits the top level. This changes the working library only;
// saving is left to the caller.
bool ResourceLibrary::EditLibrary(int kind, const QStringList &idPath, const LibraryEdit &edit)
{
    Lumo::HResourceLibrary *library = WorkingLibrary(kind);
    if (!library)
        return false;
    const QList<Lumo::HResourceItem *> entries = EntriesOf(kind);
    if (idPath.isEmpty()) {
        // The edit has finished building its list before the library replaces the old entries, so
        // it can still read them.
        library->copyResourceList(edit(entries));
        return true;
    }
    Lumo::HResourceFolder *folder = FindFolder(entries, idPath);
    if (!folder)
        return false;
    folder->copyResourceList(edit(folder->resourceList()));
    return true;
}

// Gives the row its texts, a fresh id and its icon. The id has to be in place before the folder is
// written to the library, since AddFolderToLibrary and InsertFolderIntoLibrary read it back from
// the row.
void ResourceLibrary::SetUpFolderEntry(Lumo::HTreeWidgetItem *entry, QTreeWidget *tree, const QString &name)
{
    entry->setText(3, FolderWord());
    entry->setText(1, NewFolderName(name));
    const QList<Lumo::HResourceItem *> library = ReloadLibraryList(tree);
    entry->setUserData(NewRandNum(library));
    if (auto *resources = dynamic_cast<Lumo::HResourcesTreeWidget *>(tree))
        resources->setFolderItemIcon(entry, FolderIcon, entry->text(1), FolderIconSize);
}

// Appends the folder at the end of the parent, or at the top level when there is none. The row is
// attached to the tree first, because the library path is later derived from its ancestors.
QTreeWidgetItem *ResourceLibrary::AddFolderItem(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &name)
{
    if (!tree)
        return nullptr;
    auto *entry = new Lumo::HTreeWidgetItem(parent);
    if (!parent)
        tree->addTopLevelItem(entry);
    SetUpFolderEntry(entry, tree, name);
    entry->setThumbnail(FolderIcon);
    AddFolderToLibrary(tree, entry->text(1), entry);
    return entry;
}

// Places the new folder before the reference, or at the end of the top level without one.
QTreeWidgetItem *ResourceLibrary::InsertFolderItem(QTreeWidget *tree, QTreeWidgetItem *reference, const QString &name)
{
    if (!tree)
        return nullptr;
    auto *entry = new Lumo::HTreeWidgetItem(nullptr);
    if (!reference) {
        tree->addTopLevelItem(entry);
        SetUpFolderEntry(entry, tree, name);
        AddFolderToLibrary(tree, entry->text(1), entry);
        return entry;
    }
    QTreeWidgetItem *parent = reference->parent();
    // Taken before the insertion, which moves the reference down: with the reference at 2, the new
    // folder gets 2 and the reference becomes 3. The same number is then used for the library.
    const int index = IndexAmongSiblings(tree, reference);
    if (parent)
        parent->insertChild(index, entry);
    else
        tree->insertTopLevelItem(index, entry);
    SetUpFolderEntry(entry, tree, name);
    if (parent)
        parent->setExpanded(true);
    tree->setCurrentItem(entry);
    InsertFolderIntoLibrary(tree, entry->text(1), parent, entry, index);
    return entry;
}

// The path leaves out the entry itself, since its folder does not exist in the library yet and
// could not be found there.
void ResourceLibrary::AddFolderToLibrary(QTreeWidget *tree, const QString &name, QTreeWidgetItem *entry)
{
    const QString randNum = FolderIdOf(entry);
    WriteBack(tree, GetFolderIdPath(entry, false), [&](const QList<Lumo::HResourceItem *> &entries) {
        return DeepCopies(entries) << new Lumo::HResourceFolder(name, randNum);
    });
}

// Here the path includes the parent, as the new folder goes into the parent's own list. A null
// parent gives an empty path and so the top level.
void ResourceLibrary::InsertFolderIntoLibrary(QTreeWidget *tree, const QString &name, QTreeWidgetItem *parent,
                                              QTreeWidgetItem *entry, int index)
{
    const QString randNum = FolderIdOf(entry);
    if (randNum.isEmpty())
        return;
    WriteBack(tree, GetFolderIdPath(parent, true), [&](const QList<Lumo::HResourceItem *> &entries) {
        QList<Lumo::HResourceItem *> copies = DeepCopies(entries);
        if (index >= 0 && index < copies.size())
            copies.insert(index, new Lumo::HResourceFolder(name, randNum));
        return copies;
    });
}

// Shows the resource in the tree first and then lists its file in the library, in the folder where
// the row ended up. If no row could be made, the library stays as it is.
void ResourceLibrary::InsertResourceItem(QTreeWidget *tree, const QSharedPointer<Lumo::IHResourceFile> &record,
                                         QTreeWidgetItem *reference)
{
    QTreeWidgetItem *entry = MakeResourceEntry(tree, record, reference);
    if (!entry)
        return;
    AddFileToLibrary(tree, record->fileDes, entry);
    // A conversion can report before its resource has a row; ParseDataFinish keeps such a report.
    // With the row now in the local tree, the report can be applied.
    if (KindOf(tree) == ResourcePage::Local)
        DeliverWaitingPageReports();
}

QTreeWidgetItem *ResourceLibrary::MakeResourceEntry(QTreeWidget *tree, const QSharedPointer<Lumo::IHResourceFile> &record,
                                                    QTreeWidgetItem *reference)
{
    QTreeWidgetItem *parent = nullptr;
    // A resource as reference puts the new row beside it, in the same folder; a folder as
    // reference takes the row inside.
    if (reference)
        parent = ResourceLibrary::RecordOf(reference) ? reference->parent() : reference;
    if (!tree || !record || !QFileInfo::exists(record->fileDes))
        return nullptr;
    auto *entry = new Lumo::HTreeWidgetItem(parent);
    const QSharedPointer<Lumo::IHTreeListResourceView> view = CreateResourceRow(tree, entry, record->fileDes);
    if (!view) {
        // The entry was attached to its parent when it was constructed; deleting it also takes it
        // out of the tree again.
        delete entry;
        return nullptr;
    }
    if (!parent)
        tree->addTopLevelItem(view->GetTreeListWidget() ? view->GetTreeListWidget() : entry);
    ShowThumbnail(tree, entry, view);
    return entry;
}

void ResourceLibrary::AddFileToLibrary(QTreeWidget *tree, const QString &lmprPath, QTreeWidgetItem *entry)
{
    if (!entry)
        return;
    WriteBack(tree, GetFolderIdPath(entry, false), Appending({lmprPath}));
}

// Makes an edit for WriteBack or EditLibrary that keeps the present entries and adds the files at
// the end in the given order. The list is captured by value because the edit runs after this call
// has returned.
ResourceLibrary::LibraryEdit ResourceLibrary::Appending(const QStringList &lmprFiles)
{
    return [lmprFiles](const QList<Lumo::HResourceItem *> &entries) {
        QList<Lumo::HResourceItem *> copies = DeepCopies(entries);
        for (const QString &file : lmprFiles)
            copies << new Lumo::HResourceFile(file);
        return copies;
    };
}

void ResourceLibrary::RenameResourceFolder(QTreeWidget *tree, QTreeWidgetItem *item)
{
    if (!item)
        return;
    const QString shown = item->text(1);
    const QString name = AskName(shown);
    // An item without a folder id must stop here: it would be left out of the path, which would
    // then end at its parent, and the parent would be renamed.
    if (name.isNull() || name == shown || FolderIdOf(item).isEmpty())
        return;
    Lumo::HResourceFolder *folder = FindFolder(ReloadLibraryList(tree), GetFolderIdPath(item, true));
    if (!folder)
        return;
    // The folder found belongs to the reloaded working library, so changing it in place is enough
    // for the save that follows. The row takes the name last, once the folder was really found.
    folder->SetName(name);
    window_.SaveProject();
    item->setText(1, name);
}

// The entry pointer is cast without a check, so it must be an IHResourceFile pointer or null. With
// an empty name the user is asked; a given name is used as it stands, with no extension added.
void ResourceLibrary::RenameResourceFile(QTreeWidget *, QTreeWidgetItem *item, void *entry, const QString &name)
{
    auto *record = static_cast<Lumo::IHResourceFile *>(entry);
    if (!record)
        return;
    QString newName = name;
    if (newName.isEmpty()) {
        QString shown = record->name;
        QString extension;
        // The extension is held back from the dialog so that it survives the rename. If the
        // filters contain "*.mp4", "Clip.MP4" is shown as "Clip", and entering "Intro" gives
        // "Intro.MP4". The suffix is compared in lower case but restored in its own spelling. An
        // unknown suffix stays part of the editable name.
        const QString suffix = QFileInfo(shown).suffix().toLower();
        if (!suffix.isEmpty() && CollectPluginFileFilters().contains("*." + suffix)) {
            extension = shown.mid(shown.lastIndexOf('.'));
            shown.chop(extension.size());
        }
        newName = AskName(shown);
        if (newName.isNull() || newName == shown)
            return;
        newName += extension;
    }
    // The name is changed in a record read afresh from the file, so the save does not write back
    // other values the tree's record may still hold. The shown record and the row follow only
    // after a successful save.
    const QSharedPointer<Lumo::IHResourceFile> fresh = LoadResourceRecord(record->fileDes);
    if (!fresh)
        return;
    const QString oldName = fresh->name;
    fresh->name = newName;
    if (!fresh->Save(fresh->fileDes))
        return;
    m.projectModified = true;
    record->name = newName;
    if (item)
        item->setText(1, newName);
    // The areas showing the resource take the new name, as an edit's rename gives it.
    Lumo::HResourceInfoRefresh renamed(record->id);
    window_.SendCommand(&renamed);
    FollowRenameInPlanFiles(fresh->fileDes, oldName, newName);
}

// Updates the plans of the open project first, then those of each other known project whose
// library lists the same file.
void ResourceLibrary::FollowRenameInPlanFiles(const QString &lmprFile, const QString &oldName, const QString &newName)
{
    QList<QPair<QString, QString>> plans; // file, id
    for (const HProgramPlan *plan : qAsConst(m.projectPlans))
        plans << qMakePair(plan->file, plan->id);
    FollowRenameInPlans(m.projectInfo.projectFile, plans, lmprFile, oldName, newName);
    // A save-as copy shares the resource files: its plans name the areas alike.
    for (const QString &other : OtherProjects(m.projectInfo.projectFile)) {
        Lumo::HD3DProject project;
        if (!project.Load(other) || !project.resourceManager
            || !project.resourceManager->getAllFilePaths().contains(lmprFile))
            continue;
        // Plan paths stored in another project go through FilesBesideProject, made from that
        // project's saved folder and the path it was loaded from. The open project's plan paths
        // above are used directly.
        const FilesBesideProject beside(project.projectBaseInfo.GetSavedFolder(), other);
        plans.clear();
        for (const Lumo::HPlanList &plan : qAsConst(project.planList))
            plans << qMakePair(beside.Follow(plan.GetFile()), plan.GetId());
        FollowRenameInPlans(other, plans, lmprFile, oldName, newName);
    }
}

void ResourceLibrary::FollowRenameInPlans(const QString &projectFile, const QList<QPair<QString, QString>> &plans,
                                          const QString &lmprFile, const QString &oldName, const QString &newName)
{
    for (const auto &[file, id] : plans) {
        // A copied show may still name the original show's file: that file is the original's to follow.
        if (FallbackPlanFile::IsAnotherShows(file, projectFile, id))
            continue;
        // A plan file that cannot be written is logged and the loop goes on, so one failure does
        // not keep the remaining plans on the old name.
        if (!PlanFileAliases::FollowRename(file, lmprFile, oldName, newName))
            LogError("The plan file could not be written with the resource's new name [{}]",
                     file.toLocal8Bit().constData());
    }
}

// For a name changed by an edit that is already saved: the new name is read from the file and
// compared with the former one. An unknown former name or an unchanged one leaves the plans alone.
void ResourceLibrary::FollowEditedName(const QString &lmprFile, const QString &formerName)
{
    const QSharedPointer<Lumo::IHResourceFile> stored = LoadResourceRecord(lmprFile);
    if (stored && !formerName.isEmpty() && stored->name != formerName)
        FollowRenameInPlanFiles(lmprFile, formerName, stored->name);
}

// A cancelled dialog gives a null string, which callers test with isNull to tell it from an
// entered text. The dialog is made at first use and kept, so the shown name is set on each call.
QString ResourceLibrary::AskName(const QString &shown)
{
    if (!nameDialog_)
        nameDialog_ = std::make_unique<HInputResNameDialog>(&window_);
    nameDialog_->SetName(shown);
    if (nameDialog_->exec() != QDialog::Accepted)
        return QString();
    return nameDialog_->GetName();
}

void ResourceLibrary::RemoveResourceItem(QTreeWidget *tree, Lumo::IHResourceFile *record, QTreeWidgetItem *entry,
                                         bool alsoFromLibrary)
{
    if (!tree || !record || !entry || !QFileInfo::exists(record->fileDes))
        return;
    const int index = IndexAmongSiblings(tree, entry);
    if (index < 0)
        return;
    // Must come before the row is deleted: the folder path is read from the row's ancestors.
    // Without alsoFromLibrary only the row goes, and the library and the files stay.
    if (alsoFromLibrary)
        RemoveFileFromLibrary(tree, record->fileDes, entry);
    delete entry;
    if (auto *resources = dynamic_cast<Lumo::HResourcesTreeWidget *>(tree))
        resources->resetHoveredItem();
}

// Drops the matching entries from the row's folder and saves the project before any file is
// deleted. If the folder is not found in the library, nothing was written and the files are kept.
void ResourceLibrary::RemoveFileFromLibrary(QTreeWidget *tree, const QString &lmprPath, QTreeWidgetItem *entry)
{
    if (!entry)
        return;
    const QStringList idPath = GetFolderIdPath(entry, true);
    int removed = 0;
    const bool written = WriteBack(tree, idPath, [&](const QList<Lumo::HResourceItem *> &entries) {
        if (idPath.isEmpty())
            qDebug() << "resourceManager_ children size: " << entries.size();
        QList<Lumo::HResourceItem *> kept;
        for (Lumo::HResourceItem *copy : DeepCopies(entries)) {
            auto *file = dynamic_cast<Lumo::HResourceFile *>(copy);
            if (file && file->file() == lmprPath) {
                // The copies belong to this edit until it returns them, so one that is left out
                // has to be deleted here.
                delete copy;
                ++removed;
            } else {
                kept << copy;
            }
        }
        return kept;
    });
    for (int match = 0; written && match < removed; ++match)
        DeleteResourceFiles(lmprPath);
}

// Deleting the item takes its child rows with it. Only the tree changes here; the library is not
// written.
void ResourceLibrary::RemoveFolderItem(QTreeWidget *tree, QTreeWidgetItem *entry)
{
    if (!tree || !entry || IndexAmongSiblings(tree, entry) < 0)
        return;
    delete entry;
}

void ResourceLibrary::DeleteResourceFiles(const QString &lmprPath)
{
    DeleteResourceFilesOf(lmprPath, m.projectInfo.projectFile);
}

// The project passed in is the one giving the resource up, so its own listing does not protect the
// file; a listing in any other known project does. The file also stays when no plugin is found for
// it. If the record cannot be loaded, no pages are removed, only the resource file.
void ResourceLibrary::DeleteResourceFilesOf(const QString &lmprPath, const QString &project)
{
    // Save-as copies share their resource files.
    if (ListedByAnotherProject(lmprPath, project))
        return;
    const QSharedPointer<Lumo::IHResourceFile> record = LoadResourceRecord(lmprPath);
    if (!FindPluginForResourceFile(lmprPath))
        return;
    if (record && record->pluginType == DocumentType && record->Data()) {
        // A conversion still under way would make the pages again after these go.
        Lumo::HDocumentConverter::Instance()->Cancel(record->id);
        Lumo::HDocumentPageFiles::RemovePages(record->id, record->Data()->property("pluginSubType").toInt(),
                                              record->Data()->files);
    }
    QFile::remove(lmprPath);
}

QStringList ResourceLibrary::OtherProjects(const QString &project) const
{
    // Every project known here, not only the recent ones: trimming or clearing
    // the recent records must not make shared files deletable.
    QStringList others = KnownProjects(m.knownProjectsPath).Files();
    // Recent paths are made absolute, like that of the project left out, so that duplicates and
    // the project itself are recognised by plain text comparison.
    for (const Lumo::RecentOpenProject *recent : m.projectsInfo.records) {
        if (recent)
            others << QFileInfo(recent->projectFile).absoluteFilePath();
    }
    others.removeDuplicates();
    others.removeAll(QFileInfo(project).absoluteFilePath());
    return others;
}

// Loads the other projects one after another until one lists the file. The path has to match the
// listed one exactly as text.
bool ResourceLibrary::ListedByAnotherProject(const QString &lmprPath, const QString &project) const
{
    for (const QString &other : OtherProjects(project)) {
        Lumo::HD3DProject listing;
        if (listing.Load(other) && listing.resourceManager
            && listing.resourceManager->getAllFilePaths().contains(lmprPath))
            return true;
    }
    return false;
}

// Works on a project that need not be the open one, which is why its file is handed on as the one
// whose listing does not count.
void ResourceLibrary::RemoveProjectResources(const QString &projectFile, const Lumo::HD3DProject &project)
{
    QStringList files;
    CollectLibraryFiles(project.resourceManager, &files);
    for (const QString &file : qAsConst(files))
        DeleteResourceFilesOf(file, projectFile);
    qDebug() << "RemoveSingleProjectResource :" << files;
}

// Rebuilds the library from the order of the rows, then brings the saved project's library in line
// and saves.
void ResourceLibrary::SaveResourceTreeOrder(QTreeWidget *tree, const QString &)
{
    const int kind = KindOf(tree);
    // Also catches a null tree, for which KindOf gives -1, before the tree is used below. Past
    // this point the kind is one of the three pages.
    if (!WorkingLibrary(kind))
        return;
    // The stored library keeps what the tree does not show: built before the
    // write-back below frees it.
    const QList<Lumo::HResourceItem *> entries = ResourceTreeOrder::Entries(tree->invisibleRootItem(), ReloadLibraryList(tree));
    // The library is fetched again here, as the reload above comes after the first check.
    WorkingLibrary(kind)->copyResourceList(entries);
    Lumo::HResourceLibrary *saved = kind == ResourcePage::Local   ? m.savedProject->resourceManager.data()
                                    : kind == ResourcePage::Input ? static_cast<Lumo::HResourceLibrary *>(
                                                                        m.savedProject->inputSourceResManager.data())
                                                                  : m.savedProject->compositeResManager.data();
    if (saved)
        saved->copyResourceList(DeepCopies(entries));
    // The saved project got deep copies, so the two libraries do not share entries and freeing one
    // list leaves the other intact.
    TakeWorkingLibraryAsCurrent(kind);
    window_.SaveProject();
}

// Appends to the list without clearing it; a null library or list is ignored.
void ResourceLibrary::CollectLibraryFiles(const QSharedPointer<Lumo::HResourceManager> &library, QStringList *files) const
{
    if (library && files)
        CollectFiles(library->resourceList(), files);
}
