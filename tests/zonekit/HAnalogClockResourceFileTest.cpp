/*
 * Pins the values of a newly made analog clock record, which the painting of a clock starts from
 * when nothing has been set.
 */
#include "resources/HAnalogClockResourceFile.h"

#include <gtest/gtest.h>

using namespace Lumo;

TEST(HAnalogClockResourceFile, Defaults)
{
    const HAnalogClockResourceFile clock;
    EXPECT_EQ(clock.pluginType, "AnalogClock");
    EXPECT_EQ(clock.data.dialDiameter, 700);
    // renderPixel is half the dial diameter, just as font is half the size of setfont.
    EXPECT_EQ(clock.data.renderPixel, 350);
    EXPECT_EQ(clock.data.setfont, QFont("Microsoft YaHei", 20));
    EXPECT_EQ(clock.data.font, QFont("Microsoft YaHei", 10));
    EXPECT_EQ(clock.data.bgColor, QColor(Qt::transparent));
    EXPECT_EQ(clock.data.secondHandColor, QColor(Qt::blue));
    EXPECT_EQ(clock.data.fixedText, "LED");
}
