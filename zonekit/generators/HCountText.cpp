/*
 * Turns the span between a record's moment and now into text. Compute takes whole days off the
 * seconds first when the record shows days, CountTime spreads the rest over the selected units,
 * and the unit words become colons last, on the finished text. Nothing is kept between calls.
 */
#include "HCountText.h"

#include "resources/HCountResourceFileDetailData.h"

namespace {
const qint64 secondsPerDay = 86400;
const qint64 secondsPerHour = 3600;
const qint64 secondsPerMinute = 60;
} // namespace

HCountText::Parts HCountText::Compute(const Lumo::HCountResourceFileDetailData &data, const QDateTime &now,
                                      const Words &words)
{
    qint64 seconds = data.isCount ? data.currentDate.secsTo(now) : qMax<qint64>(now.secsTo(data.currentDate), 0);
    Parts parts;
    if (data.selectDay) {
        const qint64 days = seconds / secondsPerDay;
        parts.day = QString::number(days) + words.day;
        // Without the day part the days stay in the seconds and the hours run past 23: 90000 s
        // gives "25" hours, or 1 day and "01" hour with it.
        seconds -= days * secondsPerDay;
    }
    parts.time = CountTime(data, seconds, words);
    if (data.showFormat != 0) {
        parts.time.replace(words.hour, ":");
        parts.time.replace(words.min, ":");
        parts.time.remove(words.sec);
    }
    return parts;
}

QString HCountText::CountTime(const Lumo::HCountResourceFileDetailData &data, qint64 seconds, const Words &words)
{
    const qint64 hours = seconds / secondsPerHour;
    const qint64 pastHour = seconds - hours * secondsPerHour;
    const bool h = data.selectHour;
    const bool m = data.selectMin;
    const bool s = data.selectSec;
    // The larger selections come first, since the smaller tests would match them too. A unit left
    // out passes its share down to the next one shown: 3725 s is 01, 02, 05 in full, but 62 and 05
    // without hours, and 01 and 125 without minutes.
    if (h && m && s)
        return AddZeroOnNumber(hours) + words.hour + AddZeroOnNumber(pastHour / secondsPerMinute) + words.min
               + AddZeroOnNumber(pastHour % secondsPerMinute) + words.sec;
    if (m && s)
        return AddZeroOnNumber(seconds / secondsPerMinute) + words.min + AddZeroOnNumber(seconds % secondsPerMinute)
               + words.sec;
    if (h && s)
        return AddZeroOnNumber(hours) + words.hour + AddZeroOnNumber(pastHour) + words.sec;
    if (h && m)
        return AddZeroOnNumber(hours) + words.hour + AddZeroOnNumber(pastHour / secondsPerMinute) + words.min;
    if (s)
        return AddZeroOnNumber(seconds) + words.sec;
    if (h)
        return AddZeroOnNumber(hours) + words.hour;
    if (m)
        return AddZeroOnNumber(seconds / secondsPerMinute) + words.min;
    return QString();
}

QString HCountText::AddZeroOnNumber(qint64 value)
{
    return value >= 0 && value <= 9 ? "0" + QString::number(value) : QString::number(value);
}
