// The playout window in the edit page, the commands that go down to the engine,
// the data folders, the display switches, the play mode and the drop of a
// resource onto the canvas.
#include "ProjectsAndPlans.h"

#include "HProgramPlan.h"
#include "MainWindow.h"
#include "PlanFileReading.h"
#include "StagecoreWindow.h"

#include <HLanguageHelper.h>
#include <HLanguageSet.h>
#include <HLogger.h>
#include <HProgramLoad.h>
#include <HProjectLoad.h>
#include <HQPoint.h>
#include <HResourceAdd.h>
#include <HSysSettingLoad.h>
#include <HTools.h>
#include <resources/IHResourceFile.h>
#include <views/HResourcesTreeWidget.h>

#include <QAction>
#include <QDebug>
#include <QDir>
#include <QDockWidget>
#include <QFrame>
#include <QHBoxLayout>
#include <QToolButton>

#include <cstdint>
#include <iterator>

namespace {

// The name the plan list gives the plan; the project file's when it lists no such plan.
QString PlanNameOf(const QList<HProgramPlan *> &plans, const CurrentProjectInfo &current)
{
    for (const HProgramPlan *plan : plans) {
        if (plan->id == current.inUsePlanId)
            return plan->name;
    }
    return current.inUsePlanName;
}

// A resource record's address as the trees hand it over; all bits set stands for none.
bool IsNoRecord(const void *address)
{
    return !address || reinterpret_cast<std::uintptr_t>(address) == UINTPTR_MAX;
}

// QDir::mkdir makes one level only, so the parent must exist before its children are made. A
// folder that cannot be made is not reported.
void MakeFolder(const QString &path)
{
    if (!QDir(path).exists())
        QDir().mkdir(path);
}

} // namespace

void ProjectsAndPlans::InitConfigPaths()
{
    const QString base = Lumo::HTools::AppConfigLocation();
    LogInfo("ConfigerInfo Save Path: {}", base.toStdString());
    // The base comes first, since the four folders below are made inside it.
    MakeFolder(base);
    for (const char *folder : {"configer", "program", "resource", "project"})
        MakeFolder(base + "/" + folder);
    // Both picture paths are read here and not set, so they must be filled in before this method
    // runs.
    MakeFolder(m.configPictureFolder);
    MakeFolder(m.programPictureFolder);

    m.configIniPath = base + "/configer/config.ini";
    m.recentProjectPath = base + "/configer/recentProjectFile.json";
    m.knownProjectsPath = base + "/configer/knownProjects.json";
    m.onAirPlansPath = base + "/configer/onAirPlans.json";
    keptEditsPath = base + "/configer/keptPlanEdits.json";
    m.sysConfigPath = base + "/configer/sysconfig.json";
    // The three folders keep a trailing slash so that a file name can be appended directly.
    m.programFolder = base + "/program/";
    m.resourceFolder = base + "/resource/";
    m.projectFolder = base + "/project/";
}

// A second call does nothing while a playout window exists. Without the screen widget the window
// is made, but neither laid out nor connected.
void ProjectsAndPlans::CreatePlayoutWindow()
{
    if (m.playoutWindow || !m.PlayList)
        return;
    m.playoutWindow = newPlayoutWindow(m.PlayList, &window);
    if (!m.playoutWindow || !m.simulativeScreenWidget)
        return;
    m.playoutWindow->setWindowFlags(Qt::FramelessWindowHint);
    m.simulativeScreenWidget->installEventFilter(&window);
    if (m.horizontalLayout)
        m.horizontalLayout->addWidget(m.playoutWindow);
    ConnectPlayoutWindow();
    ConnectToolStripButtons();
    RestoreScreenNameAction();
}

void ProjectsAndPlans::ConnectPlayoutWindow()
{
    using Window = Lumo::StagecoreWindow;
    using Self = ProjectsAndPlans;
    const Window *playout = m.playoutWindow;
    // Queued slots run from the event loop after the emitting code has returned, so changes to the
    // play-state tree do not happen in the middle of the engine's own work.
    const auto queued = Qt::QueuedConnection;
    connect(playout, &Window::GeneralCommandSignal, this, &Self::GeneralCommandSlot, queued);
    connect(playout, &Window::AddAreaStateSignal, this, &Self::AppendPlayListItem, queued);
    connect(playout, &Window::UpdateAreaStateSignal, this, &Self::RefreshPlayListItem, queued);
    connect(playout, &Window::RemovePlayListItemSignal, this, &Self::RemovePlayListItem, queued);
    connect(playout, &Window::AreaSelectedStateChangedSignal, this, &Self::AreaSelectedStateChangedSlot, queued);
    // Connected with the default type: emitted on this object's thread, the slot runs at once,
    // ahead of queued reports still waiting.
    connect(playout, &Window::UpdatePlayListItemIndexSignal, this, &Self::UpdatePlayListItemIndex);
    connect(playout, &Window::RClickedSignal, this, &Self::RClickedSlot, queued);
    // The screen layout of a project never saved goes into the whole project,
    // not into a file that holds the screens alone.
    connect(playout, &Window::ProjectFileMissingSignal, this, [this](const QString &file) {
        // Reports about another file are ignored, because WriteProjectFile writes the window's
        // current project into whatever path it is given. The empty id keeps the project's own id.
        if (file == m.projectInfo.projectFile)
            WriteProjectFile(file, "");
    });
    // The screen layout is written under the guard of every other write of the show.
    m.playoutWindow->SetProjectWriteGuard([this](const QString &file) { return ShowGoneReason(file); });
}

