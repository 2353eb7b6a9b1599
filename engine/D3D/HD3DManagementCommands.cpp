// The controller's outward face: the events it sends the main window, the play,
// lock, volume and visibility slots the playout window and the play-state rows
// drive, saving on request, and whether programs use a resource.
#include "HD3DDeputyWindows.h"
#include "HD3DMainScrollArea.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HScalButtonWin.h"

#include <HBaseCmdType.h>
#include <HProgramSave.h>
#include <HProgramSaveAs.h>
#include <HProgramSaveResult.h>
#include <HProgramSwitch.h>
#include <HRenderFPS.h>


#include <algorithm>

namespace Lumo {

namespace {

// The match is an exact, case-sensitive comparison of the stored text, so the same file written
// with another path spelling does not count as used.
bool UsesResource(const HD3DProgram &program, const QString &resourceFile)
{
    const QList<HArea> areas = program.GetAreas();
    return std::any_of(areas.begin(), areas.end(), [&](const HArea &area) { return area.lmprFile == resourceFile; });
}

} // namespace

void HD3DManagement::SendEvent(const HBaseCmdType &event)
{
    SendMessageToMainWind(event.Serialize());
}

void HD3DManagement::SendMessageToMainWind(QString contentStr)
{
    emit GeneralCommandSignal(contentStr);
}

// The program is not loaded here: the request goes to the main window as an event, and only while
// a canvas exists.
void HD3DManagement::SwitchProgramSlot(QString id)
{
    if (mainCanvas)
        SendEvent(HProgramSwitch(id));
}

void HD3DManagement::RenderFPSSlot(int id, int fps)
{
    if (mainCanvas)
        SendEvent(HRenderFPS(id, fps));
}

void HD3DManagement::ReportSaveResult(QString file, bool result)
{
    SendEvent(HProgramSaveResult(file, result));
}

void HD3DManagement::Play(int id, int value)
{
    if (!mainCanvas)
        return;
    // Only id -1 touches the canvas's paused flag, and it does so before Play is passed on: value
    // 1 sets it, 0 clears it, and another value leaves it as it was. An ordinary id goes straight
    // to Play below.
    if (id == -1 && value == 1)
        mainCanvas->SetPaused(true);
    else if (id == -1 && value == 0)
        mainCanvas->SetPaused(false);
    mainCanvas->Play(id, value);
    SyncDeputyItemFrames(id);
}

void HD3DManagement::SwitchPausePlay(int id)
{
    if (!mainCanvas)
        return;
    mainCanvas->SwitchPausePlay(id);
    SyncDeputyItemFrames(id);
}

void HD3DManagement::SwitchPreviousPage(int id)
{
    if (!mainCanvas)
        return;
    mainCanvas->PreviousPage(id);
    SyncDeputyItemFrames(id);
}

void HD3DManagement::SwitchNextPage(int id)
{
    if (!mainCanvas)
        return;
    mainCanvas->NextPage(id);
    SyncDeputyItemFrames(id);
}

void HD3DManagement::UpdateAreaPageIndexSlot(int id, int pageIndex)
{
    if (!mainCanvas)
        return;
    mainCanvas->UpdateAreaPageIndex(id, pageIndex);
    SyncDeputyItemFrames(id);
}

// Each entry is played and handed to the outputs before the next: {"3", "7"} with cmd 1 gives
// Play(3, 1), sync 3, Play(7, 1), sync 7. The canvas is called directly, so unlike Play above, the
// paused flag is not touched.
void HD3DManagement::ControlAreaSlot(QStringList areaId, int cmd)
{
    if (!mainCanvas)
        return;
    for (const QString &text : areaId) {
        // Text that is no number reads as 0, which no area has.
        const int id = text.toInt();
        mainCanvas->Play(id, cmd);
        SyncDeputyItemFrames(id);
    }
}

void HD3DManagement::UpdateAreaStateSlot(int id, IHAreaStateModel *stateModel, IHAreaStateModel *restoreStateModel)
{
    if (!mainCanvas)
        return;
    // EditCanvas compares the saved form of the areas before and after, so the program is marked
    // as changed only if the new state alters what a save would write.
    EditCanvas([&] {
        mainCanvas->UpdateAreaState(id, stateModel, restoreStateModel);
        SyncDeputyItemFrames(id);
    });
}

void HD3DManagement::UpdateLock(int id, bool lock)
{
    if (mainCanvas)
        mainCanvas->SetLocked(id, lock);
}

void HD3DManagement::UpdateGlobalLock(bool lock)
{
    if (mainCanvas)
        mainCanvas->UpdateGlobalLock(lock);
}

void HD3DManagement::UpdateVolume(int id, int value)
{
    if (!mainCanvas)
        return;
    // Goes through EditCanvas because a volume may be part of what a save writes; a call that
    // leaves the saved areas alike marks nothing.
    EditCanvas([&] { mainCanvas->UpdateVolume(id, value); });
}

void HD3DManagement::UpdateGlobalVolume(int value)
{
    if (!mainCanvas)
        return;
    // With the screen off and muting switched on, a value of 60 reaches the canvas as 0. The 60 is
    // not kept here; UpdateVisible is given the volume again when the screen returns.
    const bool muted = !visible && settings->muteWhenBlackScreen;
    mainCanvas->UpdateGlobalVolume(muted ? 0 : value);
}

void HD3DManagement::UpdateVisible(bool visible, int currentVolume, bool globalLock)
{
    // Stored before the canvas test, so UpdateGlobalVolume knows the state even if it was set
    // while there was no canvas.
    this->visible = visible;
    if (!mainCanvas)
        return;
    const bool uneditable = settings->uneditableWhenBlackScreen;
    if (zoomStrip)
        zoomStrip->setVisible(visible || !uneditable);
    if (uneditable) {
        mainCanvas->SetScreenOff(!visible);
        // A dark screen forces the global lock on whatever the caller's lock is; turning visible
        // again puts the caller's own value back.
        mainCanvas->UpdateGlobalLock(visible ? globalLock : true);
    } else {
        mainCanvas->SetScreenOff(false);
        mainCanvas->UpdateGlobalLock(globalLock);
    }
    // Without this setting the volume is left alone here, and currentVolume goes unused.
    if (settings->muteWhenBlackScreen)
        mainCanvas->UpdateGlobalVolume(visible ? currentVolume : 0);
    // The outputs follow visibility whatever the editing setting says; that setting only decides
    // whether the main canvas goes dark too.
    for (const DeputyOutput &output : CopyDeputies())
        output->SetScreenOff(!visible);
}

void HD3DManagement::TimerOutSecondSlot()
{
    if (!mainCanvas)
        return;
    // One list serves two passes: the first calls TimerSecondChanging on the units that are ready,
    // and only then does the second call TimerSecondChanged. Merging the loops would let one unit
    // finish its change before another has begun. Readiness is asked anew in each pass.
    const auto units = mainCanvas->GetUnitItems();
    for (IHD3DAreaUnitBase *unit : units) {
        if (unit->UpdateSubTextureThreadState())
            unit->TimerSecondChanging();
    }
    for (IHD3DAreaUnitBase *unit : units) {
        if (unit->UpdateSubTextureThreadState())
            unit->TimerSecondChanged();
    }
}

bool HD3DManagement::Save()
{
    if (!mainCanvas)
        return false;
    // The main program chooses the file each plan of its show is saved in (a
    // copied show names the original's files at first, an incomplete copy names
    // files it lacks): it saves the plan shown, or asks for a name when there is
    // none.
    SendEvent(HProgramSaveAs(1));
    // Without a plan loaded the name is asked for: no automatic switch meanwhile.
    if (programPath.isEmpty())
        autoSwitchSuppressed = true;
    return false;
}

bool HD3DManagement::SaveAs()
{
    if (!mainCanvas)
        return false;
    SendEvent(HProgramSave(QStringLiteral("")));
    // Switching is held back even when a program is loaded, whereas Save does so only with an
    // empty programPath. The true returned means the request was sent, not that a file was
    // written.
    autoSwitchSuppressed = true;
    return true;
}

bool HD3DManagement::CheckResourceInuse(QStringList programFiles, QString resourceFile)
{
    // The program in memory is asked first; the files are opened only if it does not use the
    // resource.
    return IsResourceInProgram(resourceFile) || IsResourceInPrograms(programFiles, resourceFile);
}

bool HD3DManagement::IsResourceInProgram(QString resourceFile)
{
    return UsesResource(program, resourceFile);
}

bool HD3DManagement::IsResourceInPrograms(QStringList programFiles, QString resourceFile)
{
    for (const QString &file : programFiles) {
        // A fresh program for each file keeps the areas of one from counting for the next. Loading
        // stops at the first match.
        HD3DProgram stored;
        stored.Load(file);
        if (UsesResource(stored, resourceFile))
            return true;
    }
    return false;
}

QSize HD3DManagement::GetCanvasSize()
{
    return mainCanvas ? mainCanvas->GetWindowSize() : QSize(0, 0);
}

float HD3DManagement::GetDevicePixelRatio() const
{
    return scrollArea ? float(scrollArea->devicePixelRatioF()) : 1.0f;
}

} // namespace Lumo
