#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace D3D11Soft::Raster {

// Persistent threads that run the bands of a draw. The calling thread takes
// part, so a pool of one runs everything on the caller. A run ends when its
// last job ends: workers that wake late (a busy machine) find nothing left
// and are not waited for. Waiting threads spin briefly before they sleep, so
// the next draw of a frame neither waits for a wake-up nor loses the core.
class WorkerPool {
public:
    // threadCount counts the caller; the pool has fewer when the system
    // refuses threads.
    explicit WorkerPool(int threadCount);
    ~WorkerPool();
    WorkerPool(const WorkerPool &) = delete;
    WorkerPool &operator=(const WorkerPool &) = delete;

    // One thread per usable core, made on first use and kept for the process.
    static WorkerPool &shared();

    int threadCount() const { return int(threads.size()) + 1; }
    // Runs job(0) .. job(jobCount - 1) across the pool; returns when all ended.
    void run(int jobCount, const std::function<void(int)> &job);

private:
    struct Run;

    void workerLoop();
    static void takeJobs(Run &run);

    std::vector<std::thread> threads;
    std::mutex mutex;
    std::condition_variable wake;
    std::mutex runMutex;
    std::shared_ptr<Run> current;
    std::atomic<unsigned> generation{0};
    bool stopping = false;
};

} // namespace D3D11Soft::Raster
