// The engine's events: each JSON record turned into an action of the main window.
#include "ProjectsAndPlans.h"

#include "CrashRestart.h"
#include "HComputerRunningStateBase.h"
#include "HD3DProject.h"
#include "HDocumentConverter.h"
#include "HDropFileCmd.h"
#include "HLogger.h"
#include "HNextPreProgram.h"
#include "HPlanItemWidget.h"
#include "HProgramLoad.h"
#include "HProgramPlan.h"
#include "HProgramSave.h"
#include "HProgramSaveAs.h"
#include "HProgramSaveResult.h"
#include "HProgramSwitch.h"
#include "HRenderFPS.h"
#include "HResourceInfoRefresh.h"
#include "HResourceLocate.h"
#include "HResourceRefresh.h"
#include "HResourceReload.h"
#include "MainWindow.h"
#include "PlanSwitchTargets.h"
#include "StagecoreWindow.h"

#include <QCoreApplication>
#include <QFile>
#include <QListWidgetItem>
#include <QRandomGenerator>

#include <cstdlib>

namespace {

// Failures the engine may have before the program starts itself again.
constexpr int EngineRecreations = 10;
constexpr int RestartDelayMs = 5000;
// The playout shift's switch to leave a crashing machine alone.
const char *const NoRestartFile = "./notstart";

// The restart with the switches it always carries, without a shell in between.
void RestartThroughCrashRestart(const QString &program, const QStringList &, int delayMs)
{
    CrashRestart restart;
    QString error;
    if (!restart.prepare(program, delayMs, &error)) {
        HLogger::Instance()->log(HLogLevel::Error, "Engine failure restart not started: {}", error.toStdString());
        return;
    }
    restart.launch();
}

} // namespace

void ProjectsAndPlans::GeneralCommandSlot(QString json)
{
    Lumo::HBaseCmdType event;
    event.FromJson(json);
    switch (event.type) {
    case Lumo::HBaseCmdType::ResourceRefresh:
        ResourceRefreshEvent(json);
        break;
    case Lumo::HBaseCmdType::NewProjectRequest:
        NewProjectSlot();
        break;
    case Lumo::HBaseCmdType::ProgramSave:
        ProgramSaveEvent(json);
        break;
    case Lumo::HBaseCmdType::NewPlanCreated:
        AddItemButtonClickSlot(0);
        break;
    case Lumo::HBaseCmdType::ProgramSaveResult:
        SavedPlanEvent(json);
        break;
    case Lumo::HBaseCmdType::ProgramSaveAs:
        PlanSaveRequestEvent(json);
        break;
    case Lumo::HBaseCmdType::ProgramSwitch:
        PlanSwitchEvent(json);
        break;
    case Lumo::HBaseCmdType::ProgramLoad:
        DroppedPlanEvent(json);
        break;
    case Lumo::HBaseCmdType::ProjectInfoChanged:
        ZoomChangedEvent();
        break;
    case Lumo::HBaseCmdType::PlanInfoChanged:
        m.planModified = true;
        break;
    case Lumo::HBaseCmdType::D3DDeviceError:
        EngineFailureEvent();
        break;
    case Lumo::HBaseCmdType::RenderFPS:
        FrameRateEvent(json);
        break;
    case Lumo::HBaseCmdType::DropFileCmd:
        DroppedFileEvent(json);
        break;
    case Lumo::HBaseCmdType::ResourceReload:
        ResourceReloadEvent(json);
        break;
    case Lumo::HBaseCmdType::ResourceInfoRefresh:
        ResourceInfoRefreshEvent(json);
        break;
    case Lumo::HBaseCmdType::ResourceLocate:
        ResourceLocateEvent(json);
        break;
    case Lumo::HBaseCmdType::NextPreProgram:
        NextPreviousEvent(json);
        break;
    case Lumo::HBaseCmdType::MousePressEvt:
        m.focusArea = 2;
        break;
    default:
        break;
    }
}

void ProjectsAndPlans::ResourceRefreshEvent(const QString &json)
{
    Lumo::HResourceRefresh refresh;
    if (refresh.FromJson(json))
        window.RefreshResourceSlot(refresh.resourceId, refresh.filePath, QString());
}

void ProjectsAndPlans::ResourceInfoRefreshEvent(const QString &json)
{
    Lumo::HResourceInfoRefresh refresh;
    if (refresh.FromJson(json))
        window.ShowStoredResource(refresh.resourceId);
}

void ProjectsAndPlans::ResourceLocateEvent(const QString &json)
{
    Lumo::HResourceLocate locate;
    locate.FromJson(json);
    window.LocateResource(locate.filePath);
}

void ProjectsAndPlans::DroppedFileEvent(const QString &json)
{
    Lumo::HDropFileCmd drop;
    drop.FromJson(json);
    window.HandleDroppedFile(drop);
}

void ProjectsAndPlans::ResourceReloadEvent(const QString &json)
{
    Lumo::HResourceReload reload;
    if (reload.FromJson(json))
        window.ReloadResource(reload.resourceId, reload.filePath);
}

void ProjectsAndPlans::ZoomChangedEvent()
{
    // The engine also reports the zoom it takes from the project file when it
    // loads it, after the opening has cleared the flags: only a zoom other than
    // the one the project last read or wrote is a change.
    if (!m.playoutWindow || m.playoutWindow->GetWindowScaleIndex() != m.savedProject->zoomStep)
        m.projectModified = true;
}

