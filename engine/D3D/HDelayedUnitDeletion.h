#pragma once

#include <chrono>
#include <list>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Lumo {

class HDeletionGrace;
class IHD3DAreaUnitBase;

// Destroys units a canvas has removed, each batch on a thread of its own: the
// units' texture threads are told to end at once, and the units are destroyed
// after a grace period. Nothing is left running: finished threads are joined as
// new batches come, and destruction ends the waits early and joins every thread,
// meanwhile running on its own thread what the units being destroyed ask of it
// (the release of generators that live there), so that neither side waits on
// the other.
// A batch the system refuses a thread is destroyed at once, without the grace.
class HDelayedUnitDeletion
{
public:
    explicit HDelayedUnitDeletion(std::chrono::milliseconds grace = std::chrono::milliseconds(1000));
    ~HDelayedUnitDeletion();
    HDelayedUnitDeletion(const HDelayedUnitDeletion &) = delete;
    HDelayedUnitDeletion &operator=(const HDelayedUnitDeletion &) = delete;

    void Delete(std::vector<IHD3DAreaUnitBase *> units);
    // Batches handed over from now on wait out their grace through wait.
    void SetGraceWait(std::shared_ptr<HDeletionGrace> wait);

private:
    struct Batch {
        std::thread thread;
        std::shared_ptr<HDeletionGrace> wait;
        bool done = false;
    };
    void Run(const std::vector<IHD3DAreaUnitBase *> &units, Batch &batch);
    void JoinFinished();
    static void EndThreads(const std::vector<IHD3DAreaUnitBase *> &units);
    static void Destroy(const std::vector<IHD3DAreaUnitBase *> &units);

    const std::chrono::milliseconds grace;
    std::mutex mutex;
    std::shared_ptr<HDeletionGrace> graceWait;
    std::list<Batch> batches;
};

} // namespace Lumo
