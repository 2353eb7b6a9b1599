#include "HDelayedUnitDeletion.h"

#include "area/IHD3DAreaUnitBase.h"

namespace Lumo {

HDelayedUnitDeletion::HDelayedUnitDeletion(std::chrono::milliseconds grace)
    : grace(grace)
{
}

HDelayedUnitDeletion::~HDelayedUnitDeletion()
{
    {
        std::lock_guard<std::mutex> guard(mutex);
        stop = true;
    }
    stopping.notify_all();
    for (Batch &batch : batches)
        batch.thread.join();
}

void HDelayedUnitDeletion::Delete(std::vector<IHD3DAreaUnitBase *> units)
{
    JoinFinished();
    std::lock_guard<std::mutex> guard(mutex);
    Batch &batch = batches.emplace_back();
    batch.thread = std::thread(&HDelayedUnitDeletion::Run, this, std::move(units), &batch);
}

void HDelayedUnitDeletion::Run(std::vector<IHD3DAreaUnitBase *> units, Batch *batch)
{
    for (IHD3DAreaUnitBase *unit : units)
        unit->ExitUpdateTextrueThread();
    {
        std::unique_lock<std::mutex> lock(mutex);
        stopping.wait_for(lock, grace, [this] { return stop; });
    }
    for (IHD3DAreaUnitBase *unit : units)
        delete unit;
    std::lock_guard<std::mutex> guard(mutex);
    batch->done = true;
}

void HDelayedUnitDeletion::JoinFinished()
{
    std::list<Batch> finished;
    {
        std::lock_guard<std::mutex> guard(mutex);
        for (auto it = batches.begin(); it != batches.end();) {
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
