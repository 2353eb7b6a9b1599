#pragma once

#include "IResourceLibrary.h"

#include "DocumentConversionFailures.h"
#include "DocumentSourceWatch.h"
#include "HWpsFile.h"
#include "MenuSourceTexts.h"

#include <QCoreApplication>
#include <QHash>
#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class HImageOptimization;
class HInputResNameDialog;
class HResourceTagInfo;
class QMenu;
class IStagelinkPlugin;
class ResourceImport;
class MainWindow;
struct MainWindowMembers;

namespace Lumo {
class HCompositeResManager;
class HDropFileCmd;
class HImageResourceFile;
class ImageResizer;
class HInputSourceResManager;
class HResourceFolder;
class HResourceItem;
class HResourceLibrary;
class HResourceManager;
class HResourcesTreeWidget;
class HTreeWidgetItem;
class IHResourceFile;
} // namespace Lumo

// The three resource libraries of the open project as one main window shows
// them: the content plug-ins on the window's side, the rows and trees of the
// libraries, and what the operator does to resources. Works on the window's
// members, on the GUI thread.
class ResourceLibrary : public IResourceLibrary
{
    // Its texts are the main window's.
    Q_DECLARE_TR_FUNCTIONS(MainWindow)

public:
    // The plug-ins are the window's table.
    explicit ResourceLibrary(MainWindow &window);
    ~ResourceLibrary() override;

    // Every pattern ("*.png") of every register entry, plug-ins in key order.
    QStringList CollectPluginFileFilters() const;
    // The plug-in loaded under exactly this path's key; no other fallback.
    IStagelinkPlugin *PluginByPath(const QString &pluginPath) const;
    // By the record's pluginPath, then by its pluginType; null when none serves it.
    IStagelinkPlugin *FindPluginForResource(const Lumo::IHResourceFile *record) const;
    IStagelinkPlugin *FindPluginForResourceFile(const QString &lmprPath) const;
    // A new resource file for a media file, made by the first plug-in whose entry
    // lists its suffix and that makes and saves a record; "" when none does.
    QString CreateResourceFileFromPath(const QString &mediaFile);
    // The registered kind of the first plug-in that lists the file's suffix
    // (letter case aside); empty when none does.
    QString KindTaking(const QString &mediaFile) const;
    void HandleDroppedFile(const Lumo::HDropFileCmd &event) override;

    // The resource record a tree entry holds; null for a folder entry.
    static QSharedPointer<Lumo::IHResourceFile> RecordOf(const QTreeWidgetItem *item);
    // A folder entry's id; empty for a resource entry and for no entry.
    static QString FolderIdOf(const QTreeWidgetItem *item);

    // Rows.
    QSharedPointer<Lumo::IHTreeListResourceView> CreateTreeListResourceView(Lumo::IHResourceFile *record,
                                                                           QTreeWidget *tree, QTreeWidgetItem *item);
    QSharedPointer<Lumo::IHTreeListResourceView> CreateResourceRow(QTreeWidget *tree, QTreeWidgetItem *item,
                                                                   const QString &lmprPath) override;
    // Null when no plug-in serves the file or it does not load. The record's
    // fileDes is the file it was loaded from, whatever the file says.
    QSharedPointer<Lumo::IHResourceFile> LoadResourceRecord(const QString &lmprPath) const;
    // Loads the record from the file and keeps that file as its own: a fileDes read
    // from inside it may name another file, which a save must never write over.
    static bool LoadFromFile(Lumo::IHResourceFile &record, QString lmprPath);

    // Trees.
    void LoadLocalResources(const QSharedPointer<Lumo::HResourceManager> &library) override;
    void LoadInputResources(const QSharedPointer<Lumo::HInputSourceResManager> &library) override;
    void LoadCompositeResources(const QSharedPointer<Lumo::HCompositeResManager> &library) override;
    void ReloadResourceTrees() override;
    void RefreshLocalResListSlot() override;
    void RefreshInputResListSlot() override;
    void RefreshCompositeResListSlot() override;
    void RefreshResourceSlot(const QString &resourceId, const QString &fileUrl, const QString &srcType) override;
    void ShowStoredResource(const QString &resourceId) override;
    // Runs the edit of the area that shows the resource, else its plug-in's; the
    // record and its entries then hold what the file holds.
    void EditResourceSlot(Lumo::IHResourceFile *resourceFile);
    void LocalResItemInfoSlot(const QPoint &point, void *item, bool show) override;
    void InputResItemInfoSlot(const QPoint &point, void *item, bool show) override;
    void CompositeResItemInfoSlot(const QPoint &point, void *item, bool show) override;
    void ShowResourceHoverInfo(QTreeWidgetItem *item, bool show, Lumo::HResourcesTreeWidget *tree, bool canShow);

