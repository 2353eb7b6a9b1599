/*
 * Each Delete hands its units to a thread that ends their texture threads, waits out the grace,
 * deletes them and marks the batch done. The mutex guards the batch list, the done flags and the
 * current grace wait. Batches sit in a std::list so that the reference a running thread holds to
 * its own batch stays valid while others are added or removed. Threads are joined outside the
 * mutex, because each needs it to report itself done.
 */
#include "HDelayedUnitDeletion.h"

#include "HDeletionGrace.h"
#include "HLoggedThread.h"
#include "area/HGeneratedContent.h"
#include "area/IHD3DAreaUnitBase.h"

#include <algorithm>

namespace Lumo {

HDelayedUnitDeletion::HDelayedUnitDeletion(std::chrono::milliseconds grace)
    : grace(grace)
    , graceWait(std::make_shared<HDeletionGrace>())
{
}

HDelayedUnitDeletion::~HDelayedUnitDeletion()
{
    {
        std::lock_guard<std::mutex> guard(mutex);
        for (Batch &batch : batches)
            batch.wait->Cut();
    }
    // A unit being destroyed may need this thread (its generators live here):
    // the wait runs what it asks instead of leaving it waiting on this one.
    HGeneratedContent::WaitServingReleases([this] {
        std::lock_guard<std::mutex> guard(mutex);
        return std::all_of(batches.begin(), batches.end(), [](const Batch &batch) { return batch.done; });
    });
    // Every batch is done by now, so a thread has at most its wake-up call left to run.
    for (Batch &batch : batches)
        batch.thread.join();
}

void HDelayedUnitDeletion::Delete(std::vector<IHD3DAreaUnitBase *> units)
{
    JoinFinished();
    {
        std::lock_guard<std::mutex> guard(mutex);
        // The mutex is held until the thread is stored in the batch, so Run cannot mark the batch
        // done before that.
        Batch &batch = batches.emplace_back();
        batch.wait = graceWait;
        if (StartLoggedThread(batch.thread, "the deletion thread of removed area units",
                              [this, units, &batch] { Run(units, batch); }))
            return;
        batches.pop_back();
    }
    EndThreads(units);
    Destroy(units);
}

void HDelayedUnitDeletion::SetGraceWait(std::shared_ptr<HDeletionGrace> wait)
{
    std::lock_guard<std::mutex> guard(mutex);
    graceWait = std::move(wait);
}

void HDelayedUnitDeletion::Run(const std::vector<IHD3DAreaUnitBase *> &units, Batch &batch)
{
    EndThreads(units);
    batch.wait->Wait(grace);
    Destroy(units);
    {
        std::lock_guard<std::mutex> guard(mutex);
        batch.done = true;
    }
    HGeneratedContent::WakeReleaseWaiters();
}

void HDelayedUnitDeletion::EndThreads(const std::vector<IHD3DAreaUnitBase *> &units)
{
    for (IHD3DAreaUnitBase *unit : units)
        unit->ExitUpdateTextrueThread();
}

void HDelayedUnitDeletion::Destroy(const std::vector<IHD3DAreaUnitBase *> &units)
{
    for (IHD3DAreaUnitBase *unit : units)
        delete unit;
}

void HDelayedUnitDeletion::JoinFinished()
{
    std::list<Batch> finished;
    {
        std::lock_guard<std::mutex> guard(mutex);
        for (auto it = batches.begin(); it != batches.end();) {
            // Taken before the splice, which moves the node into the other list and would lead the
            // loop there.
            auto next = std::next(it);
            if (it->done)
                finished.splice(finished.end(), batches, it);
            it = next;
        }
    }
    for (Batch &batch : finished)
        batch.thread.join();
}

} // namespace Lumo
