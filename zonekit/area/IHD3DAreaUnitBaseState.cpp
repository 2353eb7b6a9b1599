// State records, flags and play control of an area unit.

#include "IHD3DAreaUnitBase.h"

#include "HLogger.h"
#include "IHAreaStateModel.h"

#include <algorithm>

using namespace DirectX;

namespace Lumo {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
constexpr qint64 kWeekMs = 604'800'000;
// An area may leave the canvas to the left or top by its own size plus this margin.
constexpr int kOffsetMargin = 301;

// A record with position and size all zero counts as not yet filled. GetRestoreState and
// UpdateAreaState then replace it with the live state.
bool NoGeometry(const IHAreaStateModel &record)
{
    return record.offsetX == 0 && record.offsetY == 0 && record.width == 0 && record.height == 0;
}

bool GeometryDiffers(const IHAreaStateModel &a, const IHAreaStateModel &b)
{
    return a.width != b.width || a.height != b.height || a.offsetX != b.offsetX || a.offsetY != b.offsetY;
}

// Turns the quad upside down by exchanging heights between rows 0 and 3 and rows 1 and 2. Heights
// of 20, 20, 70, 70 become 70, 70, 20, 20, while the horizontal positions stay.
void MirrorRows(XMFLOAT4X4 &quad)
{
    std::swap(quad.m[0][1], quad.m[3][1]);
    std::swap(quad.m[1][1], quad.m[2][1]);
}

} // namespace

// Brings the play fields up to date on reading. In play mode 1 the duration is the one that was
// set and stays; in the other modes it follows totalMilliseconds, and a finished pass reports its
// end as position. The pointer leads to the live record and the lock ends with the call.
IHAreaStateModel *IHD3DAreaUnitBase::GetState() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    if (state->playMode != 1) {
        state->duration = double(totalMilliseconds);
        if (state->playFinished)
            state->position = state->duration;
    }
    return state.get();
}

IHAreaStateModel *IHD3DAreaUnitBase::GetRestoreState() const
{
    // The render thread advances the state while it is copied here.
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    // An unfilled restore record takes the whole live state the first time it is asked for, and
    // keeps it as the state to return to.
    if (NoGeometry(*restoreState))
        *restoreState = *state;
    return restoreState.get();
}

// One lock spans both copies, so the pair belongs to the same moment. The two getters take it
// again, which the recursive mutex allows.
IHD3DAreaUnitBase::StateRecordCopies IHD3DAreaUnitBase::CopyStateRecords() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    return {GetState()->Clone(), GetRestoreState()->Clone()};
}

void IHD3DAreaUnitBase::ReportSourceState(HSourceState sourceState, const QString &path)
{
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        // An unchanged state ends here, so a source that reports the same trouble again and again
        // is logged once. Logging itself happens after the lock is released.
        if (state->sourceState == sourceState)
            return;
        state->sourceState = sourceState;
    }
    const std::string file = path.toStdString();
    switch (sourceState) {
    case HSourceState::Missing:
        HLogger::Instance()->log(HLogLevel::Error, "Area {}: its file is missing: {}", GetId(), file);
        break;
    case HSourceState::Unreadable:
        HLogger::Instance()->log(HLogLevel::Error, "Area {}: its file cannot be read: {}", GetId(), file);
        break;
    case HSourceState::Waiting:
        HLogger::Instance()->log(HLogLevel::Warning, "Area {}: waiting for its source: {}", GetId(), file);
        break;
    case HSourceState::DeviceMissing:
        HLogger::Instance()->log(HLogLevel::Error, "Area {}: its capture device is missing: {}", GetId(), file);
        break;
    case HSourceState::NoPages:
        HLogger::Instance()->log(HLogLevel::Warning, "Area {}: its document has no pages: {}", GetId(), file);
        break;
    case HSourceState::Playable:
        HLogger::Instance()->log(HLogLevel::Info, "Area {}: its source plays again: {}", GetId(), file);
        break;
    }
}