    HShowResInfoDialogBase *NewShowResInfoDialog(bool popup, QWidget *parent) override;

    // Folders and entries, each change written into the tree's library and the project saved.
    // The tree's library as the project file has it now.
    QList<Lumo::HResourceItem *> ReloadLibraryList(QTreeWidget *tree);
    // The folder ids from the top level down to the entry (its own when asked for).
    QStringList GetFolderIdPath(QTreeWidgetItem *entry, bool includeSelf) const;
    QTreeWidgetItem *AddFolderItem(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &name);
    // In front of the reference, else at the end of the top level.
    QTreeWidgetItem *InsertFolderItem(QTreeWidget *tree, QTreeWidgetItem *reference, const QString &name);
    void InsertResourceItem(QTreeWidget *tree, const QSharedPointer<Lumo::IHResourceFile> &record,
                            QTreeWidgetItem *reference);
    void RemoveResourceItem(QTreeWidget *tree, Lumo::IHResourceFile *record, QTreeWidgetItem *entry,
                            bool alsoFromLibrary);
    // Only the tree's entry: the caller rewrites the library.
    void RemoveFolderItem(QTreeWidget *tree, QTreeWidgetItem *entry);
    // The resource file and a document's own page images, unless another
    // project of the recent records still lists the resource file.
    void DeleteResourceFiles(const QString &lmprPath);
    // The existing resource files of the project's local library, each deleted
    // unless a project of the recent records other than that one lists it.
    void RemoveProjectResources(const QString &projectFile, const Lumo::HD3DProject &project) override;
    // Every existing resource file of the library, depth first.
    void CollectLibraryFiles(const QSharedPointer<Lumo::HResourceManager> &library, QStringList *files) const;

    // Deletion: entries still used by a composite resource, a plan or the canvas stay.
    QString DeleteResourceEntry(QTreeWidget *tree, QTreeWidgetItem *entry, int *usedBy);
    QStringList DeleteFolderEntry(QTreeWidget *tree, QTreeWidgetItem *entry, int *usedBy);
    // Takes out of the folder (and its tree) whatever nothing uses; true when that was everything.
    bool EmptyFolder(QTreeWidget *tree, Lumo::HResourceFolder *folder, QStringList *usedFiles, int *usedBy);
    // Sets the bits of the places that use the resource file: 1 a composite resource,
    // 2 one in a composite folder, 4 a plan, 8 the canvas.
    bool CheckResourceInUse(const QString &lmprPath, int *usedBy);
    QTreeWidgetItem *FindItemById(QTreeWidget *tree, const QString &id) const;
    QTreeWidgetItem *FindItemByIdInFolder(QTreeWidgetItem *folder, const QString &id) const;
    QTreeWidgetItem *FindItemByFile(QTreeWidget *tree, const QString &lmprPath) const;
    QTreeWidgetItem *FindItemByFileInFolder(QTreeWidgetItem *folder, const QString &lmprPath) const;
    QTreeWidgetItem *FindFolderItem(QTreeWidget *tree, const QString &randNum) const;
    QTreeWidgetItem *FindFolderItemInFolder(QTreeWidgetItem *folder, const QString &randNum) const;
    void LocateResource(const QString &lmprPath) override;

    // Office documents: a conversion of the record's document into pages; its task number.
    int RequestConversion(Lumo::IHResourceFile &record) const;
    // The engine changed a resource's size: a document is converted again (engine event 26).
    void ReloadResource(const QString &resourceId, const QString &lmprPath) override;
    // A conversion's pages go into the local entry's resource file, its icon and
    // resolution. A report for an entry not yet in the tree (a document imported
    // with other files is inserted after them) waits until the entry is there.
    void ParseDataFinish(const QString &resourceFileId, int taskId, const Lumo::HWpsFileLists &fileInfo) override;
    void ConversionFailed(const QString &resourceFileId, const QString &document,
                          const Lumo::HConversionFailure &failure) override;
    void ShowConversion(const QString &resourceFileId) override;
    // Each document of the local tree without pages is converted when its file
    // is there and no conversion runs, or failed on the file as it is now; the
    // others are watched until their file comes back.
    void ConvertDocumentsWithoutPages();
    void ConvertWhenItCan(Lumo::IHResourceFile &record);
    // A watched document's file came back or changed.
    void ConvertReturnedDocument(const QString &resourceId);

