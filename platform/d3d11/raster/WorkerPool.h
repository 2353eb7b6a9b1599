#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace D3D11Soft::Raster {

// Persistent threads that run the bands of a draw. The calling thread takes
// part, so a pool of one runs everything on the caller.
class WorkerPool {
public:
    explicit WorkerPool(int threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // One thread per core, made on first use and kept for the process.
    static WorkerPool &shared();

    int threadCount() const { return int(threads.size()) + 1; }
    // Runs job(0) .. job(jobCount - 1) across the pool; returns when all ended.
    void run(int jobCount, const std::function<void(int)> &job);

private:
    void workerLoop();
    void takeJobs();

    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable finished;
    std::mutex runMutex;
    const std::function<void(int)> *currentJob = nullptr;
    int jobTotal = 0;
    std::atomic<int> nextJob{0};
    int busyWorkers = 0;
    unsigned generation = 0;
    bool stopping = false;
};

} // namespace D3D11Soft::Raster
