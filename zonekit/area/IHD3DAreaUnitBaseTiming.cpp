// Frame timing of an area unit: play phases, the position inside a pass, the
// end of a pass, seeking and the page shown by moving paged content.

#include "IHD3DAreaUnitBase.h"

#include "IHAreaStateModel.h"
#include "resources/IHResourceFile.h"

#include <QMetaObject>

#include <algorithm>
#include <cmath>

namespace Lumo {

namespace {

constexpr double kMsPerNs = 1e-6;
constexpr qint64 kNsPerMs = 1'000'000;
// A pass counts as ended once fewer than this many milliseconds of it remain.
constexpr double kPassEndMs = 50.0;

// The remainder of value by period in [0, period); frames stamped before the
// pass began still land inside it.
qint64 WrapInto(qint64 value, qint64 period)
{
    // Also keeps the remainder below from dividing by zero.
    if (period <= 0)
        return 0;
    // C++ remainders keep the sign of the value: -30 by 100 gives -30, which is moved up to 70.
    const qint64 rest = value % period;
    return rest < 0 ? rest + period : rest;
}

} // namespace

// Entry point for each frame. A pending restart is only queued here, so this frame is still timed
// from the old position and the seek takes effect later.
void IHD3DAreaUnitBase::UpdateFrameTime(qint64 frameTimeNs)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    if (restartPending) {
        restartPending = false;
        PostFrameProgress(restartKeepsPosition ? state->position : 0.0);
    }
    frameTime = frameTimeNs;
    const bool changed = FinishedPassStands() ? HoldFinishedPass() : AdvancePass();
    if (changed)
        constantsDirty = true;
}

// Only finish modes 1 and 2 stop the clock on a finished pass; with other modes AdvancePass keeps
// running.
bool IHD3DAreaUnitBase::FinishedPassStands() const
{
    return state->playFinished && (state->playFinishMode == 1 || state->playFinishMode == 2);
}

// Leaves elapsed and beginTime untouched, so the pass stays where it ended. Phase and progress are
// written only on entering the phase, which limits constant updates to real changes.
bool IHD3DAreaUnitBase::HoldFinishedPass()
{
    const int phase = state->playFinishMode == 1 ? PhaseHoldingLastFrame : PhaseCleared;
    bool changed = false;
    if (cbItemFrame.playPhase != phase) {
        cbItemFrame.playPhase = phase;
        if (phase == PhaseHoldingLastFrame) {
            const int period = WeekMilliseconds(movePeriod);
            cbItemFrame.progress = period ? float(WeekMilliseconds(elapsed)) / float(period) : 0.0f;
        }
        changed = true;
    }
    // Emitted on every frame of the cleared phase, not just the first, and with timingLock held,
    // so directly connected slots run under that lock.
    if (phase == PhaseCleared)
        emit sigClearDeputySreen(GetId(), true);
    return changed;
}

// beginTime and elapsed describe the same position, and the play state decides which is derived:
// playing computes elapsed from beginTime, pausing computes beginTime from elapsed. Returns true
// only when the phase changes.
bool IHD3DAreaUnitBase::AdvancePass()
{
    CBItemFrame &block = cbItemFrame;
    bool changed = false;
    switch (state->playState) {
    case 0:
        elapsed = frameTime - beginTime;
        if (block.playPhase != PhasePlaying) {
            block.playPhase = PhasePlaying;
            if (beginTime <= 0)
                beginTime = frameTime;
            block.beginTime = WeekMilliseconds(beginTime);
            block.period = WeekMilliseconds(effectPeriod);
            changed = true;
        }
        break;
    case 1:
        // The begin time slides along with the frames: a pass paused at 4 s for a minute still
        // stands at 4 s when play resumes.
        beginTime = frameTime - elapsed;
        if (block.playPhase != PhasePaused) {
            block.playPhase = PhasePaused;
            const int period = WeekMilliseconds(movePeriod);
            block.progress = period ? float(WeekMilliseconds(elapsed)) / float(period) : 0.0f;
            changed = true;
        }
        break;
    case 2:
        // Pins the pass to zero for as long as this state lasts.
        beginTime = frameTime;
        elapsed = 0;
        if (block.playPhase != PhaseRestarting) {
            block.playPhase = PhaseRestarting;
            changed = true;
        }
        break;
    default:
        break; // an unknown state leaves phase and times, but the pass is still kept up below
    }
    // With a 10 s period, 12.5 s elapsed gives position 2500 ms. Position and duration must both
    // be set before CheckPlayFinish compares them.
    state->position = double(WrapInto(elapsed, movePeriod)) * kMsPerNs;
    setTotalMillisecond(double(movePeriod) * kMsPerNs);
    AutoUpdatePageNumInfo();
    CheckPlayFinish();
    return changed;
}

// Seeks by moving beginTime back: fraction 0.25 of a 10 s period puts it 2.5 s before the current
// frame. The fraction is not clamped, but the position wraps, so 1.0 shows as position 0.
void IHD3DAreaUnitBase::UpdateFramePos(float fraction)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    elapsed = qint64(float(movePeriod) * fraction);
    beginTime = frameTime - elapsed;
    state->position = double(WrapInto(frameTime - beginTime, movePeriod)) * kMsPerNs;
    cbItemFrame.beginTime = WeekMilliseconds(beginTime);
    cbItemFrame.period = WeekMilliseconds(effectPeriod);
    const int period = WeekMilliseconds(movePeriod);
    cbItemFrame.progress = period ? float(WeekMilliseconds(elapsed)) / float(period) : 0.0f;
    constantsDirty = true;
}

