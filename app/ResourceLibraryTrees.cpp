// The three resource trees: filled from their libraries, refilled from the
// project file, one entry kept up to date, a resource edited in place, and
// the hover popup of an entry.
#include "ResourceLibrary.h"

#include "HD3DProject.h"
#include "HLogger.h"
#include "HResourceEdit.h"
#include "HResourceRefresh.h"
#include "HShowResInfoDialogBase.h"
#include "HoverPopupCloser.h"
#include "MainWindow.h"

#include "plugin/IStagelinkPlugin.h"
#include "resources/IHResourceFile.h"
#include "views/HResourcesTreeWidget.h"
#include "views/HTreeWidgetItem.h"

#include <QCursor>
#include <QTreeWidgetItemIterator>

namespace {

const char CompositeType[] = "composite resource";
const char DocumentType[] = "WPS";

} // namespace

void ResourceLibrary::LoadLocalResources(const QSharedPointer<Lumo::HResourceManager> &library)
{
    if (Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Local)) {
        tree->loadResourcesToTreeWidget(library, m.resourcePages[ResourcePage::Local].searchText, false);
        DeliverWaitingPageReports();
        ConvertDocumentsWithoutPages();
    }
}

void ResourceLibrary::LoadInputResources(const QSharedPointer<Lumo::HInputSourceResManager> &library)
{
    if (Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Input))
        tree->loadInputSourceResToTreeWidget(library, m.resourcePages[ResourcePage::Input].searchText);
}

void ResourceLibrary::LoadCompositeResources(const QSharedPointer<Lumo::HCompositeResManager> &library)
{
    if (Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Composite))
        tree->loadCompositeResToTreeWidget(library, m.resourcePages[ResourcePage::Composite].searchText);
}

void ResourceLibrary::ReloadResourceTrees()
{
    // An import builds the local tree: it would lose what is not yet written.
    if (!import_.isNull()) {
        treesReloadHeld_ = true;
        return;
    }
    LoadLocalResources(m.savedProject->resourceManager);
    LoadInputResources(m.savedProject->inputSourceResManager);
    LoadCompositeResources(m.savedProject->compositeResManager);
}

void ResourceLibrary::ReloadWorkingProject()
{
    // A file that no longer loads leaves the project as the failed load left it.
    m.workingProject->Load(m.projectInfo.projectFile);
}

void ResourceLibrary::RefreshLocalResListSlot()
{
    if (!import_.isNull()) {
        localRefillHeld_ = true;
        return;
    }
    if (!Tree(ResourcePage::Local))
        return;
    ReloadWorkingProject();
    m.localLibrary = m.workingProject->resourceManager;
    if (m.localLibrary)
        LoadLocalResources(m.localLibrary);
}

void ResourceLibrary::RefreshInputResListSlot()
{
    if (!Tree(ResourcePage::Input))
        return;
    ReloadWorkingProject();
    m.inputLibrary = m.workingProject->inputSourceResManager;
    if (m.inputLibrary)
        LoadInputResources(m.inputLibrary);
}

void ResourceLibrary::RefreshCompositeResListSlot()
{
    if (!Tree(ResourcePage::Composite))
        return;
    ReloadWorkingProject();
    m.compositeLibrary = m.workingProject->compositeResManager;
    if (m.compositeLibrary)
        LoadCompositeResources(m.compositeLibrary);
}

void ResourceLibrary::RefreshResourceSlot(const QString &resourceId, const QString &fileUrl, const QString &srcType)
{
    m.projectModified = true;
    Lumo::HResourceRefresh refresh(resourceId, fileUrl, srcType);
    window_.SendCommand(&refresh);
    ShowStoredResource(resourceId);
}

void ResourceLibrary::ShowStoredResource(const QString &resourceId)
{
    // The name the library showed before an area's edit saved the resource.
    QSharedPointer<const Lumo::IHResourceFile> shown;
    for (const int kind : {ResourcePage::Local, ResourcePage::Input, ResourcePage::Composite}) {
        Lumo::HResourcesTreeWidget *tree = Tree(kind);
        if (!tree)
            continue;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(*it);
            if (!record || record->id != resourceId)
                continue;
            if (!shown)
                shown = record;
            RefillRow(tree, *it, record->fileDes);
        }
    }
    if (shown)
        FollowEditedName(shown->fileDes, shown->name);
}

void ResourceLibrary::RefillRow(QTreeWidget *tree, QTreeWidgetItem *entry, const QString &lmprPath)
{
    // A file that no longer loads leaves the entry as it was.
    if (!LoadResourceRecord(lmprPath))
        return;
    // As the tree fills a row: a fresh record through the plug-in, its view's columns and thumbnail.
    ShowThumbnail(tree, entry, CreateResourceRow(tree, entry, lmprPath));
}