// A click on a screen button goes to the slot here, which emits the window's signal, which in turn
// reaches the playout window. The buttons, the window and this object can outlive a playout
// window, so without the disconnects a second CreatePlayoutWindow would run the slots twice per
// click.
void ProjectsAndPlans::ConnectToolStripButtons()
{
    Lumo::StagecoreWindow *playout = m.playoutWindow;
    if (QToolButton *on = m.toolStripButtons.value("ScreenOnBtn")) {
        disconnect(on, &QToolButton::clicked, this, &ProjectsAndPlans::ScreenOnSlot);
        connect(on, &QToolButton::clicked, this, &ProjectsAndPlans::ScreenOnSlot);
        // The null receiver drops every connection of this signal, not just the one to the playout
        // window.
        disconnect(&window, &MainWindow::ScreenOnSignal, nullptr, nullptr);
        connect(&window, &MainWindow::ScreenOnSignal, playout, &Lumo::StagecoreWindow::ScreenOnSlot);
    }
    if (QToolButton *off = m.toolStripButtons.value("ScreenOffBtn")) {
        disconnect(off, &QToolButton::clicked, this, &ProjectsAndPlans::ScreenOffSlot);
        connect(off, &QToolButton::clicked, this, &ProjectsAndPlans::ScreenOffSlot);
        disconnect(&window, &MainWindow::ScreenOffSignal, nullptr, nullptr);
        connect(&window, &MainWindow::ScreenOffSignal, playout, &Lumo::StagecoreWindow::ScreenOffSlot);
    }
    if (QToolButton *display = m.toolStripButtons.value("DisplayBtn")) {
        disconnect(display, &QToolButton::clicked, nullptr, nullptr);
        connect(display, &QToolButton::clicked, playout, &Lumo::StagecoreWindow::onShowScreenManageSlot);
    }
}

void ProjectsAndPlans::RestoreScreenNameAction()
{
    QAction *action = m.actionShowScreenName;
    if (!action)
        return;
    const bool shown = m.sysConfig.showScreenName;
    action->setChecked(shown);
    // QAction::setChecked does not emit triggered, so the restored state is sent to the playout
    // window explicitly, and the settings are not written again.
    emit m.playoutWindow->ShowScreenTitleSignal(shown);
    connect(action, &QAction::triggered, this, &ProjectsAndPlans::ActionShowScreenNameClick, Qt::UniqueConnection);
}

void ProjectsAndPlans::DestroyPlayoutWindow()
{
    if (!m.playoutWindow)
        return;
    // Cut before the delete, so that a command signal emitted during teardown does not reach
    // GeneralCommandSlot.
    disconnect(m.playoutWindow, &Lumo::StagecoreWindow::GeneralCommandSignal, this,
               &ProjectsAndPlans::GeneralCommandSlot);
    delete m.playoutWindow;
    // CreatePlayoutWindow makes a new window only when this is null.
    m.playoutWindow = nullptr;
}

void ProjectsAndPlans::SendProjectLoadCommands()
{
    Lumo::HProjectLoad project(m.projectInfo.projectFile, m.sysConfigPath);
    // The project goes to the engine before the plan that belongs to it.
    SendCommand(&project);
    // With its id, so that the plan's play after an opening or a restart is logged.
    const QString name = PlanNameOf(m.projectPlans, m.projectInfo);
    Lumo::HProgramLoad plan(m.projectInfo.inUsePlanId, name, m.projectInfo.inUsePlanFile);
    // Read here, as the start chose it: kept edits from memory, else what the
    // file holds now. Unread, the engine reads the file itself and says so.
    QString reason;
    if (unsavedPlans.Has(plan.programId))
        plan.content = QString::fromUtf8(unsavedPlans.Content(plan.programId));
    else
        plan.contentSaved = PlanFileReading::Read(plan.filePath, &plan.content, &reason);
    SendCommand(&plan);
    if (const HProgramPlan *shown = ProjectPlanOf(plan.programId))
        FollowPlanShown(*shown);
    // TellWhatLoadMissed says each missing item once per show, so what was told for the previous
    // show must be forgotten first.
    toldMissed.clear();
    TellWhatLoadMissed(name, m.projectInfo.inUsePlanFile, m.projectPlans);
}

