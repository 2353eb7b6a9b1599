/*
 * Pins the values a new digital clock record starts with and checks that its colours survive
 * saving to a file and loading into another record.
 */
#include "resources/HDigitalClockResourceFile.h"

#include "TestEnvironment.h"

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

TEST(HDigitalClockResourceFile, ColoursComeBackFromAFileAsTheyWere)
{
    struct Case { const char *name; QColor colour; };
    // An invalid colour and transparent black both paint nothing, yet QColor treats them as
    // different values, so the file has to keep them apart.
    const Case cases[] = {{"none (transparent background)", QColor()},
                          {"transparent black", QColor(0, 0, 0, 0)},
                          {"half-transparent", QColor(10, 20, 30, 128)},
                          {"red", QColor(Qt::red)}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        HDigitalClockResourceFile saved;
        saved.data.BgColor = c.colour;
        saved.data.titleColor = c.colour;
        const QString path = TestEnvironment::TempRoot() + "/clock.lmpr";
        ASSERT_TRUE(saved.Save(path));
        // A new record starts with a valid title colour, so loading must actively overwrite it
        // with the invalid one; skipping invalid values would leave the default in place.
        HDigitalClockResourceFile loaded;
        ASSERT_TRUE(loaded.Load(path));
        EXPECT_EQ(loaded.data.BgColor.isValid(), c.colour.isValid());
        EXPECT_EQ(loaded.data.BgColor, c.colour);
        EXPECT_EQ(loaded.data.titleColor, c.colour) << "an invalid colour over a valid default stays invalid";
    }
}
