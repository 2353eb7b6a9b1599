#include "HLunarCalendarHelper.h"

#include <QDate>

#include <gtest/gtest.h>

using Lumo::HLunarCalendarHelper;

namespace {

struct LunarTexts {
    bool found = false;
    QString year, zodiac, month, day, festival, full, monthDay;
};

LunarTexts Lunar(const QDate &date)
{
    LunarTexts t;
    t.found = HLunarCalendarHelper().GetLunarDay(date, t.year, t.zodiac, t.month, t.day, t.festival, t.full,
                                                  t.monthDay);
    return t;
}

} // namespace

TEST(HLunarCalendarHelper, MonthAndDayTheClocksShow)
{
    struct Case { QDate date; const char *want; };
    const Case cases[] = {
        {QDate(1900, 1, 31), "正月初一"}, {QDate(2023, 1, 22), "正月初一"}, {QDate(2024, 2, 10), "正月初一"},
        {QDate(2025, 1, 29), "正月初一"}, {QDate(2024, 9, 17), "八月十五"}, {QDate(2023, 3, 22), "闰二月初一"},
        {QDate(2023, 4, 19), "闰二月廿九"}, {QDate(2024, 2, 9), "腊月三十"}, {QDate(2024, 2, 29), "正月二十"},
        {QDate(2100, 12, 31), "腊月初一"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.date.toString(Qt::ISODate).toStdString());
        const LunarTexts t = Lunar(c.date);
        EXPECT_TRUE(t.found);
        EXPECT_EQ(t.monthDay, QString::fromUtf8(c.want));
    }
}

TEST(HLunarCalendarHelper, YearZodiacAndFestival)
{
    const LunarTexts newYear = Lunar(QDate(2024, 2, 10));
    EXPECT_EQ(newYear.year, QString::fromUtf8("甲辰"));
    EXPECT_EQ(newYear.zodiac, QString::fromUtf8("龙"));
    EXPECT_EQ(newYear.month, QString::fromUtf8("正月"));
    EXPECT_EQ(newYear.day, QString::fromUtf8("初一"));
    EXPECT_EQ(newYear.festival, QString::fromUtf8("春节"));
    EXPECT_EQ(newYear.full, QString::fromUtf8("甲辰年正月初一"));
    EXPECT_EQ(Lunar(QDate(2024, 2, 9)).festival, QString::fromUtf8("除夕"));
    EXPECT_EQ(Lunar(QDate(1900, 1, 31)).year, QString::fromUtf8("庚子"));
    EXPECT_TRUE(Lunar(QDate(2024, 2, 11)).festival.isEmpty());
}

TEST(HLunarCalendarHelper, DaysOutsideTheTableGiveNothing)
{
    for (const QDate &date : {QDate(1900, 1, 30), QDate(2101, 2, 1), QDate(1, 1, 1), QDate(9999, 12, 31), QDate()}) {
        SCOPED_TRACE(date.toString(Qt::ISODate).toStdString());
        const LunarTexts t = Lunar(date);
        EXPECT_FALSE(t.found);
        EXPECT_TRUE(t.monthDay.isEmpty());
        EXPECT_TRUE(t.full.isEmpty());
    }
}

TEST(HLunarCalendarHelper, WeekdaysAsTheTextHelperGivesThem)
{
    EXPECT_EQ(HLunarCalendarHelper::GetWeekStringFromInt(1, false), "Monday");
    EXPECT_EQ(HLunarCalendarHelper::GetWeekStringFromInt(7, true), "Sun");
    EXPECT_TRUE(HLunarCalendarHelper::GetWeekStringFromInt(9, false).isEmpty());
}