void ResourceLibrary::EditResourceSlot(Lumo::IHResourceFile *resourceFile)
{
    if (!resourceFile)
        return;
    const QString lmprPath = resourceFile->fileDes;
    // Taken before the edit: a plug-in's dialog may write into the record while it runs.
    const QString nameBefore = resourceFile->name;
    const QSize pageSizeBefore(resourceFile->data.clipRectW, resourceFile->data.clipRectH);
    Lumo::HResourceEdit edit(resourceFile->id, resourceFile->data.url);
    const int areaAnswer = window_.SendCommand(&edit);
    const int answer = areaAnswer != 0 ? areaAnswer : EditThroughPlugin(resourceFile);
    // Whoever ran the edit saved what was confirmed into the file, and nothing
    // else: the record drops what a cancelled dialog left in it and takes what an
    // area's edit saved, also one that asks for no reload (a web page's host goes
    // on showing its page), or the library would show and later edit stale values.
    if (LoadFromFile(*resourceFile, lmprPath))
        FollowEditedName(lmprPath, nameBefore);
    if (answer == 1)
        RefreshResourceSlot(resourceFile->id, lmprPath, resourceFile->pluginType == CompositeType ? "composite" : "");
    else if (areaAnswer != 0)
        ShowStoredResource(resourceFile->id);
    // A document's pages are made again at a new page size.
    if (answer == 1 && resourceFile->pluginType == DocumentType
        && QSize(resourceFile->data.clipRectW, resourceFile->data.clipRectH) != pageSizeBefore) {
        RequestConversion(*resourceFile);
        ShowConversion(resourceFile->id);
    }
}

int ResourceLibrary::EditThroughPlugin(Lumo::IHResourceFile *record)
{
    IStagelinkPlugin *plugin = FindPluginForResource(record);
    if (!plugin)
        return 0;
    if (record->pluginType == CompositeType)
        return plugin->EditIHCompositeResourceFile(&m.sysConfig, record, &tags_, 0, m.localLibrary, &window_,
                                                   reinterpret_cast<void *>(&MainWindow::CreateResourceRow));
    return plugin->EditIHResourceFile(&m.sysConfig, record, &tags_, 0);
}

void ResourceLibrary::LocalResItemInfoSlot(const QPoint &, void *item, bool show)
{
    ShowResourceHoverInfo(static_cast<QTreeWidgetItem *>(item), show, Tree(ResourcePage::Local),
                          window_.NoLocalResourceMenuOpen());
}

void ResourceLibrary::InputResItemInfoSlot(const QPoint &, void *item, bool show)
{
    ShowResourceHoverInfo(static_cast<QTreeWidgetItem *>(item), show, Tree(ResourcePage::Input),
                          window_.NoInputResourceMenuOpen());
}

void ResourceLibrary::CompositeResItemInfoSlot(const QPoint &, void *item, bool show)
{
    ShowResourceHoverInfo(static_cast<QTreeWidgetItem *>(item), show, Tree(ResourcePage::Composite),
                          window_.NoCompositeResourceMenuOpen());
}

void ResourceLibrary::ShowResourceHoverInfo(QTreeWidgetItem *item, bool show, Lumo::HResourcesTreeWidget *tree,
                                            bool canShow)
{
    if (!m.resourceInfoPopup)
        m.resourceInfoPopup = NewShowResInfoDialog(true, &window_);
    HShowResInfoDialogBase *popup = m.resourceInfoPopup;
    HoverPopupCloser closer(popup, tree, item);
    if (!item || !tree)
        return;
    const QPoint cursor = QCursor::pos();
    if (!show) {
        if (popup->isVisible() && popup->frameGeometry().contains(cursor))
            closer.Keep();
        return;
    }
    if (!canShow)
        return;
    const QWidget *viewport = tree->viewport();
    if (!QRect(viewport->mapToGlobal(QPoint(0, 0)), viewport->size()).contains(cursor))
        return;
    const auto *entry = dynamic_cast<const Lumo::HTreeWidgetItem *>(item);
    const QVariant userData = entry ? entry->userData() : QVariant();
    if (!userData.canConvert<QSharedPointer<Lumo::IHResourceFile>>()) {
        LogManual("HTreeWidgetItem userData type error[{}]", userData.typeName() ? userData.typeName() : "");
        return;
    }
    const QSharedPointer<Lumo::IHResourceFile> record = userData.value<QSharedPointer<Lumo::IHResourceFile>>();
    if (!record)
        return;
    IStagelinkPlugin *plugin = FindPluginForResourceFile(record->fileDes);
    if (!plugin)
        return;
    closer.Keep();
    popup->SetResourceFile(plugin->LoadIHResourceFile(record->fileDes));
    window_.ShowResourceInfoPopupLater();
}
