/*
 * Checks the starting values of a weather detail record and what assignment carries over. The text
 * font and character format are left out of the JSON, so assignment is tested apart from
 * serialisation: a copy made through JSON would lose both.
 */
#include "resources/HWeatherResourceFile.h"

#include <gtest/gtest.h>

using namespace Lumo;

TEST(HWeatherResourceFile, NewDetailHasNoReadings)
{
    const HWeatherResourceFileDetailData detail;
    for (int reading : {detail.WeatherCode, detail.CurrentTemp, detail.MaxTemp, detail.MinTemp, detail.WinSpeed,
                        detail.WinDir, detail.Humidity, detail.AirQuality, detail.Aqi, detail.PM25, detail.Status})
        EXPECT_EQ(reading, 0);
    // The indexes start at -1 rather than 0, because 0 is itself a usable list position.
    EXPECT_EQ(detail.countryIndex, -1);
    EXPECT_EQ(detail.provinceIndex, -1);
    EXPECT_EQ(detail.cityIndex, -1);
    EXPECT_FALSE(detail.UpdateTime.isValid());
    EXPECT_EQ(detail.selectedFont.pointSize(), 30);
}

TEST(HWeatherResourceFile, AssignmentCopiesTheUnsavedTextSettings)
{
    HWeatherResourceFile source;
    source.data.textFont = QFont("Serif", 17);
    source.data.textCharFormat.setFontUnderline(true);
    source.data.AreaName = "Harbour";

    HWeatherResourceFile target;
    target = source;
    EXPECT_EQ(target.data.textFont, QFont("Serif", 17));
    EXPECT_TRUE(target.data.textCharFormat.fontUnderline());
    EXPECT_EQ(target.data.AreaName, "Harbour");

    // The source is serialised, not the target, so these checks do not depend on the assignment
    // above.
    const QJsonObject data = source.SerializeToObj().value("data").toObject();
    EXPECT_FALSE(data.contains("textFont"));
    EXPECT_FALSE(data.contains("textCharFormat"));
    EXPECT_FALSE(data.contains("AreaId")) << "never set";
}
