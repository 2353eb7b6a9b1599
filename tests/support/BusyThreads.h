#pragma once

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

// While it lives, a spinning thread for each of the machine's cores keeps them
// busy, so that the threads of the code under test start and run late, in the
// orders a loaded machine gives them.
class BusyThreads
{
public:
    BusyThreads()
    {
        const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < cores; ++i)
            spinners.emplace_back([this] {
                while (!done.load(std::memory_order_relaxed))
                    std::this_thread::yield();
            });
    }
    ~BusyThreads()
    {
        done = true;
        for (std::thread &spinner : spinners)
            spinner.join();
    }
    BusyThreads(const BusyThreads &) = delete;
    BusyThreads &operator=(const BusyThreads &) = delete;

private:
    std::atomic<bool> done{false};
    std::vector<std::thread> spinners;
};
