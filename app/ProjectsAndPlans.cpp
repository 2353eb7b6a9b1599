#include "ProjectsAndPlans.h"

#include "HInputPlanNameDialog.h"
#include "HProgramPlan.h"
#include "MainWindow.h"
#include "StagecoreWindow.h"

namespace {

Lumo::StagecoreWindow *NewStagecoreWindow(QTreeWidget *playList, QWidget *parent)
{
    return new Lumo::StagecoreWindow(playList, parent);
}

} // namespace

ProjectsAndPlans::ProjectsAndPlans(MainWindow &window, PlayoutWindowFactory newPlayoutWindow,
                                   const QString &pluginFolder)
    : window(window)
    , m(window.Members())
    , newPlayoutWindow(newPlayoutWindow ? std::move(newPlayoutWindow) : NewStagecoreWindow)
    , plugins(pluginFolder)
    , recent(window, window.Members())
{
    connect(&recent, &RecentProjects::openProjectFilePathSignal, &window, &MainWindow::openProjectFilePathSignal);
    connect(&recent, &RecentProjects::deleteProjectFileSignal, &window, &MainWindow::deleteProjectFileSignal);
}

ProjectsAndPlans::~ProjectsAndPlans()
{
    DestroyPlayoutWindow();
    qDeleteAll(m.projectPlans);
    m.projectPlans.clear();
}

int ProjectsAndPlans::SendCommand(Lumo::HBaseCmdType *command)
{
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

// ---- To be built with the project operations (create, open, save, close). ----

void ProjectsAndPlans::OpenProjectByFilename(const QString &) {}
void ProjectsAndPlans::SaveProject() {}
void ProjectsAndPlans::SaveProjectSlot() {}
void ProjectsAndPlans::OpenProjectSlot() {}
void ProjectsAndPlans::SaveAsSlot() {}
void ProjectsAndPlans::NewProjectSlot() {}
void ProjectsAndPlans::CloseProjectSlot() {}
void ProjectsAndPlans::OpenRecentProjectSlot(QAction *) {}
void ProjectsAndPlans::on_pushButtonNewProject_clicked() {}
void ProjectsAndPlans::on_pushButtonOpenProject_clicked() {}

// ---- To be built with the plan list, plan switching, engine events and timed
// switches, each in its own file; these do nothing until then. ----

void ProjectsAndPlans::OpenPlanLogDialogSlot() {}
