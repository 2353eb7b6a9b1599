// Opening a project as the window shows it: the loading texts, then the steps
// that make the accepted project the window's own.
#include "MainWindow.h"

#include "HLoading.h"
#include "IProjectsAndPlans.h"
#include "JsonFileHelper.h"

#include <QMenu>
#include <QTimer>

namespace {

constexpr int OpenProjectLoadingDelayMs = 50;
constexpr int DisplaySettingsDelayMs = 1000;

} // namespace

// The first text is set before StartLoading, so it is in place when loading begins, and the second
// replaces it for the plan step.
void MainWindow::ShowOpenProjectLoading()
{
    Loading()->SetText(tr("Load"));
    StartLoading(OpenProjectLoadingDelayMs);
    Loading()->SetText(tr("Update plan data to list"));
}

void MainWindow::CompleteProjectOpening(const QString &path)
{
    if (!projects_)
        return;
    projects_->AddPlanAddButtonItem();
    projects_->CreatePlayoutWindow();
    Loading()->SetText(tr("Update Resource data to list"));
    projects_->LoadProject(path);
    SetProjectWindowTitle();
    projects_->AddRecentOpenRecord(path, QString());
    Lumo::JsonFileHelper::WriteProjectsInfoJsonFile(m.recentProjectPath, &m.projectsInfo);
    projects_->RefreshPlanList();
    projects_->UpdateRecentOpenMenu();
    projects_->SendProjectLoadCommands();
    projects_->SendLanguageSetCommand();
    projects_->RefreshPlanCheckedMarks();
    StopLoading();
    // The menu is null when InitMenuBar left early because of the title bar's type.
    if (m.menuCanvas)
        m.menuCanvas->setEnabled(true);
    // Cleared after the loading steps, so flags they set do not make a freshly opened project look
    // edited.
    m.projectModified = m.planModified = false;
    projects_->UpdatePlanTimingTimer();
    // Runs from the event loop one second later and reads the settings as they are then. It is
    // dropped if the window is destroyed first.
    QTimer::singleShot(DisplaySettingsDelayMs, this, [this] { ApplyDisplaySettings(); });
}

// Reuses the slots of the Screen Mode menu. A mode other than ExtendDisplays ends up as clone
// mode.
void MainWindow::ApplyDisplaySettings()
{
    if (m.sysConfig.displayMode == Lumo::HSysConfigInfo::ExtendDisplays)
        SelectScreenExtendModeSlot();
    else
        SelectScreenCloneModeSlot();
    ApplyScreenOnSetting();
}

void MainWindow::ApplyScreenOnSetting()
{
    if (m.sysConfig.screenOn)
        ScreenOnSlot();
    else
        ScreenOffSlot();
}
