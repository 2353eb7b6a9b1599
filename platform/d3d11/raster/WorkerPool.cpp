#include "WorkerPool.h"

#include <algorithm>

#include <sched.h>

namespace D3D11Soft::Raster {

WorkerPool::WorkerPool(int threadCount)
{
    for (int i = 1; i < std::max(1, threadCount); ++i)
        threads.emplace_back([this] { workerLoop(); });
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

namespace {

// The cores this process may run on (taskset and container limits included).
int UsableCores()
{
    cpu_set_t set;
    if (sched_getaffinity(0, sizeof set, &set) == 0)
        return std::max(1, CPU_COUNT(&set));
    return int(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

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
    {
        std::lock_guard<std::mutex> lock(mutex);
        currentJob = &job;
        jobTotal = jobCount;
        nextJob.store(0);
        busyWorkers = int(threads.size());
        ++generation;
    }
    wake.notify_all();
    takeJobs();
    std::unique_lock<std::mutex> lock(mutex);
    finished.wait(lock, [this] { return busyWorkers == 0; });
    currentJob = nullptr;
}

void WorkerPool::takeJobs()
{
    for (int i = nextJob.fetch_add(1); i < jobTotal; i = nextJob.fetch_add(1))
        (*currentJob)(i);
}

void WorkerPool::workerLoop()
{
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            wake.wait(lock, [&] { return stopping || generation != seen; });
            if (stopping)
                return;
            seen = generation;
        }
        takeJobs();
        std::lock_guard<std::mutex> lock(mutex);
        if (--busyWorkers == 0)
            finished.notify_one();
    }
}

} // namespace D3D11Soft::Raster
