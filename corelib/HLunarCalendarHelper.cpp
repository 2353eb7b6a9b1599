/*
 * Converts a Gregorian date to its Chinese lunar date and spells that out in Chinese.
 * GetLunarDay() hands the date to ToLunar(), which counts the days since the first day of lunar
 * 1900 and takes off whole years, then whole months, by the lengths packed in yearTable; what
 * remains gives the day. MonthName(), DayName() and Festival() then turn the numbers into text.
 * The helpers that read the table do not check the year they are given, so it must lie within the
 * table.
 */
#include "HLunarCalendarHelper.h"

#include "HStringHelper.h"

#include <QDate>

namespace Lumo {

namespace {

const int firstYear = 1900;

// One entry per lunar year from 1900: bits 15 to 4 say whether months 1 to 12
// have 30 days (set) or 29, bits 3 to 0 name the leap month (0: none) and bit 16
// gives the leap month 30 days.
const int yearTable[] = {
    0x04bd8, 0x04ae0, 0x0a570, 0x054d5, 0x0d260, 0x0d950, 0x16554, 0x056a0, 0x09ad0, 0x055d2, // 1900
    0x04ae0, 0x0a5b6, 0x0a4d0, 0x0d250, 0x1d255, 0x0b540, 0x0d6a0, 0x0ada2, 0x095b0, 0x14977, // 1910
    0x04970, 0x0a4b0, 0x0b4b5, 0x06a50, 0x06d40, 0x1ab54, 0x02b60, 0x09570, 0x052f2, 0x04970, // 1920
    0x06566, 0x0d4a0, 0x0ea50, 0x16a95, 0x05ad0, 0x02b60, 0x186e3, 0x092e0, 0x1c8d7, 0x0c950, // 1930
    0x0d4a0, 0x1d8a6, 0x0b550, 0x056a0, 0x1a5b4, 0x025d0, 0x092d0, 0x0d2b2, 0x0a950, 0x0b557, // 1940
    0x06ca0, 0x0b550, 0x15355, 0x04da0, 0x0a5b0, 0x14573, 0x052b0, 0x0a9a8, 0x0e950, 0x06aa0, // 1950
    0x0aea6, 0x0ab50, 0x04b60, 0x0aae4, 0x0a570, 0x05260, 0x0f263, 0x0d950, 0x05b57, 0x056a0, // 1960
    0x096d0, 0x04dd5, 0x04ad0, 0x0a4d0, 0x0d4d4, 0x0d250, 0x0d558, 0x0b540, 0x0b6a0, 0x195a6, // 1970
    0x095b0, 0x049b0, 0x0a974, 0x0a4b0, 0x0b27a, 0x06a50, 0x06d40, 0x0af46, 0x0ab60, 0x09570, // 1980
    0x04af5, 0x04970, 0x064b0, 0x074a3, 0x0ea50, 0x06b58, 0x05ac0, 0x0ab60, 0x096d5, 0x092e0, // 1990
    0x0c960, 0x0d954, 0x0d4a0, 0x0da50, 0x07552, 0x056a0, 0x0abb7, 0x025d0, 0x092d0, 0x0cab5, // 2000
    0x0a950, 0x0b4a0, 0x0baa4, 0x0ad50, 0x055d9, 0x04ba0, 0x0a5b0, 0x15176, 0x052b0, 0x0a930, // 2010
    0x07954, 0x06aa0, 0x0ad50, 0x05b52, 0x04b60, 0x0a6e6, 0x0a4e0, 0x0d260, 0x0ea65, 0x0d530, // 2020
    0x05aa0, 0x076a3, 0x096d0, 0x04afb, 0x04ad0, 0x0a4d0, 0x1d0b6, 0x0d250, 0x0d520, 0x0dd45, // 2030
    0x0b5a0, 0x056d0, 0x055b2, 0x049b0, 0x0a577, 0x0a4b0, 0x0aa50, 0x1b255, 0x06d20, 0x0ada0, // 2040
    0x14b63, 0x09370, 0x049f8, 0x04970, 0x064b0, 0x168a6, 0x0ea50, 0x06b20, 0x1a6c4, 0x0aae0, // 2050
    0x092e0, 0x0d2e3, 0x0c960, 0x0d557, 0x0d4a0, 0x0da50, 0x05d55, 0x056a0, 0x0a6d0, 0x055d4, // 2060
    0x052d0, 0x0a9b8, 0x0a950, 0x0b4a0, 0x0b6a6, 0x0ad50, 0x055a0, 0x0aba4, 0x0a5b0, 0x052b0, // 2070
    0x0b273, 0x06930, 0x07337, 0x06aa0, 0x0ad50, 0x14b55, 0x04b60, 0x0a570, 0x054e4, 0x0d160, // 2080
    0x0e968, 0x0d520, 0x0daa0, 0x16aa6, 0x056d0, 0x04ae0, 0x0a9d4, 0x0a2d0, 0x0d150, 0x0f252, // 2090
    0x0d520,                                                                                   // 2100
};
const int yearCount = int(sizeof(yearTable) / sizeof(yearTable[0]));

const QDate &FirstDay()
{
    static const QDate day(1900, 1, 31);
    return day;
}

// The entry of 1900, 0x04bd8, ends in 8: month 8 is followed by a leap month, which has 29 days
// because bit 16 is clear.
int LeapMonth(int year) { return yearTable[year - firstYear] & 0xf; }
int LeapMonthDays(int year) { return LeapMonth(year) == 0 ? 0 : (yearTable[year - firstYear] & 0x10000 ? 30 : 29); }
// Shifting by the month picks bit 15 for month 1 down to bit 4 for month 12. In 0x04bd8 bit 15 is
// clear and bit 14 set, so month 1 of 1900 has 29 days and month 2 has 30.
int MonthDays(int year, int month) { return yearTable[year - firstYear] & (0x10000 >> month) ? 30 : 29; }

// Lunar 1900 has seven long months, so 12 * 29 + 7 = 355 days, and its leap month of 29 brings it
// to 384.
int YearDays(int year)
{
    int days = LeapMonthDays(year);
    for (int month = 1; month <= 12; ++month)
        days += MonthDays(year, month);
    return days;
}

// A leap month carries the number of the month it follows, so month and day alone are ambiguous
// without the leap flag.
struct LunarDate {
    int year = 0;
    int month = 0;
    int day = 0;
    bool leap = false;
};

bool ToLunar(const QDate &date, LunarDate &lunar)
{
    qint64 offset = FirstDay().daysTo(date);
    // daysTo() gives 0 for an invalid date, which would pass for the first day of the table, so
    // validity is tested as well.
    if (!date.isValid() || offset < 0)
        return false;
    int year = firstYear;
    // The range test comes first so that YearDays() does not read past the table. For 1901-02-19
    // the offset is 384, exactly the length of lunar 1900, so the loop ends at 1901 with offset 0:
    // month 1, day 1.
    for (; year < firstYear + yearCount && offset >= YearDays(year); ++year)
        offset -= YearDays(year);
    if (year == firstYear + yearCount)
        return false;
    lunar.year = year;
    for (int month = 1; month <= 12; ++month) {
        if (offset < MonthDays(year, month)) {
            lunar.month = month;
            lunar.day = int(offset) + 1;
            return true;
        }
        offset -= MonthDays(year, month);
        // The leap month comes after the ordinary month of its number, so it is tried only once
        // that month's days are off. In 1900 months 1 to 8 take 236 days, so offset 236
        // (1900-09-24) is day 1 of leap month 8.
        if (month == LeapMonth(year)) {
            if (offset < LeapMonthDays(year)) {
                lunar.month = month;
                lunar.leap = true;
                lunar.day = int(offset) + 1;
                return true;
            }
            offset -= LeapMonthDays(year);
        }
    }
    return false;
}

// Decodes before indexing, because the index counts characters while each Chinese character takes
// three bytes in UTF-8.
QString Chars(const char *utf8, int index)
{
    return QString::fromUtf8(utf8).mid(index, 1);
}

QString MonthName(const LunarDate &lunar)
{
    // Months 11 and 12 go by their traditional names instead of numbers. The index below needs a
    // month from 1 to 12.
    static const QStringList names = QString::fromUtf8("正,二,三,四,五,六,七,八,九,十,冬,腊").split(',');
    return (lunar.leap ? QString::fromUtf8("闰") : QString()) + names[lunar.month - 1] + QString::fromUtf8("月");
}

QString DayName(int day)
{
    static const char *const tens = "初十廿三";
    static const char *const units = "一二三四五六七八九十";
    // Days 10 and 20 do not fit the general rule at the end, which would give "十十" and "廿十".
    if (day == 10)
        return QString::fromUtf8("初十");
    if (day == 20)
        return QString::fromUtf8("二十");
    if (day == 30)
        return QString::fromUtf8("三十");
    // Day 21 takes index 2 of the tens (廿) and index 0 of the units (一), giving "廿一"; day 5 gives
    // "初五".
    return Chars(tens, day / 10) + Chars(units, (day - 1) % 10);
}

QString Festival(const LunarDate &lunar, const QDate &date)
{
    struct Entry { int month; int day; const char *name; };
    static const Entry entries[] = {{1, 1, "春节"}, {1, 15, "元宵节"}, {5, 5, "端午节"}, {7, 7, "七夕"},
                                    {8, 15, "中秋节"}, {9, 9, "重阳节"}, {12, 8, "腊八节"}};
    // A leap month repeats the number of the month before it, so without this test a festival
    // could come up twice in one year.
    if (lunar.leap)
        return QString();
    for (const Entry &entry : entries) {
        if (entry.month == lunar.month && entry.day == lunar.day)
            return QString::fromUtf8(entry.name);
    }
    // New Year's Eve has no fixed day number, as the last month has 29 or 30 days; it is found as
    // the day before day 1 of month 1.
    LunarDate tomorrow;
    if (ToLunar(date.addDays(1), tomorrow) && tomorrow.month == 1 && tomorrow.day == 1 && !tomorrow.leap)
        return QString::fromUtf8("除夕");
    return QString();
}

} // namespace

HLunarCalendarHelper::HLunarCalendarHelper() = default;

bool HLunarCalendarHelper::GetLunarDay(const QDate &date, QString &yearName, QString &zodiac, QString &monthName,
                                       QString &dayName, QString &festival, QString &fullDate,
                                       QString &monthDay) const
{
    for (QString *text : {&yearName, &zodiac, &monthName, &dayName, &festival, &fullDate, &monthDay})
        text->clear();
    LunarDate lunar;
    if (!ToLunar(date, lunar))
        return false;
    // 1900 is a gengzi (庚子) year: stem 6 and branch 0 of their cycles.
    const int cycle = lunar.year - firstYear;
    // For lunar 2024 the cycle is 124: stem (124 + 6) % 10 = 0 is 甲 and branch 124 % 12 = 4 is 辰,
    // so the year is "甲辰". The zodiac animal shares the branch's index, here 4, 龙.
    yearName = Chars("甲乙丙丁戊己庚辛壬癸", (cycle + 6) % 10) + Chars("子丑寅卯辰巳午未申酉戌亥", cycle % 12);
    zodiac = Chars("鼠牛虎兔龙蛇马羊猴鸡狗猪", cycle % 12);
    monthName = MonthName(lunar);
    dayName = DayName(lunar.day);
    festival = Festival(lunar, date);
    monthDay = monthName + dayName;
    fullDate = yearName + QString::fromUtf8("年") + monthDay;
    return true;
}

QString HLunarCalendarHelper::GetWeekStringFromInt(int dayOfWeek, bool abbreviated)
{
    return HStringHelper::GetWeekStringFromInt(dayOfWeek, abbreviated);
}

} // namespace Lumo
