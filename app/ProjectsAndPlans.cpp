/*
 * Serves project and plan calls by handing them to helpers: recent for the project lists, dialogs
 * for the plan log, and the playout window for commands. Signals flow the other way, from the
 * helpers to slots here, with opening and deleting a project routed through the window's own
 * signals. The project's plans are deleted together with this object.
 */
#include "ProjectsAndPlans.h"

#include "HInputPlanNameDialog.h"
#include "HProgramPlan.h"
#include "MainWindow.h"
#include "StagecoreWindow.h"

#include <QFileDialog>
#include <QListWidgetItem>

namespace {

Lumo::StagecoreWindow *NewStagecoreWindow(QTreeWidget *playList, QWidget *parent)
{
    return new Lumo::StagecoreWindow(playList, parent);
}

} // namespace

// An empty factory falls back to NewStagecoreWindow. In the initializer list its name means the
// parameter, which hides the member.
ProjectsAndPlans::ProjectsAndPlans(MainWindow &window, PlayoutWindowFactory newPlayoutWindow)
    : window(window)
    , m(window.Members())
    , newPlayoutWindow(newPlayoutWindow ? std::move(newPlayoutWindow) : NewStagecoreWindow)
    , recent(window, window.Members())
    , dialogs(window, window.Members())
{
    // These two go to the window's signals and not straight to the slots, so the slots run the
    // same way whoever emits the window's signal.
    connect(&recent, &RecentProjects::openProjectFilePathSignal, &window, &MainWindow::openProjectFilePathSignal);
    connect(&recent, &RecentProjects::deleteProjectFileSignal, &window, &MainWindow::deleteProjectFileSignal);
    connect(&window, &MainWindow::openProjectFilePathSignal, this, &ProjectsAndPlans::openProjectFilePathSlot);
    connect(&window, &MainWindow::deleteProjectFileSignal, this, &ProjectsAndPlans::deleteProjectFileSlot);
    connect(&recent, &RecentProjects::on_listWidgetProjectListMode_itemClickedSignal, this,
            &ProjectsAndPlans::on_listWidgetProjectListMode_itemClicked);
    connect(&recent, &RecentProjects::on_listWidgetProjectIconMode_itemClickedSignal, this,
            &ProjectsAndPlans::on_listWidgetProjectIconMode_itemClicked);
    connect(&unsavedPlans, &UnsavedPlans::RetryDue, this, &ProjectsAndPlans::WriteKeptPlans);
    connect(&unreadPlanFiles, &UnreadPlanFiles::CheckDue, this, &ProjectsAndPlans::OfferPlanFilesBack);
    // Two empty arguments install Qt's own file dialogs, so both members can be called from here
    // on.
    SetFileDialogs({}, {});
}

void ProjectsAndPlans::SetFileDialogs(FileDialog openProject, FileDialog saveProject)
{
    // Each argument is judged alone: one dialog can be replaced while the other goes back to Qt's.
    openProjectDialog = openProject ? std::move(openProject) : [](QWidget *parent, const QString &caption,
                                                                   const QString &folder, const QString &filter) {
        return QFileDialog::getOpenFileName(parent, caption, folder, filter);
    };
    saveProjectDialog = saveProject ? std::move(saveProject) : [](QWidget *parent, const QString &caption,
                                                                   const QString &folder, const QString &filter) {
        return QFileDialog::getSaveFileName(parent, caption, folder, filter);
    };
}

ProjectsAndPlans::~ProjectsAndPlans()
{
    // The playout window goes before the plans are deleted, so that it does not outlive them.
    DestroyPlayoutWindow();
    qDeleteAll(m.projectPlans);
    // qDeleteAll frees the plans but leaves their pointers in the container.
    m.projectPlans.clear();
}

int ProjectsAndPlans::SendCommand(Lumo::HBaseCmdType *command)
{
    // Without a playout window the command is not run and the result is 0.
    return m.playoutWindow ? m.playoutWindow->GeneralCommand(command) : 0;
}

void ProjectsAndPlans::LoadRecentProjects()
{
    recent.LoadRecentProjects();
}

void ProjectsAndPlans::RefreshProjectList()
{
    recent.RefreshProjectList();
}

void ProjectsAndPlans::on_toolButtonShowList_clicked()
{
    recent.on_toolButtonShowList_clicked();
}

void ProjectsAndPlans::on_toolButtonShowPreview_clicked()
{
    recent.on_toolButtonShowPreview_clicked();
}

void ProjectsAndPlans::OpenPlanLogDialogSlot()
{
    dialogs.OpenPlanLogDialogSlot();
}
