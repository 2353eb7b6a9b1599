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

QString Resolution(const Lumo::IHResourceFileDetailData &detail)
{
    return QString("%1*%2").arg(detail.resolutionWidth).arg(detail.resolutionHeight);
}

} // namespace

void ResourceLibrary::LoadLocalResources(const QSharedPointer<Lumo::HResourceManager> &library)
{
    if (Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Local)) {
        tree->loadResourcesToTreeWidget(library, m.resourcePages[ResourcePage::Local].searchText, false);
        DeliverWaitingPageReports();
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
    RefreshLocalResourceItem(resourceId);
}

void ResourceLibrary::RefreshLocalResourceItem(const QString &resourceId)
{
    Lumo::HResourcesTreeWidget *tree = Tree(ResourcePage::Local);
    if (!tree)
        return;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        const QSharedPointer<Lumo::IHResourceFile> record = RecordOf(*it);
        if (!record || record->id != resourceId)
            continue;
        if (Lumo::IHResourceFileDetailData *detail = record->Data())
            (*it)->setText(2, Resolution(*detail));
        Lumo::IHResourceFile fresh;
        if (!fresh.Load(record->fileDes))
            return;
        if (fresh.pluginType != record->pluginType) {
            record->pluginType = fresh.pluginType;
            (*it)->setText(3, fresh.pluginType);
        }
        if (fresh.name != record->name) {
            record->name = fresh.name;
            (*it)->setText(1, fresh.name);
        }
        return;
    }
}

void ResourceLibrary::EditResourceSlot(Lumo::IHResourceFile *resourceFile)
{
    if (!resourceFile)
        return;
    Lumo::HResourceEdit edit(resourceFile->id, resourceFile->data.url);
    int answer = window_.SendCommand(&edit);
    if (answer == 0)
        answer = EditThroughPlugin(resourceFile);
    else
        // An area's edit saves the resource file itself, also when it asks for
        // no reload (a web page's host goes on showing its page): the library's
        // record follows the file, or it would show and later edit stale values.
        LoadFromFile(*resourceFile, resourceFile->fileDes);
    if (answer == 1)
        RefreshResourceSlot(resourceFile->id, resourceFile->fileDes,
                            resourceFile->pluginType == CompositeType ? "composite" : "");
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