// Each difference is acted on by its own method before SyncAreaState copies the record over the
// live state; afterwards the play state and playing time would compare equal and their steps would
// be skipped. Rotation precedes geometry because PlacedQuad turns the new quad by the live angle.
void IHD3DAreaUnitBase::UpdateAreaState(IHAreaStateModel *newState, IHAreaStateModel *restore)
{
    if (newState) {
        if (newState->angle != state->angle) {
            areaChangedFlag = true;
            RotationArea(newState->angle, true, 4);
        }
        if (!newState->geometryFrozen && GeometryDiffers(*newState, *state))
            ApplyNewGeometry(*newState);
        if (newState->locked != state->locked)
            SetLocked(newState->locked);
        if (playingTimeMarksChange && newState->playingTime != state->playingTime)
            areaChangedFlag = true;
        if (newState->currentSelected != state->currentSelected)
            SetCurrentSelected(newState->currentSelected);
        if (newState->selected != state->selected)
            SetSelected(newState->selected);
        if (newState->playState != state->playState)
            Play(newState->playState);
        SyncAreaState(newState);
        // A one-time request to jump to a position. The mark is cleared in the caller's record and
        // in the live one, so passing the same record again does not jump again.
        if (newState->progressChanged) {
            newState->progressChanged = false;
            state->progressChanged = false;
            state->progressApplied = true;
            UpdateFrameProgress(float(newState->position));
        }
        if (newState->pageCommand != 0)
            SwitchPage(newState->pageCommand);
    }
    if (!restore)
        return;
    if (NoGeometry(*restore)) {
        // The texture thread may be writing the record's play fields.
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        *restoreState = *state;
    } else {
        // A filled restore record gives just its basic and colour attributes; everything else in
        // the stored one stays as it was.
        restoreState->CopyBasicAttr(*restore);
        restoreState->CopyColorAttr(*restore);
    }
}

// A position out of bounds drops the whole request, size included, instead of being moved to the
// nearest allowed place. With a canvas 1920 wide and two desktops, an offset of 3840 is accepted
// and 3841 is not.
void IHD3DAreaUnitBase::ApplyNewGeometry(const IHAreaStateModel &record)
{
    const float x = float(record.offsetX);
    const float y = float(record.offsetY);
    const bool inBounds = x >= float(state->minOffsetX + kOffsetMargin)
        && y >= float(state->minOffsetY + kOffsetMargin) && record.offsetX <= canvasWidth * desktopCount
        && record.offsetY <= canvasHeight * desktopCount;
    if (!inBounds)
        return;
    XMFLOAT4X4 quad = PlacedQuad(x, y, float(record.width), float(record.height));
    areaChangedFlag = true;
    UpdateAreaSize(&quad, true, false);
}

// Builds the corners clockwise from the top left, mirrors them, then rotates them. Since that can
// carry the first corner away from the wanted position, the distance it is off by is handed to
// AdjustVertex as a correction.
XMFLOAT4X4 IHD3DAreaUnitBase::PlacedQuad(float x, float y, float width, float height)
{
    XMFLOAT4X4 quad(x, y, 0.0f, 1.0f,
                    x + width, y, 0.0f, 1.0f,
                    x + width, y + height, 0.0f, 1.0f,
                    x, y + height, 0.0f, 1.0f);
    if (mirrored)
        MirrorRows(quad);
    RotationVertex(quad, state->angle, 4);
    if (quad.m[0][0] != x || quad.m[0][1] != y)
        AdjustVertex(quad, POINTF{x - quad.m[0][0], y - quad.m[0][1]}, Inside, false);
    return quad;
}

void IHD3DAreaUnitBase::SyncAreaState(IHAreaStateModel *record)
{
    if (!record)
        return;
    std::unique_lock<std::recursive_mutex> guard(timingLock);
    IHAreaStateModel &s = *state;
    TakeEditableFields(*record);

    // Worked out before the new mode overwrites the old one, as the change could not be seen
    // afterwards. The deputy screen is cleared only for a change to a mode other than 2, and that
    // happens after unlocking.
    const bool clearDeputy = record->playFinishMode != s.playFinishMode && record->playFinishMode != 2;
    s.playFinishMode = record->playFinishMode;
    if (record->playMode == 1) {
        HLogger::Instance()->log(HLogLevel::Debug, "[Play on schedule]{} ms", record->duration);
        SetMovePeriod(int(record->duration));
    }
    s.duration = record->duration;
    if (s.playFinishMode == 0)
        passCount = 0;
    s.playMode = record->playMode;
    // A repeat count of 0 is taken as one pass, so the stored count is never 0 after a sync.
    s.playTimesNum = record->playTimesNum != 0 ? record->playTimesNum : 1;

    RefreshConstantBlock();
    showPageNumber = s.showPageNum;
    aliasName = s.aliasName;
    // The lock is given up before the deputy signal and the page label, so what they call does not
    // run under this method's hold on the timing. BlockCopy takes it again briefly for the page
    // index.
    guard.unlock();
    if (clearDeputy)
        ClearDeputyScreen();
    if (showPageNumber)
        ShowPage(BlockCopy().pageIndex + 1, GetSourceFileSize());
    constantsDirty = true;
    backgroundConstantsDirty = true;
}

