/*
 * Deletion batches record their period and block in Wait until the gate opens or the deletion is
 * cut, while the test reads the records under the same lock.
 */
#include "GateGrace.h"

#include "TestPatience.h"

void GateGrace::Wait(std::chrono::milliseconds period)
{
    std::unique_lock<std::mutex> lock(mutex);
    asked.push_back(period);
    wake.notify_all();
    // The condition is tested before sleeping, so once the gate is open later batches pass
    // straight through.
    if (!wake.wait_for(lock, std::chrono::milliseconds(TestPatience::EffectMs), [this] { return open || cut; }))
        gaveUp = true;
}

bool GateGrace::WaitUntilWaiting(int batches)
{
    std::unique_lock<std::mutex> lock(mutex);
    return wake.wait_for(lock, std::chrono::milliseconds(TestPatience::EffectMs),
                         [&] { return int(asked.size()) >= batches; });
}

void GateGrace::Open()
{
    {
        std::lock_guard<std::mutex> guard(mutex);
        open = true;
    }
    wake.notify_all();
}

std::vector<std::chrono::milliseconds> GateGrace::Asked()
{
    std::lock_guard<std::mutex> guard(mutex);
    return asked;
}

bool GateGrace::GaveUp()
{
    std::lock_guard<std::mutex> guard(mutex);
    return gaveUp;
}
