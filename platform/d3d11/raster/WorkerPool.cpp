#include "WorkerPool.h"

#include "HLoggedThread.h"

#include <algorithm>
#include <atomic>
#include <chrono>

#include <sched.h>

namespace D3D11Soft::Raster {

// One run's jobs. Late workers may still hold it after run() returned; they
// only ever see that no job is left.
struct WorkerPool::Run {
    const std::function<void(int)> *job = nullptr;
    int total = 0;
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::mutex mutex;
    std::condition_variable finished;
};

namespace {

// How long the caller spins for the last band, and a worker for the next
// draw, before they sleep.
constexpr std::chrono::microseconds CallerSpin(200);
constexpr std::chrono::microseconds WorkerSpin(50);

template <typename Done>
void SpinUntil(std::chrono::microseconds limit, Done done)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline)
        __builtin_ia32_pause();
}

// The cores this process may run on (taskset and container limits included).
int UsableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

WorkerPool::WorkerPool(int threadCount)
{
    // A thread the system refuses is not retried: the pool draws with the
    // workers it has, and with none the caller draws alone.
    threads.reserve(std::size_t(std::max(0, threadCount - 1)));
    for (int i = 1; i < std::max(1, threadCount); ++i) {
        std::thread worker;
        if (!StartLoggedThread(worker, fmt::format("draw worker {} of {}", i, threadCount), [this] { workerLoop(); }))
            break;
        threads.push_back(std::move(worker));
    }
}

WorkerPool::~WorkerPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    for (std::thread &thread : threads)
        thread.join();
}

WorkerPool &WorkerPool::shared()
{
    static WorkerPool pool(UsableCores());
    return pool;
}

void WorkerPool::run(int jobCount, const std::function<void(int)> &job)
{
    if (jobCount <= 0)
        return;
    if (threads.empty() || jobCount == 1) {
        for (int i = 0; i < jobCount; ++i)
            job(i);
        return;
    }
    // One run at a time: a pool shared by several device contexts serialises them.
    std::lock_guard<std::mutex> runLock(runMutex);
    auto state = std::make_shared<Run>();
    state->job = &job;
    state->total = jobCount;
    {
        std::lock_guard<std::mutex> lock(mutex);
        current = state;
        ++generation;
    }
    wake.notify_all();
    takeJobs(*state);
    SpinUntil(CallerSpin, [&] { return state->done.load() == state->total; });
    std::unique_lock<std::mutex> lock(state->mutex);
    state->finished.wait(lock, [&] { return state->done.load() == state->total; });
}

void WorkerPool::takeJobs(Run &run)
{
    for (int i = run.next.fetch_add(1); i < run.total; i = run.next.fetch_add(1)) {
        (*run.job)(i);
        if (run.done.fetch_add(1) + 1 == run.total) {
            std::lock_guard<std::mutex> lock(run.mutex);
            run.finished.notify_all();
        }
    }
}

void WorkerPool::workerLoop()
{
    unsigned seen = 0;
    for (;;) {
        SpinUntil(WorkerSpin, [&] { return generation.load() != seen; });
        std::shared_ptr<Run> run;
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping)
                return;
            seen = generation;
            run = current;
        }
        takeJobs(*run);
    }
}

} // namespace D3D11Soft::Raster