void ProjectsAndPlans::ProgramSaveEvent(const QString &json)
{
    Lumo::HProgramSave save;
    save.FromJson(json);
    // Without a file the engine's plan has none yet: it asks for a new plan's name.
    if (save.filePath.isEmpty())
        ShowInputPlanNameDialogSlot(0, QString(), QString());
    else
        m.planModified = true;
}

// The playout window's own save (its button, or a command from another
// process): the plan goes into the file this show chooses for it, as every
// save of a plan does, never into one the engine merely loaded.
void ProjectsAndPlans::PlanSaveRequestEvent(const QString &json)
{
    Lumo::HProgramSaveAs request;
    if (!request.FromJson(json) || request.saveFlag == 0)
        return;
    const QString id = m.projectInfo.inUsePlanId;
    if (id.isEmpty())
        ShowInputPlanNameDialogSlot(0, QString(), QString());
    else if (!SaveCurrentPlan() && unsavedPlans.Has(id))
        TellNotSaved(tr("The plan \"%1\" has not been saved.").arg(unsavedPlans.Name(id)), QString());
}

void ProjectsAndPlans::SavedPlanEvent(const QString &json)
{
    Lumo::HProgramSaveResult result;
    result.FromJson(json);
    if (!result.success)
        return;
    // A plan saved before a switch reports once the next one is current.
    if (const QListWidgetItem *saved = PlanItemOfFile(result.filePath)) {
        UpdatePlanItem(PlanOf(saved)->id);
        return;
    }
    // Without a current plan there is no plan to add: an entry needs an id.
    const QString &id = m.projectInfo.inUsePlanId;
    if (id.isEmpty() || UpdatePlanItem(id) || PlanLimitReached())
        return;
    for (QListWidgetItem *item : PlanItems()) {
        if (HPlanItemWidget *entry = EntryOf(item))
            entry->SetChecked(false);
    }
    AddPlanItem(id, m.projectInfo.inUsePlanName, result.filePath + ".png", result.filePath, true);
}

void ProjectsAndPlans::PlanSwitchEvent(const QString &json)
{
    const int count = GetPlanCount();
    if (count < 2)
        return;
    Lumo::HProgramSwitch request;
    const bool parsed = request.FromJson(json);
    const QStringList ids = PlanIds(count);
    const QString &current = m.projectInfo.inUsePlanId;
    int target = 0;
    if (parsed && !request.programId.isEmpty())
        target = PlanSwitchTargets::Requested(ids, request.programId);
    else if (m.sysConfig.playMode == 2)
        target = PlanSwitchTargets::Shuffled(ids, current, QRandomGenerator::global()->generate());
    else
        target = PlanSwitchTargets::Next(ids, current);
    SwitchToPlan(PlanAt(target));
}

// A plan file dropped onto the canvas now shows in the current plan, which
// its next save writes: what of it could not be made is said as at a switch.
void ProjectsAndPlans::DroppedPlanEvent(const QString &json)
{
    Lumo::HProgramLoad loaded;
    if (!loaded.FromJson(json) || loaded.filePath.isEmpty())
        return;
    // The canvas no longer shows what the current plan's file holds.
    m.planModified = true;
    TellWhatLoadMissed(m.projectInfo.inUsePlanName, loaded.filePath, {}, TellAgain::Yes);
}

void ProjectsAndPlans::EngineFailureEvent()
{
    const int earlier = engineFailures++;
    if (earlier < EngineRecreations) {
        DestroyPlayoutWindow();
        // The rows of the dead engine's areas; the new engine announces its own.
        RemovePlayListItem(-1);
        CreatePlayoutWindow();
        SendProjectLoadCommands();
        SendLanguageSetCommand();
        RefreshPlanCheckedMarks();
        return;
    }
    if (QFile::exists(NoRestartFile))
        return;
    HLogger::Instance()->log(HLogLevel::Error, "The engine failed {} times: the program starts again", engineFailures);
    // The project file needs no engine: what the window holds is kept for the restart.
    if (!m.projectInfo.projectFile.trimmed().isEmpty() && !WriteProjectFile(m.projectInfo.projectFile, ""))
        LogError("[MainWindow],[EngineFailure={}] the project file could not be written",
                 qPrintable(m.projectInfo.projectFile));
    // The engine ends the play of its plan in the log as it goes; the process's
    // own end would leave that play without an end.
    DestroyPlayoutWindow();
    restartProgram(QCoreApplication::applicationFilePath(), CrashRestart::Arguments(), RestartDelayMs);
    endProcess();
}

void ProjectsAndPlans::FrameRateEvent(const QString &json)
{
    Lumo::HRenderFPS rate;
    rate.FromJson(json);
    if (m.runningState)
        m.runningState->SetFrameRate(rate.id, rate.fps);
}

void ProjectsAndPlans::NextPreviousEvent(const QString &json)
{
    Lumo::HNextPreProgram request;
    request.FromJson(json);
    if (request.next)
        on_toolButtonNext_clicked();
    else
        on_toolButtonPrevious_clicked();
}

void ProjectsAndPlans::SetRestartHooks(RestartHook restart, std::function<void()> end)
{
    restartProgram = std::move(restart);
    endProcess = std::move(end);
}

ProjectsAndPlans::RestartHook ProjectsAndPlans::DefaultRestart()
{
    return RestartThroughCrashRestart;
}

std::function<void()> ProjectsAndPlans::DefaultEndProcess()
{
    return [] {
        // As the program's own exit does: the conversion's worker must not outlive the statics it uses.
        Lumo::HDocumentConverter::Instance()->Stop();
        std::exit(0);
    };
}
