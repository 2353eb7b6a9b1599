#include "HTextureWakeup.h"

#include <chrono>

namespace Lumo {

void HTextureWakeup::Request()
{
    {
        std::lock_guard<std::mutex> guard(mutex);
        requested = true;
    }
    wake.notify_all();
}

void HTextureWakeup::WakeAll()
{
    // Taking the lock orders the caller's stop flag before the thread's wait,
    // so the wake-up cannot fall between its test and its sleep.
    { std::lock_guard<std::mutex> guard(mutex); }
    wake.notify_all();
}

void HTextureWakeup::Serve(const std::function<bool()> &goesOn, const std::function<void()> &pass)
{
    std::unique_lock<std::mutex> lock(mutex);
    while (true) {
        wake.wait(lock, [&] { return requested || !goesOn(); });
        if (!goesOn())
            return;
        requested = false;
        pass();
    }
}

void HTextureWakeup::Pause(int ms, const std::function<bool()> &goesOn)
{
    std::unique_lock<std::mutex> lock(mutex);
    wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return !goesOn(); });
}

void HTextureWakeup::Locked(const std::function<void()> &work)
{
    std::lock_guard<std::mutex> guard(mutex);
    work();
}

} // namespace Lumo
