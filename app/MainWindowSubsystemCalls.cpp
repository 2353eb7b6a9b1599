// The window's calls into its subsystems: each does nothing while the
// subsystem is not there.
#include "MainWindow.h"

#include "HLogger.h"
#include "IProjectsAndPlans.h"
#include "IResourceLibrary.h"

// Forwards the window's slots and calls to the project side, projects_, or the resource side,
// resources_, after testing that the pointer is set. Shortcuts, buttons and start-up code can
// therefore call these methods without a test of their own. When the side is absent the request is
// dropped, not kept for later, and methods with a result return 0, false, null or an empty
// pointer. OpenProjectByFilename also logs a warning then, and LoadPlugins needs neither side.
int MainWindow::SendCommand(Lumo::HBaseCmdType *command)
{
    // The shortcut keys and the settings reload pass commands from their own stack frames and
    // ignore the result, so a dropped command goes unnoticed there.
    return projects_ ? projects_->SendCommand(command) : 0;
}

void MainWindow::InitConfigPaths()
{
    if (projects_)
        projects_->InitConfigPaths();
}

void MainWindow::LoadRecentProjects()
{
    if (projects_)
        projects_->LoadRecentProjects();
}

void MainWindow::RefreshProjectList()
{
    if (projects_)
        projects_->RefreshProjectList();
}

void MainWindow::CreatePlayoutWindow()
{
    if (projects_)
        projects_->CreatePlayoutWindow();
}

void MainWindow::DestroyPlayoutWindow()
{
    if (projects_)
        projects_->DestroyPlayoutWindow();
}

void MainWindow::AddPlanAddButtonItem()
{
    if (projects_)
        projects_->AddPlanAddButtonItem();
}

void MainWindow::RemovePlayListItem(int id)
{
    if (projects_)
        projects_->RemovePlayListItem(id);
}

void MainWindow::OpenProjectByFilename(const QString &path)
{
    // The warning covers only a missing project side; a project that fails to open inside the call
    // is not reported here.
    if (projects_)
        projects_->OpenProjectByFilename(path);
    else
        LogWarning("Project [" + path.toStdString() + "] not opened: this build cannot open projects yet");
}

// False means either that there is no project side or that its save returned false; the caller
// cannot tell which.
bool MainWindow::SaveProject()
{
    return projects_ && projects_->SaveProject();
}

// The Ctrl+S route. It gives no result, so code that must know whether the project was saved needs
// SaveProject.
void MainWindow::SaveProjectSlot()
{
    if (projects_)
        projects_->SaveProjectSlot();
}

void MainWindow::OpenProjectSlot()
{
    if (projects_)
        projects_->OpenProjectSlot();
}

void MainWindow::SaveAsSlot()
{
    if (projects_)
        projects_->SaveAsSlot();
}

// Reached by Ctrl+N, which stays active without the project side, so the test here is what makes
// the key harmless then. The start page's button takes its own route through
// on_pushButtonNewProject_clicked.
void MainWindow::NewProjectSlot()
{
    if (projects_)
        projects_->NewProjectSlot();
}

void MainWindow::CloseProjectSlot()
{
    if (projects_)
        projects_->CloseProjectSlot();
}

void MainWindow::ScreenOnSlot()
{
    if (projects_)
        projects_->ScreenOnSlot();
}

void MainWindow::ScreenOffSlot()
{
    if (projects_)
        projects_->ScreenOffSlot();
}

// From DeleteShortcut the id is a reference to the plan's own field, so it is valid only as long
// as that plan exists.
void MainWindow::DeletePlanSlot(const QString &id)
{
    if (projects_)
        projects_->DeletePlanSlot(id);
}

// Type 0 comes from Ctrl+D with an empty id and name, for a new plan; type 1 comes from F2 with
// the id and present name of the plan to rename.
void MainWindow::ShowInputPlanNameDialogSlot(int type, const QString &id, const QString &name)
{
    if (projects_)
        projects_->ShowInputPlanNameDialogSlot(type, id, name);
}

// A tick that arrives without the project side is lost and not made up later.
void MainWindow::OnPlanTimingTickSlot()
{
    if (projects_)
        projects_->OnPlanTimingTickSlot();
}

void MainWindow::OpenPlanLogDialogSlot()
{
    if (projects_)
        projects_->OpenPlanLogDialogSlot();
}

// InitStartPage connects this to a button it disables without the project side; the test still
// covers direct calls.
void MainWindow::on_pushButtonNewProject_clicked()
{
    if (projects_)
        projects_->on_pushButtonNewProject_clicked();
}

void MainWindow::on_pushButtonOpenProject_clicked()
{
    if (projects_)
        projects_->on_pushButtonOpenProject_clicked();
}

