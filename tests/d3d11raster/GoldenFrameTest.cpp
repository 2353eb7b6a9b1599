#include "GoldenScenes.h"
#include "WorkerPool.h"

#include <gtest/gtest.h>

#include <functional>

using namespace D3D11Soft::Raster;

// The frames as the device draws them today, for any number of workers: a
// faster span that changes one byte anywhere changes a checksum.
TEST(GoldenFrame, EveryWorkerCountDrawsTheKnownFrames)
{
    struct Golden {
        const char *frame;
        std::function<std::vector<uint32_t>(WorkerPool &)> draw;
        uint64_t checksum;
    };
    const Golden golden[] = {
        {"compose", GoldenScenes::ComposeFrame, 9691084357732467411ull},
        {"video", GoldenScenes::VideoFrame, 7641733104564566031ull},
        {"span cells", [](WorkerPool &pool) { return GoldenScenes::SpanCellsFrame(pool, false); },
         1158409846751557211ull},
        {"span cells, R8G8B8A8 target", [](WorkerPool &pool) { return GoldenScenes::SpanCellsFrame(pool, true); },
         10997314743343719759ull},
    };
    for (int workers : {1, 2, 3, 8}) {
        WorkerPool pool(workers);
        for (const Golden &g : golden)
            EXPECT_EQ(GoldenScenes::Checksum(g.draw(pool)), g.checksum)
                << g.frame << " with " << workers << " workers";
    }
}
