/*
 * Checks the memory size read from meminfo text, and the facts reported about the running machine.
 */
#include "HDeviceHelper.h"

#include <gtest/gtest.h>

using Lumo::HDeviceHelper;

TEST(HDeviceHelper, MemoryFromMeminfo)
{
    struct Case { const char *name; const char *text; double want; };
    // The kB figure is divided by 1024 twice: 8388608 gives 8.0. A missing or unreadable MemTotal
    // gives 0.0.
    const Case cases[] = {
        {"eight gigabytes", "MemTotal:        8388608 kB\nMemFree: 1 kB\n", 8.0},
        {"not the first line", "Foo: 1 kB\nMemTotal: 2097152 kB\n", 2.0},
        {"missing", "MemFree: 1 kB\n", 0.0},
        {"garbled", "MemTotal: lots\n", 0.0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_DOUBLE_EQ(HDeviceHelper::MemoryGBFromMeminfo(c.text), c.want);
    }
}

TEST(HDeviceHelper, InfoOfThisMachine)
{
    const Lumo::DeviceInfo info = HDeviceHelper::GetInfo();
    EXPECT_GT(info.memoryGB, 0.0);
    EXPECT_GE(info.windowsVersion, 0x0090);
    // Follows the pointer size of the test program itself.
    EXPECT_EQ(info.is64Bit, sizeof(void *) == 8);
}
