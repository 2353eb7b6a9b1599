/*
 * A timed wait on a condition variable, ended early for all waiters by a flag that stays set.
 */
#include "HDeletionGrace.h"

namespace Lumo {

HDeletionGrace::~HDeletionGrace() = default;

void HDeletionGrace::Wait(std::chrono::milliseconds period)
{
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait_for(lock, period, [this] { return cut; });
}

void HDeletionGrace::Cut()
{
    {
        std::lock_guard<std::mutex> guard(mutex);
        cut = true;
    }
    wake.notify_all();
}

} // namespace Lumo