    // Image optimisation of the entry's image resource: a copy at the size the operator
    // picks, recorded only when it was written; and the copy forgotten again, for
    // the record loaded when the menu opened.
    void OptimizeImageResource(QTreeWidgetItem *entry);
    void CancelImageOptimization(QTreeWidgetItem *entry, Lumo::HImageResourceFile &record);

    // Menus: built once, each item menu prepared for the entry under the press.
    void InitLocalResourceMenus() override;
    void InitInputResourceMenus() override;
    void InitCompositeResourceMenus() override;
    void RetranslateResourceMenus() override;
    void RetranslateDialogs() override;
    void LocalResourceItemHandMenuSlot(const QPoint &point) override;
    void InputResourceItemHandMenuSlot(const QPoint &point) override;
    void CompositeResourceItemHandMenuSlot(const QPoint &point) override;
    // A copy of the entry's resource under a new id and name, entered beside it.
    void DuplicateResource(QTreeWidget *tree, QTreeWidgetItem *entry);

    // Adding resources.
    void on_toolButtonAddLocalRes_clicked();
    void on_toolButtonAddInputSource_clicked() override;
    void on_toolButtonAddCompositeSource_clicked() override;
    void OpenAddResourcesSlot(QAction *action) override;
    // "Add Local File" into the local tree under the item.
    void AddResourceFileExSlot(QTreeWidgetItem *item) override;
    // "Import Folder": a new top-level folder with the chosen folder's media files.
    void AddResourceFolderExSlot();
    void DragResourceFolderExSlot(QTreeWidgetItem *item, const QStringList &files) override;
    // Content made by the plug-in at pluginPath with sub type flag, into its library.
    void AddResource(const QString &pluginPath, int flag, QTreeWidgetItem *item);
    void AddInputResource(const QString &pluginPath, int flag, QTreeWidgetItem *item);
    void AddCompositeResource(const QString &pluginPath, int flag, QTreeWidgetItem *item);
    // A new folder of the local library; null without the local tree.
    QTreeWidgetItem *AddFolder(QTreeWidgetItem *item, const QString &folderName);
    // A new folder with the default name in the input or composite library; null without its tree.
    QTreeWidgetItem *AddInputFolder(QTreeWidgetItem *item);
    QTreeWidgetItem *AddCompositeFolder(QTreeWidgetItem *item);
    // The media files' resources into the local tree under the target, in steps
    // from the event loop; the library is written and the project saved once
    // the last file is in.
    void AddResourceFiles(const QStringList &mediaFiles, QTreeWidgetItem *target);
    bool IsImporting() const { return !import_.isNull(); }
    // 1000 ms unless a test shortens it: how long an import runs before it shows its progress.
    void SetImportProgressAfterMs(int ms) { importProgressAfterMs_ = ms; }
    // Resource files loaded through their plug-ins and entered into the tree under the target.
    void InsertLocalResources(const QStringList &lmprFiles, QTreeWidgetItem *target);
    void InsertInputResources(const QStringList &lmprFiles, QTreeWidgetItem *target);
    void InsertCompositeResources(const QStringList &lmprFiles, QTreeWidgetItem *target);
    // The dialog filter with the patterns of each "(...)" apart by single blanks:
    // the plug-ins' filters keep their ";" and file dialogs split at blanks only,
    // so "*.bmp;" or "*.docx;*.xls" would match no file.
    static QString BlankSeparatedPatterns(const QString &filter);

