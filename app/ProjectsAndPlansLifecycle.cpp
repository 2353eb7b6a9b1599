// A project's life in the window: a new one, its name and file, closing it,
// deleting one from the start page.
#include "ProjectsAndPlans.h"

#include "HProgramPlan.h"
#include "KnownProjects.h"
#include "MainWindow.h"
#include "StagecoreWindow.h"

#include <HD3DProject.h>
#include <HLogger.h>
#include <HMessageBox.h>
#include <HProgramLoad.h>
#include <HProjectLoad.h>
#include <HStringHelper.h>
#include <HTools.h>

#include <QDir>
#include <QMenu>
#include <QTimer>

namespace {

constexpr int ScreenSettingDelayMs = 1000;

} // namespace

void ProjectsAndPlans::ShowNotice(const QString &text)
{
    HMessageBox(&window, tr("Tips"), text, tr("OK"), "", "").exec();
}

// Null while there is no playout window, as after CloseProjectSlot, so a caller has to check the
// result.
Lumo::HD3DManagement *ProjectsAndPlans::PlayoutEngine() const
{
    return m.playoutWindow ? m.playoutWindow->getD3dManagement() : nullptr;
}

void ProjectsAndPlans::ApplyScreenSettingLater()
{
    // With the window as context object, Qt drops the pending call if the window is destroyed
    // before the delay ends.
    QTimer::singleShot(ScreenSettingDelayMs, &window, [this] { window.ApplyScreenOnSetting(); });
}

void ProjectsAndPlans::NewProjectSlot()
{
    // Asked before anything is changed: a refusal here, or at the name and folder below, leaves
    // the open project as it was.
    if (!window.SettleUnsavedWork(nullptr))
        return;
    QString name;
    QString folder;
    if (!AskProjectNameAndPlace(&name, &folder))
        return;
    StoreLastProjectFolder(folder);
    // Nothing on this path writes the project file itself, so the new project counts as unsaved
    // from the start.
    m.projectModified = true;
    EnterProjectInfoSlot(name, folder, true);
    ApplyScreenSettingLater();
}

void ProjectsAndPlans::EnterProjectInfoSlot(const QString &name, const QString &path, bool isNewPro)
{
    // Folder "D:/shows" or "D:/shows/" with the name "Gala" gives "D:/shows/Gala.lmpp" either way.
    const QString file = path + (path.endsWith('/') ? "" : "/") + name + ".lmpp";
    if (isNewPro)
        ResetToEmptyProject(file);
    m.projectInfo.projectName = name;
    m.projectInfo.projectFile = file;
    // While this is empty, ShowGoneReason gives no reason, so a project not yet written is not
    // taken for one whose file went away.
    projectFileOnDisk.clear();
    KnownProjects(m.knownProjectsPath).Add(file);
    if (!QDir(path).exists() && !QDir().mkpath(path))
        qDebug("Could not make the project folder %s", qPrintable(path));
    window.setWindowTitle(name.isEmpty() ? tr("Lumaris") : tr("Lumaris") + " (" + name + ")");
    if (m.menuCanvas)
        m.menuCanvas->setEnabled(true);
}

// Runs before EnterProjectInfoSlot stores the new path, so the file comes as an argument:
// m.projectInfo still names the project before.
void ProjectsAndPlans::ResetToEmptyProject(const QString &projectFile)
{
    window.InitEditPage();
    CreatePlayoutWindow();
    AddPlanAddButtonItem();
    ClearPlanList();
    ClearResourceTrees();
    // Fresh records, not only empty libraries: the screens, the zoom and every key
    // of the project before would otherwise go into the new project's file.
    *m.workingProject = Lumo::HD3DProject();
    *m.savedProject = Lumo::HD3DProject();
    // Taken only after the working record is replaced, so that the three libraries are the new
    // project's.
    m.localLibrary = m.workingProject->resourceManager;
    m.inputLibrary = m.workingProject->inputSourceResManager;
    m.compositeLibrary = m.workingProject->compositeResManager;
    // The list owns its plans; qDeleteAll leaves the dead pointers in it, so the clear has to
    // follow.
    qDeleteAll(m.projectPlans);
    m.projectPlans.clear();
    foldersAwayAtOpening.clear();
    unsavedPlans.Clear();
    unreadPlanFiles.Clear();
    heldSwitch.reset();
    m.timingList.clear();
    Lumo::HProjectLoad project(projectFile, Lumo::HTools::AppConfigLocation() + "/configer/sysconfig.json");
    SendCommand(&project);
    Lumo::HProgramLoad noPlan("", "", "");
    SendCommand(&noPlan);
    m.projectInfo.projectId = Lumo::HStringHelper::CreateUUidString();
    m.projectInfo.inUsePlanFile.clear();
    CreateExamplePlan();
}

void ProjectsAndPlans::CloseProjectSlot()
{
    window.StopLoadingSlot();
    if (m.projectModified || m.planModified) {
        if (!window.SettleUnsavedWork("[MainWindow],[CloseProjectSlot,HMessageBox={}]"))
            return;
        m.projectModified = m.planModified = false;
        LogManual("[MainWindow],[CloseProjectSlot]");
    }
    // Its kept plans were saved or let go at the question.
    unsavedPlans.Clear();
    // Unlike LetGoOfUnreadPlan, this does not call Forget on the kept edits' record, which
    // RestoreKeptEdits reads.
    unreadPlanFiles.Clear();
    // A closed project switches no plan.
    if (m.planTimingTimer)
        m.planTimingTimer->stop();
    RefreshProjectList();
    Lumo::HProgramLoad noPlan("", "", "");
    // Sent while the playout window still exists; it is destroyed further down.
    SendCommand(&noPlan);
    if (m.menuCanvas)
        m.menuCanvas->setEnabled(false);
    const QSize size = window.size();
    // Setting an unchanged size would cause no resize in Qt, so 1920x1080 goes to 1919x1079 and
    // back.
    window.resize(size - QSize(1, 1));
    window.resize(size);
    window.setWindowTitle(tr("Lumaris"));
    DestroyPlayoutWindow();
    RemovePlayListItem(-1);
    for (QAction *action : {m.actionSaveProject, m.actionSave_As, m.actionClose_Project}) {
        if (action)
            action->setEnabled(false);
    }
    window.ShowStartPage();
}

void ProjectsAndPlans::deleteProjectFileSlot(QString id)
{
    recent.DeleteProject(id, [this](const QString &projectFile, const Lumo::HD3DProject &project) {
        window.RemoveProjectResources(projectFile, project);
    });
}
