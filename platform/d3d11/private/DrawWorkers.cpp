/*
 * Hands out the worker pool that draws and clears run on: the one SetDrawWorkerCount last built,
 * or the shared pool until it is called.
 */
#include "DrawWorkers.h"

#include "WorkerPool.h"

#include <algorithm>
#include <memory>
#include <mutex>

namespace D3D11Soft {

namespace {

std::mutex &PoolMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::unique_ptr<Raster::WorkerPool> &ChosenPool()
{
    static std::unique_ptr<Raster::WorkerPool> pool;
    return pool;
}

} // namespace

Raster::WorkerPool &DrawWorkers()
{
    std::lock_guard<std::mutex> guard(PoolMutex());
    return ChosenPool() ? *ChosenPool() : Raster::WorkerPool::shared();
}

void SetDrawWorkerCount(int workers)
{
    std::lock_guard<std::mutex> guard(PoolMutex());
    // Zero or a negative count becomes one worker.
    ChosenPool() = std::make_unique<Raster::WorkerPool>(std::max(1, workers));
}

} // namespace D3D11Soft