// Takes over the fields that need no step of their own. Position, size, angle, lock and selection
// are left out on purpose here: UpdateAreaState passes those to the methods that also carry out
// the change.
void IHD3DAreaUnitBase::TakeEditableFields(const IHAreaStateModel &record)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    IHAreaStateModel &s = *state;
    s.playState = record.playState;
    s.playingTime = record.playingTime;
    s.clip = record.clip;
    s.alpha = record.alpha;
    s.luminance = record.luminance;
    s.saturation = record.saturation;
    s.feather = record.feather;
    s.colorReverse = record.colorReverse;
    s.contrast = record.contrast;
    s.alignment = record.alignment;
    s.keepAspectRatio = record.keepAspectRatio;
    s.dazzle = record.dazzle;
    s.disableStretch = record.disableStretch;
    s.fadeTime = record.fadeTime;
    s.sizeLimited = record.sizeLimited;
    s.maxWidth = record.maxWidth;
    s.maxHeight = record.maxHeight;
    s.showPageNum = record.showPageNum;
    s.aliasName = record.aliasName;
}

// Turns the record's percentages into shader factors. Alpha and feather are plain fractions, so 25
// gives 0.25; luminance, saturation and contrast are offsets around 1, so 0 changes nothing and
// -20 gives 0.8. Marking the constants dirty is left to the caller.
void IHD3DAreaUnitBase::RefreshConstantBlock()
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    const IHAreaStateModel &s = *state;
    CBItemFrame &block = cbItemFrame;
    block.clip[0] = s.clip.left;
    block.clip[1] = s.clip.top;
    block.clip[2] = s.clip.right;
    block.clip[3] = s.clip.bottom;
    block.alignment = s.alignment;
    block.keepAspectRatio = s.keepAspectRatio == 1 ? 1 : 0;
    block.disableStretch = s.disableStretch == 1 ? 1 : 0;
    block.colorReverse = s.colorReverse ? 1 : 0;
    block.dazzle = s.dazzle;
    block.alpha = float(s.alpha * 0.01);
    block.feather = float(s.feather * 0.01);
    block.luminance = float(s.luminance * 0.01 + 1.0);
    block.saturation = float(s.saturation * 0.01 + 1.0);
    block.contrast = float(s.contrast * 0.01 + 1.0);
    // Nanoseconds to milliseconds, always without a minus sign for a fade time of zero or more.
    // This replaces a signed or zero fade that SetImmediatelyFadeEffect had put into the block.
    block.fadeTime = int((s.fadeTime / kNsPerMs) % kWeekMs);
}

// The attributes go into a copy, because UpdateAreaState finds out what to do by comparing with
// the live state; written straight into it, a new size or angle would show no difference and would
// not be carried out. The restore record is handed over unchanged.
void IHD3DAreaUnitBase::SetAllAttr(const IHAreaStateModel &source)
{
    IHAreaStateModel copy = *state;
    copy.CopyBasicAttr(source);
    copy.CopyColorAttr(source);
    IHAreaStateModel restore = *restoreState;
    UpdateAreaState(&copy, &restore);
}

void IHD3DAreaUnitBase::SetBasicAttr(const IHAreaStateModel &source)
{
    IHAreaStateModel copy = *state;
    copy.CopyBasicAttr(source);
    IHAreaStateModel restore = *restoreState;
    UpdateAreaState(&copy, &restore);
}