    void SaveResourceTreeOrder(QTreeWidget *tree, const QString &fileName) override;
    void DeleteResourceItems(QTreeWidget *tree) override;
    void RenameResourceFile(QTreeWidget *tree, QTreeWidgetItem *item, void *entry, const QString &name) override;
    void RenameResourceFolder(QTreeWidget *tree, QTreeWidgetItem *item) override;

protected:
    // Whether an area of the loaded plan or of one of the plan files shows the
    // resource file, as the playout window answers; false without one.
    virtual bool PlansUse(const QList<QString> &planFiles, const QString &lmprPath) const;
    virtual std::unique_ptr<Lumo::ImageResizer> NewImageResizer() const;
    // The file and folder dialogs of the adding; empty when the user chose nothing.
    virtual QStringList ChooseFiles(const QString &caption, const QString &folder, const QString &filter);
    virtual QString ChooseFolder(const QString &caption, const QString &folder);

private:
    struct ToolEntry {
        const char *text;
        const char *icon;
        const char *plugin;
        int subType;
        const char *debugText;
    };
    struct InputSourceEntry {
        const char *text;
        const char *plugin;
        int subType;
        const char *debugText;
    };
    // The content tools and input sources with their plug-in files, in menu order.
    static const QList<ToolEntry> &Tools();
    static const QList<InputSourceEntry> &InputSources();
    Lumo::HResourcesTreeWidget *Tree(int kind) const;
    // The resource page of the tree; -1 for another tree.
    int KindOf(const QTreeWidget *tree) const;
    Lumo::HResourceLibrary *WorkingLibrary(int kind) const;
    QList<Lumo::HResourceItem *> EntriesOf(int kind) const;
    void TakeWorkingLibraryAsCurrent(int kind);
    Lumo::HResourceFolder *FindFolder(const QList<Lumo::HResourceItem *> &entries, const QStringList &idPath) const;
    // Re-reads the library, replaces the list at the id path by what `edit` makes
    // of it, and saves the project; false (nothing written) when the folder is gone.
    using LibraryEdit = std::function<QList<Lumo::HResourceItem *>(const QList<Lumo::HResourceItem *> &)>;
    bool WriteBack(QTreeWidget *tree, const QStringList &idPath, const LibraryEdit &edit);
    // The list with a new file entry for each resource file appended.
    static LibraryEdit Appending(const QStringList &lmprFiles);
    // Replaces the list at the id path of the working library as it stands, not saved.
    bool EditLibrary(int kind, const QStringList &idPath, const LibraryEdit &edit);
    void SetUpFolderEntry(Lumo::HTreeWidgetItem *entry, QTreeWidget *tree, const QString &name);
    void AddFolderToLibrary(QTreeWidget *tree, const QString &name, QTreeWidgetItem *entry);
    void InsertFolderIntoLibrary(QTreeWidget *tree, const QString &name, QTreeWidgetItem *parent,
                                 QTreeWidgetItem *entry, int index);
    void AddFileToLibrary(QTreeWidget *tree, const QString &lmprPath, QTreeWidgetItem *entry);
    // The entry and row of the record in the tree under the reference, the library
    // untouched; null when the record's file is gone or no row is made.
    QTreeWidgetItem *MakeResourceEntry(QTreeWidget *tree, const QSharedPointer<Lumo::IHResourceFile> &record,
                                       QTreeWidgetItem *reference);
    // One media file of the running import into the tree under the folder of its
    // batch, or, with a refusal, into the list of files not added.
    void ImportFile(int batch, const QString &mediaFile, const QString &refusal);
    void RefuseImport(const QString &mediaFile, const QString &reason);
    // The imported entries into the library, the project saved, and the refills held meanwhile run.
    void FinishImport();
    // The files of the import that were not added, listed once with why.
    void TellRefusedImports();
    void RemoveFileFromLibrary(QTreeWidget *tree, const QString &lmprPath, QTreeWidgetItem *entry);
    // The deletion's trace of the folders above the one it deletes, top-level first.
    void LogFoldersAbove(int kind, const QStringList &parentPath) const;
    // Every project known here but `project`, by absolute path.
    QStringList OtherProjects(const QString &project) const;
    // Whether a project of the recent records, other than `project`, lists the resource file.
    bool ListedByAnotherProject(const QString &lmprPath, const QString &project) const;
    void DeleteResourceFilesOf(const QString &lmprPath, const QString &project);
    // The plan file of every plan of the plan list, in list order.
    QList<QString> PlanFiles() const;
    QSharedPointer<Lumo::IHResourceFile> LoadThrough(IStagelinkPlugin *plugin, const QString &lmprPath) const;
    // The entry's row made again from its resource file, as a fill of the tree makes it.
    void RefillRow(QTreeWidget *tree, QTreeWidgetItem *entry, const QString &lmprPath);
    // The thumbnail cell of the row the view filled.
    void ShowThumbnail(QTreeWidget *tree, QTreeWidgetItem *entry,
                       const QSharedPointer<Lumo::IHTreeListResourceView> &view);
    // Hands the waiting conversion reports whose entries the local tree now shows to ParseDataFinish.
    void DeliverWaitingPageReports();
    // Waits in a local loop for the resizer's answer; whether the copy was written.
    bool Resize(const QString &source, const QString &target, const QSize &sourceSize, const QSize &targetSize) const;
    // Saves the record with the source's size as its resolution; when saved, the entry (when given)
    // shows `shownSize`, the size of the picture that plays, and the engine is told.
    void SaveOptimization(QTreeWidgetItem *entry, Lumo::HImageResourceFile &record, const QSize &sourceSize,
                          const QSize &shownSize);
    void Tell(const QString &text, const QString &button);
    QAction *AddMenuAction(QMenu *menu, const char *text, const char *icon = nullptr);
    QMenu *NewItemMenu(const char *objectName);
    // The menu's action made for the source text.
    QAction *ActionOf(QMenu *menu, const char *text) const;
    // The first of the source texts whose translation the chosen action shows.
    const char *ChosenText(QAction *chosen, const QList<const char *> &order) const;
    void PrepareLocalItemMenu(QTreeWidgetItem *entry);
    void PrepareItemMenu(QMenu *menu, QTreeWidgetItem *entry, bool isInputTree);
    void RunItemMenu(QMenu *menu, int kind, const QPoint &point);
    void EditFromMenu(QTreeWidgetItem *entry);
    void RenameFromMenu(QTreeWidget *tree, QTreeWidgetItem *entry);
    void ShowAttribution(Lumo::IHResourceFile *record);
    // The folder of the plug-ins (that of the first key); "" without plug-ins.
    QString PluginFolder() const;
    // New entries go beside a resource entry, into a folder entry.
    static QTreeWidgetItem *TargetOf(QTreeWidgetItem *current);
    bool RunTool(QAction *chosen, const QString &pluginFolder, QTreeWidgetItem *target);
    bool RunInputSource(QAction *chosen, const QString &pluginFolder, QTreeWidgetItem *target);
    // Adds, through `add`, a resource of the table's entry that the chosen action names; false for none.
    using AddOfPlugin = void (ResourceLibrary::*)(const QString &pluginPath, int flag, QTreeWidgetItem *item);
    template <typename Entry>
    bool RunChosenEntry(const QList<Entry> &table, AddOfPlugin add, QAction *chosen, const QString &pluginFolder,
                        QTreeWidgetItem *target);
    void AddFolderOfShownTab();
    // The saved resource file of a record the plug-in made; none when it made none.
    QStringList MakeWithPlugin(const QString &pluginPath, int flag, bool composite);
    void InsertResources(int kind, const QStringList &lmprFiles, QTreeWidgetItem *target);
    // The name the user accepted in the name dialog; null when not accepted.
    QString AskName(const QString &shown);
    // The stored plans of this show and of every other known show that lists the
    // resource file name the areas of the resource that carried its former name
    // by the new one; the plan on the canvas follows in the engine.
    void FollowRenameInPlanFiles(const QString &lmprFile, const QString &oldName, const QString &newName);
    // Plans given by file and id, of the show kept in `projectFile`.
    void FollowRenameInPlans(const QString &projectFile, const QList<QPair<QString, QString>> &plans,
                             const QString &lmprFile, const QString &oldName, const QString &newName);
    // When an edit saved the resource under a name other than `formerName`, the
    // stored plans follow as they do a rename.
    void FollowEditedName(const QString &lmprFile, const QString &formerName);
    // Reloads the working project from the open project's file.
    void ReloadWorkingProject();
    // The plug-in's edit of the record: 1 accepted and saved, -1 cancelled.
    int EditThroughPlugin(Lumo::IHResourceFile *record);

