#pragma once

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace Lumo {

class IHD3DAreaUnitBase;

// Destroys units a canvas has removed, each batch on a thread of its own: the
// units' texture threads are told to end at once, and the units are destroyed
// after a grace period. Nothing is left running: finished threads are joined as
// new batches come, and destruction ends the waits early and joins every thread.
class HDelayedUnitDeletion
{
public:
    explicit HDelayedUnitDeletion(std::chrono::milliseconds grace = std::chrono::milliseconds(1000));
    ~HDelayedUnitDeletion();
    HDelayedUnitDeletion(const HDelayedUnitDeletion &) = delete;
    HDelayedUnitDeletion &operator=(const HDelayedUnitDeletion &) = delete;

    void Delete(std::vector<IHD3DAreaUnitBase *> units);

private:
    struct Batch {
        std::thread thread;
        bool done = false;
    };
    void Run(std::vector<IHD3DAreaUnitBase *> units, Batch *batch);
    void JoinFinished();

    const std::chrono::milliseconds grace;
    std::mutex mutex;
    std::condition_variable stopping;
    bool stop = false;
    std::list<Batch> batches;
};

} // namespace Lumo