void IHD3DAreaUnitBase::SetColorAttr(const IHAreaStateModel &source)
{
    IHAreaStateModel copy = *state;
    copy.CopyColorAttr(source);
    IHAreaStateModel restore = *restoreState;
    UpdateAreaState(&copy, &restore);
}

// A negative setting in the record is reported as 0.
int IHD3DAreaUnitBase::KeepAspectRatio() const { return std::max(state->keepAspectRatio, 0); }
int IHD3DAreaUnitBase::DisableStretch() const { return std::max(state->disableStretch, 0); }
int IHD3DAreaUnitBase::Dazzle() const { return state->dazzle; }
int IHD3DAreaUnitBase::Alignment() const { return state->alignment; }

// Record and block are written together under the lock. If the block alone were changed, the next
// RefreshConstantBlock would bring back the record's old value.
void IHD3DAreaUnitBase::KeepAspectRatio(int value)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    state->keepAspectRatio = value;
    cbItemFrame.keepAspectRatio = value;
    constantsDirty = true;
}

void IHD3DAreaUnitBase::DisableStretch(int value)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    state->disableStretch = value;
    cbItemFrame.disableStretch = value;
    constantsDirty = true;
}

void IHD3DAreaUnitBase::Dazzle(int value)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    state->dazzle = value;
    cbItemFrame.dazzle = value;
    constantsDirty = true;
}

void IHD3DAreaUnitBase::Alignment(int value)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    state->alignment = value;
    cbItemFrame.alignment = value;
    constantsDirty = true;
}

int IHD3DAreaUnitBase::RenderMode() const { return BlockCopy().renderMode; }

void IHD3DAreaUnitBase::RenderMode(int mode)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    cbItemFrame.renderMode = mode;
}
void IHD3DAreaUnitBase::UpdateIndexOrder(int index) { state->index = index; }

void IHD3DAreaUnitBase::DeletedFlag(bool deleted)
{
    deletedFlag = deleted;
    emit DeletedFlagSignal(deleted);
}

bool IHD3DAreaUnitBase::DeletedFlag() const { return deletedFlag; }
void IHD3DAreaUnitBase::DelayDeletedState(int value) { delayDeleteState = value; }
int IHD3DAreaUnitBase::DelayDeletedState() const { return delayDeleteState; }
// Any step of a delayed deletion, from the first request on, already closes the area to operation,
// although Visible keeps it on screen until the state turns negative.
bool IHD3DAreaUnitBase::Operability() const { return delayDeleteState == 0 && !deletedFlag; }
void IHD3DAreaUnitBase::SetDelayDeleteMilliSecond(int milliseconds) { delayDeleteNs = qint64(milliseconds) * kNsPerMs; }
void IHD3DAreaUnitBase::UpdateDelayDeleteEndTime(qint64 nowNs) { delayDeleteEndNs = nowNs + delayDeleteNs; }

// Moves at most one step per call, so it has to be called repeatedly. With a delay of 3000 ms and
// a fade of 500 ms, the call that finds state 1 starts the clock, state 3 follows after 3.0 s and
// state 4 after 3.5 s; the call after that gives -1. State 0 stays as it is.
int IHD3DAreaUnitBase::CheckDelayDeleteState(qint64 nowNs)
{
    switch (delayDeleteState) {
    case 1:
        UpdateDelayDeleteEndTime(nowNs);
        delayDeleteState = 2;
        break;
    case 2:
        if (nowNs > delayDeleteEndNs)
            delayDeleteState = 3;
        break;
    case 3:
        if (nowNs > delayDeleteEndNs + state->fadeTime)
            delayDeleteState = 4;
        break;
    case 4:
        delayDeleteState = -1;
        break;
    default:
        break;
    }
    return delayDeleteState;
}

