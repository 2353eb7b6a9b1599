/*
 * Spreads numbered bands over the calling thread and persistent workers, which take the next
 * number from a shared counter until none is left. mutex_ guards the job and its counters and is
 * released while a band runs; runMutex_ admits one run or resize at a time. The job is borrowed by
 * pointer, so run() waits for the last band before clearing it.
 */
#include "WorkerPool.h"

#include <algorithm>

namespace D3D11Soft {

WorkerPool &WorkerPool::Instance()
{
    static WorkerPool pool;
    return pool;
}

WorkerPool::WorkerPool()
{
    startThreads(std::max(1, static_cast<int>(std::thread::hardware_concurrency())) - 1);
}

WorkerPool::~WorkerPool()
{
    stopThreads();
}

void WorkerPool::startThreads(int count)
{
    stopping_ = false;
    for (int i = 0; i < count; ++i)
        threads_.emplace_back([this] { workLoop(); });
}

void WorkerPool::stopThreads()
{
    {
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread &t : threads_)
        t.join();
    threads_.clear();
}

int WorkerPool::workerCount() const
{
    // Must not be called from inside a job, because run() holds runMutex_ until its bands are
    // done.
    std::lock_guard<std::mutex> guard(runMutex_);
    return static_cast<int>(threads_.size()) + 1;
}

void WorkerPool::resize(int workers)
{
    std::lock_guard<std::mutex> guard(runMutex_);
    stopThreads();
    startThreads(std::max(1, workers) - 1);
}

bool WorkerPool::takeBand(int *band)
{
    if (!job_ || nextBand_ >= bands_)
        return false;
    *band = nextBand_++;
    return true;
}

void WorkerPool::run(int bands, const std::function<void(int)> &job)
{
    if (bands <= 0)
        return;
    std::lock_guard<std::mutex> runGuard(runMutex_);
    if (threads_.empty() || bands == 1) {
        for (int band = 0; band < bands; ++band)
            job(band);
        return;
    }
    std::unique_lock<std::mutex> lock(mutex_);
    job_ = &job;
    bands_ = bands;
    nextBand_ = 0;
    finished_ = 0;
    ++generation_;
    wake_.notify_all();
    int band = 0;
    while (takeBand(&band)) {
        lock.unlock();
        job(band);
        lock.lock();
        ++finished_;
    }
    // The counter may be used up while workers are still busy with their last bands.
    done_.wait(lock, [this] { return finished_ == bands_; });
    job_ = nullptr;
}

void WorkerPool::workLoop()
{
    std::unique_lock<std::mutex> lock(mutex_);
    unsigned seen = generation_;
    for (;;) {
        // Comparing generations keeps a worker from waking again for a job whose bands it has
        // already seen run out.
        wake_.wait(lock, [&] { return stopping_ || (job_ && generation_ != seen); });
        if (stopping_)
            return;
        seen = generation_;
        int band = 0;
        while (takeBand(&band)) {
            const std::function<void(int)> *job = job_;
            lock.unlock();
            (*job)(band);
            lock.lock();
            if (++finished_ == bands_)
                done_.notify_all();
        }
    }
}

} // namespace D3D11Soft
