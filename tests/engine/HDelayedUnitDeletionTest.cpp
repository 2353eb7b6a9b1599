#include "GateGrace.h"
#include "HDelayedUnitDeletion.h"
#include "RecordingUnit.h"
#include "RefusedThreadStarts.h"
#include "RenderWindowFixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <utility>
#include <vector>

#include <unistd.h>

using Lumo::HDelayedUnitDeletion;

namespace {

double ResidentMb()
{
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    long size = 0;
    long resident = 0;
    if (!statm || std::fscanf(statm, "%ld %ld", &size, &resident) != 2)
        ADD_FAILURE() << "/proc/self/statm could not be read";
    if (statm)
        std::fclose(statm);
    return resident * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Frames a thread of its own allocated, as a texture thread does, in blocks
// the allocator serves from that thread's arena (40 MB), and a block allocated
// after them that stays, so that the arena cannot give them back from its top.
struct ThreadBlocks {
    std::vector<void *> frames;
    void *pin = nullptr;
};

ThreadBlocks AllocatedOnAThread()
{
    constexpr size_t kBlock = 64 * 1024;
    ThreadBlocks blocks;
    std::thread([&blocks] {
        for (int i = 0; i < 640; ++i) {
            blocks.frames.push_back(std::malloc(kBlock));
            std::memset(blocks.frames.back(), 0x5a, kBlock);
        }
        blocks.pin = std::malloc(kBlock);
    }).join();
    return blocks;
}

// A unit that frees its frames when it is destroyed.
class FramesUnit : public RecordingUnit
{
public:
    explicit FramesUnit(std::vector<void *> frames) : RecordingUnit(1), frames(std::move(frames)) {}
    ~FramesUnit() override
    {
        for (void *frame : frames)
            std::free(frame);
    }

private:
    std::vector<void *> frames;
};

} // namespace

TEST(HDelayedUnitDeletion, BatchRefusedAThreadIsDestroyedAtOnceWithoutTheGrace)
{
    HDelayedUnitDeletion deletion;
    auto grace = std::make_shared<GateGrace>();
    deletion.SetGraceWait(grace);
    auto *first = new RecordingUnit(1);
    auto *second = new RecordingUnit(2);
    const std::shared_ptr<UnitRecord> records[] = {first->record, second->record};
    {
        RefusedThreadStarts refused;
        deletion.Delete({first, second});
    }
    for (const auto &record : records) {
        EXPECT_EQ(record->exits, 1);
        EXPECT_TRUE(record->destroyed);
    }
    EXPECT_TRUE(grace->Asked().empty());
    EXPECT_TRUE(RenderWindowFixtures::EngineLog().contains("Could not start the deletion thread of removed area units"));
}

TEST(HDelayedUnitDeletion, MemoryTheDestroyedUnitsFreedGoesBackToTheSystem)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator keeps freed memory its own way";
#endif
    ThreadBlocks blocks = AllocatedOnAThread();
    auto *unit = new FramesUnit(std::move(blocks.frames));
    const double before = ResidentMb();
    {
        HDelayedUnitDeletion deletion(std::chrono::milliseconds(0));
        deletion.Delete({unit});
    }
    const double after = ResidentMb();
    std::free(blocks.pin);
    EXPECT_LT(after, before - 20.0) << "resident " << before << " MB before the deletion, " << after << " MB after";
}
