/*
 * A second thread waits for Done() and ends the whole process when the patience runs out first.
 * The destructor calls Done() before joining, or a step that ended early would still wait out the
 * full time.
 */
#include "HangWatchdog.h"

#include "TestPatience.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

HangWatchdog::HangWatchdog(std::string step)
    : step(std::move(step))
    , watcher([this] { Watch(); })
{
}

HangWatchdog::~HangWatchdog()
{
    Done();
    watcher.join();
}

void HangWatchdog::Done()
{
    {
        std::lock_guard<std::mutex> guard(mutex);
        done = true;
    }
    wake.notify_all();
}

void HangWatchdog::Watch()
{
    std::unique_lock<std::mutex> lock(mutex);
    // The predicate catches a Done() that came before the wait began, and wake-ups without one.
    if (wake.wait_for(lock, std::chrono::milliseconds(TestPatience::EffectMs), [this] { return done; }))
        return;
    ADD_FAILURE() << step << " did not end within " << TestPatience::EffectMs << " ms";
    // _Exit does not flush the standard streams, so the failure message would be lost without
    // this.
    std::fflush(stdout);
    std::fflush(stderr);
    // The stuck threads cannot be joined: the program ends here.
    std::_Exit(EXIT_FAILURE);
}
