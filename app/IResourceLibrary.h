#pragma once

#include "HConversionFailure.h"
#include "HWpsFile.h"

#include <QSharedPointer>

class HShowResInfoDialogBase;
class QAction;
class QPoint;
class QString;
class QStringList;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace Lumo {
class HCompositeResManager;
class HD3DProject;
class HDropFileCmd;
class HInputSourceResManager;
class HResourceManager;
class IHTreeListResourceView;
} // namespace Lumo

// The main window's resource-library operations, as the shell calls them. The
// implementation is made for one window and works on its members.
class IResourceLibrary
{
public:
    virtual ~IResourceLibrary() = default;

    // The properties dialog (popup false) or the hover popup (popup true).
    virtual HShowResInfoDialogBase *NewShowResInfoDialog(bool popup, QWidget *parent) = 0;

    // The resource trees: the row factory, the menus built once, and the
    // receivers of the trees' signals.
    virtual QSharedPointer<Lumo::IHTreeListResourceView> CreateResourceRow(QTreeWidget *tree, QTreeWidgetItem *item,
                                                                           const QString &lmprPath) = 0;
    virtual void InitLocalResourceMenus() = 0;
    virtual void InitInputResourceMenus() = 0;
    virtual void InitCompositeResourceMenus() = 0;
    // After a language switch: the texts of the menus made above, then the trees
    // filled again; later the resource name and image optimisation dialogs, those made.
    virtual void RetranslateResourceMenus() = 0;
    virtual void ReloadResourceTrees() = 0;
    virtual void RetranslateDialogs() = 0;
    virtual void on_toolButtonAddInputSource_clicked() = 0;
    // An entry of the Resources menu or its submenus, told apart by its text.
    virtual void OpenAddResourcesSlot(QAction *action) = 0;
    virtual void on_toolButtonAddCompositeSource_clicked() = 0;
    virtual void RefreshLocalResListSlot() = 0;
    virtual void RefreshInputResListSlot() = 0;
    virtual void RefreshCompositeResListSlot() = 0;
    // Fill one tree from the given library, with the tab's search text as filter.
    virtual void LoadLocalResources(const QSharedPointer<Lumo::HResourceManager> &library) = 0;
    virtual void LoadInputResources(const QSharedPointer<Lumo::HInputSourceResManager> &library) = 0;
    virtual void LoadCompositeResources(const QSharedPointer<Lumo::HCompositeResManager> &library) = 0;
    // A resource changed: the engine is told, its entries show what its file holds (engine event 4).
    virtual void RefreshResourceSlot(const QString &resourceId, const QString &fileUrl, const QString &srcType) = 0;
    // An edit saved the resource's file, or left it: every entry of the resource
    // takes its record and row from the file; the engine is not told (engine
    // event 31, an area's edit that reloads nothing).
    virtual void ShowStoredResource(const QString &resourceId) = 0;
    // A media file dropped by another party becomes an area of a new resource (engine event 24).
    virtual void HandleDroppedFile(const Lumo::HDropFileCmd &event) = 0;
    // Selects the resource's entry in the tree shown now (engine event 27).
    virtual void LocateResource(const QString &lmprPath) = 0;
    // The resource files the local library of a deleted project (`project`, as
    // read before its file went) lists, but those another project lists.
    virtual void RemoveProjectResources(const QString &projectFile, const Lumo::HD3DProject &project) = 0;
    // The engine changed a resource's size; a document is converted again (engine event 26).
    virtual void ReloadResource(const QString &resourceId, const QString &lmprPath) = 0;
    // A document conversion finished with these pages.
    virtual void ParseDataFinish(const QString &resourceFileId, int taskId, const Lumo::HWpsFileLists &fileInfo) = 0;
    // A document conversion made no pages, for that reason.
    virtual void ConversionFailed(const QString &resourceFileId, const QString &document,
                                  const Lumo::HConversionFailure &failure) = 0;
    // The document's row says how far its conversion is.
    virtual void ShowConversion(const QString &resourceFileId) = 0;
    virtual void SaveResourceTreeOrder(QTreeWidget *tree, const QString &fileName) = 0;
    // Deletes the selected entries after asking; refuses those in use.
    virtual void DeleteResourceItems(QTreeWidget *tree) = 0;
    // Renames through the resource name dialog; `entry` is the item's IHResourceFile.
    virtual void RenameResourceFile(QTreeWidget *tree, QTreeWidgetItem *item, void *entry, const QString &name) = 0;
    virtual void RenameResourceFolder(QTreeWidget *tree, QTreeWidgetItem *item) = 0;
    virtual void LocalResourceItemHandMenuSlot(const QPoint &point) = 0;
    virtual void InputResourceItemHandMenuSlot(const QPoint &point) = 0;
    virtual void CompositeResourceItemHandMenuSlot(const QPoint &point) = 0;
    virtual void DragResourceFolderExSlot(QTreeWidgetItem *item, const QStringList &files) = 0;
    virtual void AddResourceFileExSlot(QTreeWidgetItem *item) = 0;
    virtual void LocalResItemInfoSlot(const QPoint &point, void *item, bool show) = 0;
    virtual void InputResItemInfoSlot(const QPoint &point, void *item, bool show) = 0;
    virtual void CompositeResItemInfoSlot(const QPoint &point, void *item, bool show) = 0;
};
