// The engine's threads: the tick thread that paces frames, the canvas render loop
// and the monitor thread that reports to the GUI thread twice a second.
#include "HD3DDeputyWindows.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HLoggedThread.h"

#include <HMonotonicClock.h>
#include <timeapi.h>

#include <QDebug>

namespace Lumo {

namespace {

constexpr qint64 kNsPerUs = 1000;
constexpr qint64 kUsPerMs = 1000;
constexpr qint64 kNsPerSecond = 1000000000;
// The pauses are in microseconds, the unit Wait takes: 100 * kUsPerMs is 100000, a tenth of a
// second.
constexpr qint64 kNoCanvasTickPauseUs = 100 * kUsPerMs;
constexpr qint64 kIdleTickPauseUs = 1000 * kUsPerMs;
constexpr qint64 kNoCanvasRenderPauseUs = 500 * kUsPerMs;
constexpr qint64 kMonitorPauseUs = 500 * kUsPerMs;
// An unchanged canvas frame rate is reported again after this many passes.
constexpr int kUnchangedRateReport = 100;

} // namespace

// The period is cut to whole microseconds and shortened by one millisecond. For 60 fps, 1000000 /
// 60 gives 16666 µs, so 16666000 - 1000000 = 15666000 ns. A rate of 0 counts as 1000 fps, which
// leaves a period of 0.
qint64 HD3DManagement::FramePeriodNs(int fps)
{
    const float rate = fps == 0 ? 1000.0f : float(fps);
    return qint64(1000000.0f / rate) * 1000 - 1000000;
}

void HD3DManagement::StartRenderThreads()
{
    StartEngineThread("the monitor thread", [this] { MonitorThread(); });
    StartEngineThread("the tick thread", [this] { TickThread(); });
    StartEngineThread("the canvas render loop", [this] { RenderLoop(); });
    if (settings->deputyThreadsEnabled)
        StartDeputyThreads();
}

template<typename Body>
void HD3DManagement::StartEngineThread(const char *what, Body &&body)
{
    // A thread the system refuses is logged and missing; the others still run.
    auto thread = std::make_unique<std::thread>();
    if (StartLoggedThread(*thread, what, std::forward<Body>(body)))
        engineThreads.push_back(std::move(thread));
}

void HD3DManagement::StopRenderThreads()
{
    {
        // The flag is set under waitMutex so that a thread in Wait cannot test it, miss the
        // notification and then sleep its whole pause.
        std::lock_guard<std::mutex> lock(waitMutex);
        stopRequested = true;
    }
    stopWake.notify_all();
    DeputyList retired;
    // The swap keeps the locked part short and leaves the outputs to be retired after the lock is
    // released. A second call finds an empty list.
    deputyLock.LockRun([&] { retired.swap(deputies); });
    deputiesChangedForMonitor = true;
    deputiesChangedForTick = true;
    // The render loop waits on frameTick inside WaitFrame, not on stopWake, so the canvas needs
    // its own exit request.
    if (mainCanvas)
        mainCanvas->SetExitRequested(true);
    RetireOutputs(retired);
}

// Stopping comes first because the loops run until stopRequested is set. It must not be called
// from an engine thread, which would then join itself. A second call finds no threads left.
void HD3DManagement::JoinRenderThreads()
{
    StopRenderThreads();
    for (std::unique_ptr<std::thread> &thread : engineThreads) {
        if (thread->joinable())
            thread->join();
    }
    engineThreads.clear();
}

// Returns early when a stop is requested, and at once if it already was, because the predicate is
// tested before sleeping.
void HD3DManagement::Wait(qint64 microseconds)
{
    std::unique_lock<std::mutex> lock(waitMutex);
    stopWake.wait_for(lock, std::chrono::microseconds(microseconds), [this] { return stopRequested.load(); });
}

// The remembered values differ from the present ones on purpose, so the first TickPass sets the
// timer resolution and computes the period as if both had just changed.
HD3DManagement::TickState HD3DManagement::NewTickState()
{
    TickState state;
    state.deputies = CopyDeputies();
    state.lastFreeRun = !freeRun;
    state.lastRate = fps - 1;
    return state;
}

// Does one tick and returns the microseconds TickThread is to wait before the next.
qint64 HD3DManagement::TickPass(TickState &state)
{
    if (!mainCanvas)
        return kNoCanvasTickPauseUs;
    const qint64 start = HMonotonicClock::NowNs();
    // The flag is cleared before the list is copied, so a change made during the copy raises it
    // again for the next pass.
    if (deputiesChangedForTick.exchange(false))
        state.deputies = CopyDeputies();
    const bool freeRunning = freeRun;
    if (freeRunning != state.lastFreeRun) {
        // Windows wants every timeBeginPeriod matched by a timeEndPeriod of the same value.
        // timerPeriodOn keeps the pair balanced here and tells TickThread whether one is still
        // open at exit.
        if (!freeRunning && !state.timerPeriodOn) {
            timeBeginPeriod(1);
            state.timerPeriodOn = true;
        } else if (freeRunning && state.timerPeriodOn) {
            timeEndPeriod(1);
            state.timerPeriodOn = false;
        }
        state.lastFreeRun = freeRunning;
    }
    // A free-running canvas paces itself, so with idle deputies nobody needs the tick. The mode is
    // looked at again after a second.
    if (freeRunning && deputiesIdle)
        return kIdleTickPauseUs;

    mainCanvas->SetFrameDue();
    for (const DeputyOutput &output : state.deputies) {
        if (output)
            output->SetFrameDue();
    }
    // The due marks and the frame time are stored before the notification, so a loop it wakes
    // finds both in place.
    frameTime = HMonotonicClock::NowNs();
    frameTick.notify_all();

    if (fps != state.lastRate) {
        state.lastRate = fps;
        state.periodNs = FramePeriodNs(state.lastRate);
    }
    // The pass's own time comes off the pause: at 60 fps the period is 15666 µs, and a pass of 400
    // µs leaves 15266.
    const qint64 elapsedUs = (HMonotonicClock::NowNs() - start) / kNsPerUs;
    const qint64 remainingUs = state.periodNs / kNsPerUs - elapsedUs;
    // A pass that overran its period still leaves a whole period to the others.
    return remainingUs > 0 ? remainingUs : state.periodNs / kNsPerUs;
}

void HD3DManagement::TickThread()
{
    TickState state = NewTickState();
    while (!stopRequested)
        Wait(TickPass(state));
    if (state.timerPeriodOn)
        timeEndPeriod(1);
}

void HD3DManagement::RenderLoop()
{
    while (!mainCanvas && !stopRequested)
        Wait(kNoCanvasRenderPauseUs);
    if (!mainCanvas)
        return;
    // Clearing the request cannot lose a stop: StopRenderThreads sets stopRequested before the
    // canvas's request, so if that one is wiped here, the loop test below still ends the thread.
    mainCanvas->SetExitRequested(false);
    qint64 periodNs = 10000000;
    int lastRate = fps - 1;
    while (!stopRequested) {
        const bool freeRunning = freeRun;
        if (mainCanvas->WaitFrame(&frameTick, freeRunning))
            return;
        if (freeRunning)
            frameTime = HMonotonicClock::NowNs();
        mainCanvas->UpdateFrame(frameTime, freeRunning);
        if (freeRunning) {
            if (fps != lastRate) {
                lastRate = fps;
                periodNs = FramePeriodNs(lastRate);
            }
            // Free running, this loop stamps frameTime and paces itself. Unlike in TickPass the
            // drawing time is not taken off, so a frame lasts the period plus the drawing.
            Wait(periodNs / kNsPerUs);
        }
    }
}

void HD3DManagement::MonitorThread()
{
    MonitorState state;
    state.deputies = CopyDeputies();
    while (!stopRequested) {
        if (mainCanvas)
            MonitorPass(state);
        Wait(kMonitorPauseUs);
    }
}

void HD3DManagement::MonitorPass(MonitorState &state)
{
    // With two passes a second the whole seconds are compared: passes at 7.4 s and 7.9 s both give
    // 7 and signal once, and the one at 8.4 s signals again.
    const qint64 second = HMonotonicClock::NowNs() / kNsPerSecond;
    if (second != state.lastSecond) {
        state.lastSecond = second;
        emit TimerOutSecondSignal();
    }
    if (deputiesChangedForMonitor.exchange(false)) {
        state.deputies = CopyDeputies();
        emit RenderFPSSignal(-1, 0);
    }
    // This follows the list refresh above, so newly listed deputies get the lock state too. The
    // flag is cleared before cursorConfined is read, so a later change is picked up by the next
    // pass.
    if (cursorConfinedChanged.exchange(false)) {
        for (const DeputyOutput &output : state.deputies) {
            if (output)
                output->SetWindowLocked(cursorConfined);
        }
    }
    // The monitor is not this object's thread, so Qt queues the call and PlaceDeputies runs on the
    // thread the object lives in.
    if (scaleChanged.exchange(false))
        QMetaObject::invokeMethod(this, "PlaceDeputies");

    if (!autoSwitchSuppressed && settings->autoSwitchMode != 0 && !CanvasChanged()) {
        const HD3DWindows::UnitList units = mainCanvas->GetUnitItems();
        const bool allFinished = std::all_of(units.begin(), units.end(), [](IHD3DAreaUnitBase *unit) {
            return unit->PlayFinish();
        });
        if (allFinished) {
            qDebug() << "[Checkout Program]////" << QString();
            // Raised before the signal so that the following passes do not ask for the same switch
            // again.
            autoSwitchSuppressed = true;
            emit SwitchProgramSignal(QString());
        }
    }
    // The records are read on the controller's thread: the rest of a unit's record
    // is written there, and a unit leaves the canvas only there. Called by name,
    // Qt makes and frees the queued call itself, so a thread checker that cannot
    // see Qt's queue reports no hand-over of ours.
    QMetaObject::invokeMethod(this, "ReportAreaStates");
    if (planPicture.IsOwed())
        QMetaObject::invokeMethod(this, "TakeOwedPicture");

    const int rate = mainCanvas->GetRenderFPS();
    // The counter is compared before it is incremented: after a report 101 unchanged passes stay
    // silent and the next one reports, roughly every 51 seconds.
    if (rate != state.lastCanvasRate || state.unchangedPasses++ > kUnchangedRateReport) {
        state.lastCanvasRate = rate;
        state.unchangedPasses = 0;
        emit RenderFPSSignal(0, rate);
    }
    ReportDeputyRates(state.deputies);
}

void HD3DManagement::ReportAreaStates()
{
    if (!mainCanvas)
        return;
    for (IHD3DAreaUnitBase *unit : mainCanvas->GetUnitItems()) {
        const IHD3DAreaUnitBase::StateRecordCopies copies = unit->CopyStateRecords();
        // The signal carries raw pointers into copies, which this loop pass holds only until it
        // ends, so a slot must use them during the emit and copy what it keeps.
        emit AreaStateChangedSignal(unit->GetId(), copies.state.get(), copies.restore.get());
    }
}

} // namespace Lumo