void ProjectsAndPlans::SendLanguageSetCommand()
{
    Lumo::HLanguageSet language(m.language ? m.language->GetCurrentLanguage() : QString());
    SendCommand(&language);
}

void ProjectsAndPlans::ClearResourceTrees()
{
    for (ResourcePage &page : m.resourcePages) {
        if (page.tree)
            page.tree->clear();
    }
}

// Does nothing unless the page mode is 1. The buttons are set before the settings are looked at,
// so the pair stays opposite even when the screen is already on.
void ProjectsAndPlans::ScreenOnSlot()
{
    if (m.pageMode != 1)
        return;
    if (QToolButton *on = m.toolStripButtons.value("ScreenOnBtn"))
        on->setChecked(true);
    if (QToolButton *off = m.toolStripButtons.value("ScreenOffBtn"))
        off->setChecked(false);
    // Load refreshes the settings from disk. If they already say on, nothing is saved or emitted;
    // if they cannot be loaded, the screen is still switched on and the settings written.
    if (m.sysConfig.Load(m.sysConfigPath) && m.sysConfig.screenOn)
        return;
    m.sysConfig.screenOn = true;
    m.sysConfig.Save(m.sysConfigPath);
    emit window.ScreenOnSignal();
}

void ProjectsAndPlans::ScreenOffSlot()
{
    if (m.pageMode != 1)
        return;
    if (QToolButton *off = m.toolStripButtons.value("ScreenOffBtn"))
        off->setChecked(true);
    if (QToolButton *on = m.toolStripButtons.value("ScreenOnBtn"))
        on->setChecked(false);
    // Unlike switching on, a failed load leaves the settings file unwritten, and the signal goes
    // out in either case, even if the screen was already stored as off.
    if (m.sysConfig.Load(m.sysConfigPath)) {
        m.sysConfig.screenOn = false;
        m.sysConfig.Save(m.sysConfigPath);
    }
    emit window.ScreenOffSignal();
}

void ProjectsAndPlans::OnComboBoxIndexChanged(int index)
{
    struct Choice {
        qint32 mode;
        const char *line;
    };
    // The position in this table is the combo box index, so both must keep the same order: index 1
    // gives RepeatOnce. An index of -1, which Qt sends for no selection, is ignored below.
    static const Choice choices[] = {
        {Lumo::HSysConfigInfo::RepeatAll, "[MainWindow],[Repeat all]"},
        {Lumo::HSysConfigInfo::RepeatOnce, "[MainWindow],[Repeat once]"},
        {Lumo::HSysConfigInfo::ShufflePlay, "[MainWindow],[Shuffle play]"},
    };
    if (index < 0 || index >= int(std::size(choices)))
        return;
    const Choice &choice = choices[index];
    LogManual(choice.line);
    if (choice.mode == m.sysConfig.playMode)
        return;
    m.sysConfig.playMode = choice.mode;
    m.sysConfig.Save(m.sysConfigPath);
    // The command is given only the path of the settings file, so the new mode has to be saved
    // before it is sent.
    Lumo::HSysSettingLoad reload(m.sysConfigPath);
    SendCommand(&reload);
}

void ProjectsAndPlans::ActionShowScreenNameClick(bool checked)
{
    // Without a playout window the choice is not stored either.
    if (!m.playoutWindow)
        return;
    emit m.playoutWindow->ShowScreenTitleSignal(checked);
    m.sysConfig.showScreenName = checked;
    m.sysConfig.Save(m.sysConfigPath);
}

void ProjectsAndPlans::DragItemReleaseSlot(const QPoint &point, void *address)
{
    if (!m.canvasDock || !m.simulativeScreenWidget)
        return;
    const QPoint origin = m.canvasDock->mapToGlobal(QPoint(0, 0));
    const QRect frame = m.simulativeScreenWidget->geometry();
    // The point is global, while the frame is taken as relative to the dock. With the dock at
    // (100, 50) and the frame at (10, 30), the canvas starts at (110, 80), and a drop at (150,
    // 100) becomes (40, 20) on the canvas.
    if (frame.translated(origin).contains(point)) {
        // The canvas takes the focus even when the drop carries no record.
        m.simulativeScreenWidget->setFocus();
        if (IsNoRecord(address))
            return;
        // The cast checks nothing: the address must come from an IHResourceFile pointer whose
        // record still exists.
        const auto *resource = static_cast<const Lumo::IHResourceFile *>(address);
        Lumo::HResourceAdd add(resource->fileDes, Lumo::HQPoint(point - origin - frame.topLeft()));
        SendCommand(&add);
    }
    qDebug("MainWindow::DragItemReleaseSlot   End ");
}
