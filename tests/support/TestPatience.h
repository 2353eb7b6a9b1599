#pragma once

#include <chrono>
#include <thread>
#include <utility>

// How long a test waits for an effect that is bound to come. ctest ends a test
// after five minutes; the wait gives up a little before, so that an effect that
// never comes still fails with the test's own message, while no stall of a
// loaded machine outlasts it.
namespace TestPatience {

constexpr int EffectMs = 240 * 1000;

// Waits until the condition holds, without running events: other threads make
// it hold. False when it does not within `ms`.
template<typename Condition>
bool Within(int ms, Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// The same within the patience.
template<typename Condition>
bool Eventually(Condition condition)
{
    return Within(EffectMs, std::move(condition));
}

} // namespace TestPatience