    MainWindow &window_;
    MainWindowMembers &m;
    // Handed to the plug-ins' create and edit calls; nothing fills it.
    QList<HResourceTagInfo *> tags_;
    std::unique_ptr<HInputResNameDialog> nameDialog_; // made at the first rename
    std::unique_ptr<HImageOptimization> optimizationDialog_; // made at the first optimisation
    // The six menus, children of their buttons or of the window.
    QMenu *localAddMenu_ = nullptr;
    QMenu *toolMenu_ = nullptr;
    QMenu *localItemMenu_ = nullptr;
    QMenu *inputAddMenu_ = nullptr;
    QMenu *inputItemMenu_ = nullptr;
    QMenu *compositeItemMenu_ = nullptr;
    // The source text of every menu action.
    MenuSourceTexts menuTexts_;
    QMetaObject::Connection addButtonConnection_;
    // Conversion reports that came before their resource's entry, by resource id: task and pages.
    QHash<QString, QPair<int, Lumo::HWpsFileLists>> waitingPageReports_;
    DocumentSourceWatch sourceWatch_;
    DocumentConversionFailures failures_;
    // The running import of media files, and per call of AddResourceFiles the id
    // path of its folder and the resource files whose entries it made.
    struct ImportBatch {
        QStringList folderPath;
        QStringList made;
    };
    QPointer<ResourceImport> import_; // a child of the window
    QList<ImportBatch> importBatches_;
    // The import's files that were not added, each with why.
    QStringList importRefused_;
    int importProgressAfterMs_ = 1000;
    // Refills of the local tree asked for during the import, run after it.
    bool localRefillHeld_ = false;
    bool treesReloadHeld_ = false;
    // The image record loaded when the local item menu opened, for Cancel Optimization.
    std::unique_ptr<Lumo::HImageResourceFile> preparedImage_;
};