int IHD3DAreaUnitBase::GetFixedPlayingTime() const { return state->playingTime; }
void IHD3DAreaUnitBase::SetFixedPlayingTime(int milliseconds) { state->playingTime = milliseconds; }
bool IHD3DAreaUnitBase::GetLocked() const { return state->locked; }
void IHD3DAreaUnitBase::SetLocked(bool locked) { state->locked = locked; }
void IHD3DAreaUnitBase::SetGlobalLocked(bool locked) { state->globalLocked = locked; }
void IHD3DAreaUnitBase::DisableMouseAdjustAreaSize(bool disabled) { disableMouseAdjust = disabled; }
bool IHD3DAreaUnitBase::DisableMouseAdjustAreaSize() const { return disableMouseAdjust; }
void IHD3DAreaUnitBase::DisableAreaSizeChanged(bool disabled) { disableAreaSizeChanged = disabled; }
bool IHD3DAreaUnitBase::DisableAreaSizeChanged() const { return disableAreaSizeChanged; }
bool IHD3DAreaUnitBase::PlayFinish() const { return playFinishedFlag; }

void IHD3DAreaUnitBase::SetPlayFinished(bool finished)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    state->playFinished = finished;
}

void IHD3DAreaUnitBase::SetPlayFinishMode(int mode)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    state->playFinishMode = mode;
}
bool IHD3DAreaUnitBase::AreaChanged() const { return areaChangedFlag; }

// Clearing the mark also starts the fixed playing time over from now; setting it leaves that time
// alone.
void IHD3DAreaUnitBase::AreaChanged(bool changed)
{
    if (!changed) {
        const qint64 now = GetSysTimeNano() / kNsPerMs;
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        fixedPlayingBeginTime = now;
    }
    areaChangedFlag = changed;
}

void IHD3DAreaUnitBase::ResetFixedPlayingBeginTime()
{
    HLogger::Instance()->log(HLogLevel::Debug, "ResetFixedPlayingBeginTime");
    {
        const qint64 now = GetSysTimeNano() / kNsPerMs;
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        fixedPlayingBeginTime = now;
    }
    // Called once the lock is released, so the finish check already sees the new begin time.
    CheckPlayFinish();
}

bool IHD3DAreaUnitBase::Visible()
{
    // The block's alpha grows with transparency here: a record value of 100 gives 1.0, and such an
    // area counts as not visible. The hidden flag plays no part in this answer.
    return visibleFlag && !deletedFlag && delayDeleteState >= 0 && BlockCopy().alpha < 1.0f;
}

void IHD3DAreaUnitBase::SetHide(bool hidden) { hiddenFlag = hidden; }
bool IHD3DAreaUnitBase::GetHide() const { return hiddenFlag; }

void IHD3DAreaUnitBase::ClearDeputyScreen()
{
    emit sigClearDeputySreen(GetId(), false);
    deputyCleared = false;
}

// Any state but 0 is merely stored. State 0 also lifts a finished pass and, if there was one,
// starts it over from its beginning. The signal and the progress post come after the lock is
// released.
void IHD3DAreaUnitBase::Play(int playState)
{
    bool wasFinished;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        state->playState = playState;
        if (playState != 0)
            return;
        wasFinished = state->playFinished;
        state->playFinished = false;
        if (wasFinished) {
            // The pass starts over from the next frame on: the clock of the
            // finished pass stood still and would put it anywhere, its end too.
            elapsed = 0;
            beginTime = frameTime;
        }
    }
    ClearDeputyScreen();
    if (wasFinished)
        PostFrameProgress(0.0);
}

// A finished pass goes through Play(0), which rewinds it and sets it playing. A pass still under
// way is only sent back to its start, so a paused area stays paused there.
void IHD3DAreaUnitBase::RePlay()
{
    bool finished;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        finished = state->playFinished;
    }
    if (finished) {
        Play(0);
        return;
    }
    PostFrameProgress(0.0);
    ClearDeputyScreen();
}

int IHD3DAreaUnitBase::PlayState() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    return state->playState;
}

// Toggles between 0 and 1 and returns the new state; any other state is left alone and answered
// with -1. It does not go through Play, so a finished pass is not started over by it.
int IHD3DAreaUnitBase::SwitchPausePlay()
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    if (state->playState != 0 && state->playState != 1)
        return -1;
    state->playState = state->playState == 0 ? 1 : 0;
    return state->playState;
}

void IHD3DAreaUnitBase::UpdateVolume(int value) { volume = value; }
int IHD3DAreaUnitBase::Volume() const { return volume; }
void IHD3DAreaUnitBase::UpdateGlobalVolume(int value) { globalVolume = value; }
// Both volumes are percentages and the fraction is cut off: 75 and 33 give 24.75, returned as 24.
int IHD3DAreaUnitBase::GetVolume() const { return int(globalVolume * volume * 0.01); }