// Works on the window's own plugin map, so there is no subsystem to test for.
void MainWindow::LoadPlugins()
{
    m.pluginMap.Load();
}

// Runs on a click and also directly from SelectListMode, before the button is connected.
void MainWindow::on_toolButtonShowList_clicked()
{
    if (projects_)
        projects_->on_toolButtonShowList_clicked();
}

void MainWindow::on_toolButtonShowPreview_clicked()
{
    if (projects_)
        projects_->on_toolButtonShowPreview_clicked();
}

void MainWindow::on_PlayList_itemPressed(QTreeWidgetItem *item, int column)
{
    if (projects_)
        projects_->on_PlayList_itemPressed(item, column);
}

void MainWindow::on_playAllButton_released()
{
    if (projects_)
        projects_->on_playAllButton_released();
}

void MainWindow::on_pauseAllButton_released()
{
    if (projects_)
        projects_->on_pauseAllButton_released();
}

void MainWindow::on_selectAllCheckBox_clicked(bool checked)
{
    if (projects_)
        projects_->on_selectAllCheckBox_clicked(checked);
}

// The address passes through untyped, so the sender and the project side must agree on what it
// points to.
void MainWindow::DragItemReleaseSlot(const QPoint &point, void *address)
{
    if (projects_)
        projects_->DragItemReleaseSlot(point, address);
}

// Null means that no widget was made, so the caller must test the result before using it.
QWidget *MainWindow::CreatePlanItemWidget(HProgramPlan *plan)
{
    return projects_ ? projects_->CreatePlanItemWidget(plan) : nullptr;
}

// The plan pointer is passed by reference, so the project side can change the caller's own
// pointer. Without that side it stays as it was and the result is null.
QWidget *MainWindow::TakeMovedPlan(HProgramPlan *&plan)
{
    return projects_ ? projects_->TakeMovedPlan(plan) : nullptr;
}

void MainWindow::OnComboBoxIndexChanged(int index)
{
    if (projects_)
        projects_->OnComboBoxIndexChanged(index);
}

// Reaches the resource side through owner instead of this. The cast from void * checks nothing, so
// owner must have been converted from a MainWindow pointer, not from one to another type. A null
// owner or a missing resource side gives an empty pointer.
QSharedPointer<Lumo::IHTreeListResourceView> MainWindow::CreateResourceRow(void *owner, QTreeWidget *tree,
                                                                          QTreeWidgetItem *item, QString path)
{
    auto *window = static_cast<MainWindow *>(owner);
    if (!window || !window->resources_)
        return {};
    return window->resources_->CreateResourceRow(tree, item, path);
}

void MainWindow::SaveResourceTreeOrder(QTreeWidget *tree, const QString &fileName)
{
    if (resources_)
        resources_->SaveResourceTreeOrder(tree, fileName);
}

// DeleteShortcut passes the tree of the current tab, so which items go is left to the resource
// side.
void MainWindow::DeleteResourceItems(QTreeWidget *tree)
{
    if (resources_)
        resources_->DeleteResourceItems(tree);
}

// The entry is a bare address: RenameCurrentResourceEntry passes the item's Lumo::IHResourceFile
// with an empty name, and holds the record until this call returns.
void MainWindow::RenameResourceFile(QTreeWidget *tree, QTreeWidgetItem *item, void *entry, const QString &name)
{
    if (resources_)
        resources_->RenameResourceFile(tree, item, entry, name);
}

// A folder has no file record to pass, so the tree item alone says what to rename.
void MainWindow::RenameResourceFolder(QTreeWidget *tree, QTreeWidgetItem *item)
{
    if (resources_)
        resources_->RenameResourceFolder(tree, item);
}

void MainWindow::LoadLocalResources(const QSharedPointer<Lumo::HResourceManager> &library)
{
    if (resources_)
        resources_->LoadLocalResources(library);
}

void MainWindow::LoadInputResources(const QSharedPointer<Lumo::HInputSourceResManager> &library)
{
    if (resources_)
        resources_->LoadInputResources(library);
}

void MainWindow::LoadCompositeResources(const QSharedPointer<Lumo::HCompositeResManager> &library)
{
    if (resources_)
        resources_->LoadCompositeResources(library);
}

void MainWindow::RefreshResourceSlot(const QString &resourceId, const QString &fileUrl, const QString &srcType)
{
    if (resources_)
        resources_->RefreshResourceSlot(resourceId, fileUrl, srcType);
}

void MainWindow::ShowStoredResource(const QString &resourceId)
{
    if (resources_)
        resources_->ShowStoredResource(resourceId);
}

void MainWindow::HandleDroppedFile(const Lumo::HDropFileCmd &event)
{
    if (resources_)
        resources_->HandleDroppedFile(event);
}

