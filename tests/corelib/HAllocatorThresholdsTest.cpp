// The allocator's thresholds stay where start-up fixed them: a large block,
// such as a texture store, is given back to the system when it is freed, also
// after another of its size was freed, which without the fix makes the
// allocator serve such blocks from its arenas and keep them there.
#include "HAllocatorThresholds.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

namespace {

constexpr size_t kStore = 8 * 1024 * 1024;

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

// Read back, so that the compiler does not leave the block out.
void *volatile lastStore = nullptr;

void WrittenAndFreed()
{
    void *store = std::malloc(kStore);
    ASSERT_NE(store, nullptr);
    std::memset(store, 0x5a, kStore);
    lastStore = store;
    std::free(lastStore);
}

} // namespace

TEST(HAllocatorThresholds, ALargeBlockGoesBackToTheSystemAlsoAfterAnotherWasFreed)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's allocator is not the C library's";
#endif
    ASSERT_TRUE(Lumo::HAllocatorThresholds::Fix());
    WrittenAndFreed();
    const double before = ResidentMb();
    WrittenAndFreed();
    const double after = ResidentMb();
    EXPECT_LT(after, before + 4.0) << "resident " << before << " MB before the second store, " << after
                                   << " MB after it was freed";
}
