#pragma once

#include "TestPatience.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

// Holds a thread where a test hook runs Hold() until the test calls Open(),
// so the test can act while that thread is stopped at a known point.
struct DispatchGate {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool open = false;

    void Hold()
    {
        std::unique_lock<std::mutex> lock(mutex);
        held = true;
        changed.notify_all();
        changed.wait(lock, [this] { return open; });
    }
    bool WaitHeld()
    {
        std::unique_lock<std::mutex> lock(mutex);
        return changed.wait_for(lock, std::chrono::milliseconds(TestPatience::EffectMs), [this] { return held; });
    }
    void Open()
    {
        std::lock_guard<std::mutex> guard(mutex);
        open = true;
        changed.notify_all();
    }
};