void IHD3DAreaUnitBase::UpdateFrameProgress(float milliseconds)
{
    double passMs;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        passMs = double(movePeriod) * kMsPerNs;
    }
    // 5000 ms of a 20 s pass becomes 0.25. SetMovePeriod never stores less than 1 ns, which keeps
    // this divisor above zero.
    UpdateFramePos(float(milliseconds / passMs));
}

void IHD3DAreaUnitBase::PostFrameProgress(double milliseconds)
{
    // The value is captured now, but the seek runs from the event loop of this object's thread, so
    // that loop must be running.
    QMetaObject::invokeMethod(this, [this, milliseconds] { UpdateFrameProgress(float(milliseconds)); },
                              Qt::QueuedConnection);
}

void IHD3DAreaUnitBase::SetPlayProgress(double) {}

int IHD3DAreaUnitBase::GetMovePeriod()
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    // The fraction is cut off, so a period under one millisecond reads as 0.
    return int(double(movePeriod) * kMsPerNs);
}

void IHD3DAreaUnitBase::SetMovePeriod(int milliseconds)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    // Zero and negative lengths become 1 ns to keep later divisions valid. The duration below
    // takes the raw value until AdvancePass overwrites it from movePeriod.
    movePeriod = std::max<qint64>(qint64(milliseconds) * kNsPerMs, 1);
    state->duration = milliseconds;
}

void IHD3DAreaUnitBase::setTotalMillisecond(double milliseconds)
{
    state->duration = milliseconds;
}

// The finished state is worked out anew on each call, and Played() runs only when it turns from
// false to true, once per ending.
void IHD3DAreaUnitBase::CheckPlayFinish()
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    const bool wasFinished = state->playFinished;
    state->playFinished = false;
    // With a 10000 ms pass, position 9951 leaves 49 ms and counts as ended, while 9950 does not. A
    // pass shorter than 50 ms counts as ended at any position.
    if (state->duration - state->position < kPassEndMs) {
        // Any finish mode but 0 pauses the pass. Mode 0 lets it wrap to its start, which clears
        // playFinished and allows the next ending to be reported.
        if (state->playFinishMode != 0)
            state->playState = 1;
        state->playFinished = true;
        playFinishedFlag = true;
    }
    if (state->playFinished && !wasFinished) {
        fixedPlayingBeginTime = GetSysTimeMicros() / 1000;
        Played();
    }
}

int IHD3DAreaUnitBase::getVideoProgress() { return -1; }
void IHD3DAreaUnitBase::Played() {}

bool IHD3DAreaUnitBase::getRepeatPlayStatus() const
{
    // With playTimesNum 3 this holds for passCount 0 and 1 and fails at 2, the last pass.
    return state->playMode == 2 && passCount < state->playTimesNum - 1;
}

void IHD3DAreaUnitBase::AutoUpdatePageNumInfo()
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    const int pages = sourceFileCount;
    CBItemFrame &block = cbItemFrame;
    if (pages < 2 || block.effect == 0)
        return;
    // requestedPage counts from 1 and pageIndex from 0: page 3 of 5 gives index 2 and offset 0.4.
    // The pass restarts on that page, and -1 marks the request as used.
    if (state->playState == 0 && requestedPage > 0) {
        block.pageIndex = requestedPage - 1;
        block.pageOffset = float(block.pageIndex) * (1.0f / float(pages));
        beginTime = frameTime;
        block.beginTime = WeekMilliseconds(beginTime);
        RefreshPageNumber(requestedPage, pages);
        requestedPage = -1;
        vertexBufferDirty = true;
        constantsDirty = true;
    } else if (state->playState == 0) {
        const qint64 period = WeekMilliseconds(movePeriod);
        const qint64 sinceBegin = WeekMilliseconds(frameTime) - WeekMilliseconds(beginTime);
        const float x = period ? float(WrapInto(sinceBegin, period)) / float(period) : 0.0f;
        const float covered = float(pages) * x;
        int page = 1;
        if (block.effect == EffectLeft || block.effect == EffectUp) {
            // Counts the page that is moving in: with 5 pages, index 0 and a quarter of the pass
            // done, covered is 1.25, its ceiling 2, and the page 3.
            page = (int(std::ceil(covered)) + block.pageIndex) % pages + 1;
            if (page == 0)
                page = 1;
        } else if (block.effect == EffectRight || block.effect == EffectDown) {
            // The opposite direction counts down: the same 1.25 gives 5 - 1 = 4. At the start of
            // the pass the remainder is 0, which stands for the last page.
            page = (pages - int(std::floor(covered)) + block.pageIndex) % pages;
            if (page == 0)
                page = pages;
        }
        RefreshPageNumber(page, pages);
    } else if (state->playState == 1 && requestedPage > 0) {
        block.pageIndex = requestedPage - 1;
        block.pageOffset = float(block.pageIndex) * (1.0f / float(pages));
        // Progress must be reset here because AdvancePass writes it only on entering the pause.
        // With elapsed at 0, resuming starts from the requested page.
        block.progress = 0.0f;
        elapsed = 0;
        RefreshPageNumber(requestedPage, pages);
        requestedPage = -1;
        vertexBufferDirty = true;
        constantsDirty = true;
    }
}

void IHD3DAreaUnitBase::ShowPage(int page, int pages)
{
    UpdateAreaPageNum(PageNumberText(page, pages));
}

} // namespace Lumo