// The target is limited to the canvas first, but the move is refused, with nothing changed, if any
// corner would then pass the right edge. For an unrotated area 800 wide on 3840, 3040 is accepted
// and 3041 returns false.
bool IHD3DAreaUnitBase::UpdataPosX(unsigned x)
{
    const qint64 limit = qint64(canvasWidth) * desktopCount;
    const float target = float(std::min<qint64>(x, limit));
    XMFLOAT4X4 quad = PlacedQuad(target, float(state->offsetY), float(state->width), float(state->height));
    for (int row = 0; row < 4; ++row) {
        if (quad.m[row][0] > float(limit))
            return false;
    }
    areaChangedFlag = true;
    UpdateAreaSize(&quad, true, false);
    return true;
}

// The same rule for the lower edge. All four rows are tested because a rotated or mirrored quad
// may have its lowest point at any corner.
bool IHD3DAreaUnitBase::UpdataPosY(unsigned y)
{
    const qint64 limit = qint64(canvasHeight) * desktopCount;
    const float target = float(std::min<qint64>(y, limit));
    XMFLOAT4X4 quad = PlacedQuad(float(state->offsetX), target, float(state->width), float(state->height));
    for (int row = 0; row < 4; ++row) {
        if (quad.m[row][1] > float(limit))
            return false;
    }
    areaChangedFlag = true;
    UpdateAreaSize(&quad, true, false);
    return true;
}

bool IHD3DAreaUnitBase::Reload(bool keepPosition, bool paused)
{
    if (!d3dDevice || !d3dContext || !rwLock)
        return false;
    bool finishedRun;
    bool pausedHere;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        // A run that ended on hold or clear also stands in play state 1, but
        // it is no pause: it plays again, from the start of its pass, as the
        // kept position (the pass's end) would end it again at once.
        finishedRun = FinishedPassStands();
        restartPending = true;
        // Noted before the old thread is stopped and the file is parsed, so that whatever starts
        // the content again finds out whether to go back to its former position.
        restartKeepsPosition = keepPosition && !finishedRun;
        // The operator's own pause of this area (Space) outlasts the reload as
        // much as the whole canvas's pause does.
        pausedHere = paused || (state->playState == 1 && !finishedRun);
    }
    // Called without timingLock, since a texture thread waiting for that lock could not come to
    // its end. The file is parsed only after this, when the old run has been told to stop.
    ExitUpdateTextrueThread();
    ParseFile(lmprFile);
    restartTime = GetSysTimeNano();
    // Each kind lets go of its end in its own Play(0), before its content
    // starts again. A pause is settled before the texture thread starts: a
    // player that thread makes takes the state it finds, and one made playing
    // would sound under a paused canvas.
    if (finishedRun)
        Play(0);
    if (pausedHere)
        Play(1);
    // An area related to another one, or one whose callbacks have not all been set, starts no
    // texture thread of its own. The reload still carries on and returns true.
    if (relateId == 0 && userData && handleProc && dataProc && viewProc)
        StartUpdateTextrueThread(userData, handleProc, dataProc, viewProc);
    Play(pausedHere ? 1 : 0);
    IHAreaStateModel current;
    IHAreaStateModel restore;
    {
        // The texture thread started above writes the play fields.
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        current = *state;
        restore = *restoreState;
    }
    // The copy matches the live state, so the comparisons find little to do; what matters is the
    // sync at the end, which writes the record's settings into the constant block again after the
    // file was parsed.
    UpdateAreaState(&current, &restore);
    return true;
}

// Parses the file again and notes a new restart time, but leaves the texture thread, the play
// state and the position request untouched, unlike Reload.
bool IHD3DAreaUnitBase::SyncShader()
{
    if (!d3dDevice || !d3dContext || !rwLock)
        return false;
    ParseFile(lmprFile);
    restartTime = GetSysTimeNano();
    return true;
}

void IHD3DAreaUnitBase::NotificationAreaSizeChanged()
{
    AreaSizeChanged(state->width, state->height);
}

} // namespace Lumo
