#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace D3D11Soft {

// The process's draw workers, made once: one thread per core. A draw splits its
// rows into bands and waits until every band is done.
class WorkerPool
{
public:
    static WorkerPool &Instance();
    ~WorkerPool();

    // Runs job(band) for every band in [0, bands), on the workers and the
    // calling thread; returns when all are done. Draws from several threads
    // take turns.
    void run(int bands, const std::function<void(int)> &job);
    // Threads that work on one draw, the calling thread included.
    int workerCount() const;
    // Changes the number of threads (at least 1); for tests and benchmarks.
    void resize(int workers);

private:
    WorkerPool();
    void startThreads(int count);
    void stopThreads();
    void workLoop();
    bool takeBand(int *band);

    mutable std::mutex runMutex_; // one draw at a time
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)> *job_ = nullptr;
    int bands_ = 0;
    int nextBand_ = 0;
    int finished_ = 0;
    unsigned generation_ = 0;
    bool stopping_ = false;
};

} // namespace D3D11Soft