void MainWindow::LocateResource(const QString &lmprPath)
{
    if (resources_)
        resources_->LocateResource(lmprPath);
}

void MainWindow::RemoveProjectResources(const QString &projectFile, const Lumo::HD3DProject &project)
{
    if (resources_)
        resources_->RemoveProjectResources(projectFile, project);
}

void MainWindow::ReloadResource(const QString &resourceId, const QString &lmprPath)
{
    if (resources_)
        resources_->ReloadResource(resourceId, lmprPath);
}

// Passes the task id on with the files, unlike the failure and progress calls below, which drop
// their numbers.
void MainWindow::ParseDataFinish(QString resourceFileId, int taskId,
                                 QPair<QList<QSharedPointer<Lumo::HWpsFile>>, QList<QSharedPointer<Lumo::HWpsFile>>> fileInfo)
{
    if (resources_)
        resources_->ParseDataFinish(resourceFileId, taskId, fileInfo);
}

// The unnamed number is dropped; the resource side learns the resource, the document and the kind
// of failure.
void MainWindow::ConversionFailed(QString resourceFileId, int, QString document, Lumo::HConversionFailure failure)
{
    if (resources_)
        resources_->ConversionFailed(resourceFileId, document, failure);
}

// The three numbers must stay in the signature but are not used: the resource side is told only
// which resource is being converted.
void MainWindow::ConversionProgress(QString resourceFileId, int, int, int)
{
    if (resources_)
        resources_->ShowConversion(resourceFileId);
}

void MainWindow::on_toolButtonAddInputSource_clicked()
{
    if (resources_)
        resources_->on_toolButtonAddInputSource_clicked();
}

void MainWindow::on_toolButtonAddCompositeSource_clicked()
{
    if (resources_)
        resources_->on_toolButtonAddCompositeSource_clicked();
}

void MainWindow::RefreshLocalResListSlot()
{
    if (resources_)
        resources_->RefreshLocalResListSlot();
}

void MainWindow::RefreshInputResListSlot()
{
    if (resources_)
        resources_->RefreshInputResListSlot();
}

void MainWindow::RefreshCompositeResListSlot()
{
    if (resources_)
        resources_->RefreshCompositeResListSlot();
}

// The point is passed on unconverted, here and in the two menu slots below, so the resource side
// must read it in the sender's coordinates.
void MainWindow::LocalResourceItemHandMenuSlot(const QPoint &point)
{
    if (resources_)
        resources_->LocalResourceItemHandMenuSlot(point);
}

void MainWindow::InputResourceItemHandMenuSlot(const QPoint &point)
{
    if (resources_)
        resources_->InputResourceItemHandMenuSlot(point);
}

void MainWindow::CompositeResourceItemHandMenuSlot(const QPoint &point)
{
    if (resources_)
        resources_->CompositeResourceItemHandMenuSlot(point);
}

void MainWindow::DragResourceFolderExSlot(QTreeWidgetItem *item, const QStringList &files)
{
    if (resources_)
        resources_->DragResourceFolderExSlot(item, files);
}

void MainWindow::AddResourceFileExSlot(QTreeWidgetItem *item)
{
    if (resources_)
        resources_->AddResourceFileExSlot(item);
}

// The item goes on as an untyped address and show as given, as in the two slots below; the
// resource side has to know the item's real type.
void MainWindow::LocalResItemInfoSlot(const QPoint &point, void *item, bool show)
{
    if (resources_)
        resources_->LocalResItemInfoSlot(point, item, show);
}

void MainWindow::InputResItemInfoSlot(const QPoint &point, void *item, bool show)
{
    if (resources_)
        resources_->InputResItemInfoSlot(point, item, show);
}

void MainWindow::CompositeResItemInfoSlot(const QPoint &point, void *item, bool show)
{
    if (resources_)
        resources_->CompositeResItemInfoSlot(point, item, show);
}

void MainWindow::OpenAddResourcesSlot(QAction *action)
{
    if (resources_)
        resources_->OpenAddResourcesSlot(action);
}

// Goes to the project side, although the menu slot before it goes to the resource side.
void MainWindow::OpenRecentProjectSlot(QAction *action)
{
    if (projects_)
        projects_->OpenRecentProjectSlot(action);
}

// Unlike Ctrl+D, which tests the page and then asks for the name dialog itself, this leaves any
// condition to the project side.
void MainWindow::on_actionAddNewPlan_triggered()
{
    if (projects_)
        projects_->on_actionAddNewPlan_triggered();
}

void MainWindow::on_actionPlan_timing_setting_triggered()
{
    if (projects_)
        projects_->on_actionPlan_timing_setting_triggered();
}
