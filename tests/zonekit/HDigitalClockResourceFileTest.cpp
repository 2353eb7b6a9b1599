#include "resources/HDigitalClockResourceFile.h"

#include <gtest/gtest.h>

using namespace Lumo;

TEST(HDigitalClockResourceFile, Defaults)
{
    const HDigitalClockResourceFile clock;
    EXPECT_EQ(clock.pluginType, "digitalClock");
    EXPECT_EQ(clock.data.timeFormat, "hh:mm:ss:zzz");
    EXPECT_EQ(clock.data.weekFormatIndex, 2);
    EXPECT_EQ(clock.data.font, QFont("Microsoft YaHei", 20));
    EXPECT_EQ(clock.data.tilteText, "LED");
    EXPECT_EQ(clock.data.space, 10);
    EXPECT_FALSE(clock.data.BgColor.isValid());
}
