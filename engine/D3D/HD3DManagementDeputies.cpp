// The controller's side of the deputy outputs: their render threads, their
// retirement, and the hand-over of the canvas units' textures to them.
#include "HD3DDeputyWindows.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HLoggedThread.h"

#include <QThread>

#include <algorithm>

namespace Lumo {

// Render threads and texture hand-overs hold copies of the pointer, so the last one may be
// released on any of their threads. The deleter then leaves the deletion to the event loop of the
// thread the output belongs to.
HD3DManagement::DeputyOutput HD3DManagement::ShareOutput(HD3DDeputyWindows *output)
{
    return DeputyOutput(output, [](HD3DDeputyWindows *released) {
        // A device and a window belong to the GUI thread.
        if (QThread::currentThread() == released->thread())
            delete released;
        else
            released->deleteLater();
    });
}

// The lock covers only the copying. Callers work on their own list, whose pointers keep the
// outputs alive even if one is taken out of the controller's list meanwhile.
HD3DManagement::DeputyList HD3DManagement::CopyDeputies()
{
    DeputyList copy;
    deputyLock.LockRun([&] { copy = deputies; });
    return copy;
}

template<typename Fn>
void HD3DManagement::HandToDeputies(Fn &&fn)
{
    const DeputyList outputs = CopyDeputies();
    // The flag is false for as long as outputs are being called, and turns true only after the
    // last one returns. The deputy lock is not held during those calls.
    deputiesIdle = false;
    for (const DeputyOutput &output : outputs)
        fn(*output);
    deputiesIdle = true;
}

// A static callback: the controller comes back through the user pointer, and a null one or a
// missing canvas drops the update.
void HD3DManagement::OnSyncTextureSharedHandle(void *user, int areaId, const HUpdateTextureHandle *handles, int width,
                                               int height, int pages, int pageWidth, int pageHeight)
{
    auto *self = static_cast<HD3DManagement *>(user);
    if (!self || !self->mainCanvas)
        return;
    self->HandToDeputies([&](HD3DDeputyWindows &output) {
        output.SyncTextureShareds(areaId, handles, width, height, pages, pageWidth, pageHeight);
    });
}

void HD3DManagement::OnSyncTextureSharedData(void *user, int areaId, int format, int width, int height,
                                             void **planes, int *pitches, int pageWidth, int pageHeight)
{
    auto *self = static_cast<HD3DManagement *>(user);
    if (!self || !self->mainCanvas)
        return;
    // The outputs are served one after another from the same plane pointers, so the caller's
    // memory must stay valid until this returns.
    self->HandToDeputies([&](HD3DDeputyWindows &output) {
        output.CreateTextureAndUpdateData(areaId, format, width, height, planes, pitches, pageWidth, pageHeight);
    });
}

void HD3DManagement::OnSyncTextureResourceView(void *user, int areaId, int format, int width, int height,
                                               ID3D11ShaderResourceView **views, int viewCount, int textureMode,
                                               int pageWidth, int pageHeight)
{
    auto *self = static_cast<HD3DManagement *>(user);
    if (!self || !self->mainCanvas)
        return;
    // Views go to the linked copies on the canvas; the outputs' mirrors share
    // views among themselves.
    self->mainCanvas->SyncTextureResourceViews(areaId, format, width, height, views, viewCount, textureMode,
                                               pageWidth, pageHeight);
}

void HD3DManagement::SetDeputyBlackScreen(int areaId, bool on)
{
    if (!mainCanvas)
        return;
    HandToDeputies([&](HD3DDeputyWindows &output) { output.SetBlackScreenMode(areaId, on); });
}

void HD3DManagement::StartDeputyThreads()
{
    for (const DeputyOutput &output : CopyDeputies()) {
        // An output that already has a thread is skipped, so this can be called again after
        // outputs were added without starting a second thread for any.
        const bool running = std::any_of(deputyThreads.begin(), deputyThreads.end(),
                                         [&](const auto &entry) { return entry.first == output; });
        if (running)
            continue;
        // Cleared here, not on the thread: a retirement that comes before the
        // thread runs must not be undone by it.
        output->SetExitRequested(false);
        std::thread thread;
        // The thread's function holds its own shared pointer, which keeps the output alive while
        // it renders. The entry is recorded only if the thread started, so each one listed can be
        // joined.
        if (StartLoggedThread(thread, "a deputy render thread", [this, output] { DeputyRenderThread(output); }))
            deputyThreads.emplace_back(output, std::move(thread));
    }
}

void HD3DManagement::DeputyRenderThread(DeputyOutput output)
{
    // WaitFrame returning true ends the thread; otherwise one frame is drawn and the wait begins
    // again.
    while (!output->WaitFrame(&frameTick, freeRun))
        output->UpdateFrame(frameTime, freeRun);
}

void HD3DManagement::RetireOutputs(const DeputyList &outputs)
{
    // All outputs are flagged before the single wake-up and the first join, so they wind down side
    // by side instead of one after another. Since this joins, it must not run on one of the render
    // threads being retired.
    for (const DeputyOutput &output : outputs)
        output->SetExitRequested(true);
    frameTick.notify_all();
    for (const DeputyOutput &output : outputs) {
        for (auto entry = deputyThreads.begin(); entry != deputyThreads.end();) {
            if (entry->first != output) {
                ++entry;
                continue;
            }
            entry->second.join();
            // Erasing invalidates the iterator, so the loop continues from the one erase returns.
            entry = deputyThreads.erase(entry);
        }
    }
}

void HD3DManagement::ReportDeputyRates(const DeputyList &outputs)
{
    int index = 1;
    for (const DeputyOutput &output : outputs) {
        if (output && output->IsRenderFPSChanged()) {
            output->SetRenderFPSChanged(false);
            emit RenderFPSSignal(index, output->GetRenderFPS());
        }
        // Counts null and unchanged outputs too, so the number stays tied to the position: if only
        // the third output has a new rate, the signal carries 3.
        ++index;
    }
}

void HD3DManagement::PlaceDeputies()
{
    if (!mainCanvas)
        return;
    // An output for which no screen unit is found keeps the placement it had.
    for (const DeputyOutput &output : CopyDeputies()) {
        if (!output)
            continue;
        // An output split into sub-screens has no screen unit of its own id.
        if (HSimulativeScreenUnit *screen = mainCanvas->FindSimulativeScreenUnit(output->GetId()))
            output->SetSimulativeScreen(screen->GetVertex(), screen->GetDotByDot(), screen->GetFold(),
                                        screen->GetFoldUnitHeight(), screen->GetFoldUnitWidth());
    }
}

} // namespace Lumo
