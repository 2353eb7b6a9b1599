/*
 * Checks that a pool whose workers could not be started still does its work: it counts one thread,
 * the caller, which runs all eight jobs itself.
 */
#include "RefusedThreadStarts.h"
#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using D3D11Soft::Raster::WorkerPool;

TEST(WorkerPool, RefusedWorkersLeaveEveryJobToTheCaller)
{
    std::unique_ptr<WorkerPool> pool;
    {
        // Refusal lasts for this block only, which covers the pool's constructor.
        RefusedThreadStarts refused;
        pool = std::make_unique<WorkerPool>(4);
    }
    EXPECT_EQ(pool->threadCount(), 1);
    std::vector<std::thread::id> ranOn(8);
    pool->run(int(ranOn.size()), [&](int job) { ranOn[std::size_t(job)] = std::this_thread::get_id(); });
    for (const std::thread::id &id : ranOn)
        EXPECT_EQ(id, std::this_thread::get_id());
}
