#pragma once

#include "CorelibGlobal.h"

#include <QString>

class QDate;

namespace Lumo {

// The Chinese lunar calendar from a month table of the lunar years 1900 to
// 2100, for the clock faces.
class CORELIB_EXPORT HLunarCalendarHelper
{
public:
    HLunarCalendarHelper();

    // The lunar date of a day from 1900-01-31 (the first day of lunar 1900) to
    // the last day of lunar 2100: the year in heavenly stems and earthly branches
    // ("甲辰"), its zodiac animal ("龙"), the month ("正月", a leap month with
    // "闰" in front), the day ("初一"), the lunar festival of the day or "", the
    // whole date ("甲辰年正月初一") and the month and day the clocks show
    // ("正月初一"). False, with every text empty, for a day outside the table.
    bool GetLunarDay(const QDate &date, QString &yearName, QString &zodiac, QString &monthName, QString &dayName,
                     QString &festival, QString &fullDate, QString &monthDay) const;

    // The name of weekday 1 (Monday) to 7 (Sunday), as the text helper gives it.
    static QString GetWeekStringFromInt(int dayOfWeek, bool abbreviated);
};

} // namespace Lumo
