/*
 * Checks how HCountText splits the time between a moment and now into a day part and a time part.
 * The current time and the unit words are passed in, so no clock or language has to be set up.
 */
#include "generators/HCountText.h"
#include "resources/HCountResourceFileDetailData.h"

#include <gtest/gtest.h>

namespace {
const HCountText::Words words{"d", "h", "m", "s"};
const QDateTime now(QDate(2026, 3, 10), QTime(12, 0, 0));
} // namespace

TEST(HCountText, PartsInTheShownUnits)
{
    struct Case { const char *name; bool up; qint64 offset; bool day, hour, min, sec; int format; QString dayPart, timePart; };
    // 90061 = 86400 + 3600 + 60 + 1, one of each unit. A unit that is not shown goes into the next
    // smaller shown one: without days the hours become 24 + 1 = 25, and 3725 s without minutes is
    // 1 hour and 125 s.
    const Case cases[] = {
        {"all units, up", true, -90061, true, true, true, true, 0, "1d", "01h01m01s"},
        {"no day folds days into hours", true, -90061, false, true, true, true, 0, "", "25h01m01s"},
        {"minutes and seconds", true, -3725, false, false, true, true, 0, "", "62m05s"},
        {"hour and second", true, -3725, false, true, false, true, 0, "", "01h125s"},
        {"colons keep a trailing one", true, -3725, false, true, true, false, 1, "", "01:02:"},
        {"down past the moment is zero", false, -50, false, false, false, true, 0, "", "00s"},
        {"no unit", true, -50, false, false, false, false, 0, "", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Lumo::HCountResourceFileDetailData data;
        data.isCount = c.up;
        // A negative offset puts the moment in the past, which gives a positive time when counting
        // up and zero when counting down.
        data.currentDate = now.addSecs(c.offset);
        data.selectDay = c.day;
        data.selectHour = c.hour;
        data.selectMin = c.min;
        data.selectSec = c.sec;
        data.showFormat = c.format;
        const HCountText::Parts parts = HCountText::Compute(data, now, words);
        EXPECT_EQ(parts.day, c.dayPart);
        EXPECT_EQ(parts.time, c.timePart);
    }
}
