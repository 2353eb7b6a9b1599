/*
 * Checks the exact text that HStringHelper's static functions return for ids, clock times, elided
 * labels, durations, sizes, weekdays, colours and dates. Where a function has many cases, a local
 * table pairs inputs with expected text, and SCOPED_TRACE names the failing row. The tests share
 * no state and may run in any order. The elision test measures fonts, which in Qt needs a running
 * GUI application object.
 */
#include "HStringHelper.h"

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QRegularExpression>

#include <gtest/gtest.h>

using Lumo::HStringHelper;

TEST(HStringHelper, UuidHasNoBracesAndIsNew)
{
    // Anchored at both ends, so braces, upper-case digits or surrounding text would fail the
    // match.
    const QRegularExpression form("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}$");
    const QString first = HStringHelper::CreateUUidString();
    EXPECT_TRUE(form.match(first).hasMatch()) << first.toStdString();
    EXPECT_NE(first, HStringHelper::CreateUUidString());
}

TEST(HStringHelper, TimeTexts)
{
    struct Case { const char *name; QString text; const char *pattern; };
    // The clock is read while the table is built, so only the shape can be checked. Both patterns
    // hold 14 digits; the first has no separators.
    const Case cases[] = {
        {"name-safe", HStringHelper::GetCurrentTimeStr(), "^\\d{14}$"},
        {"display", HStringHelper::GetCurrentTimeStr2(), "^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(QRegularExpression(c.pattern).match(c.text).hasMatch()) << c.text.toStdString();
    }
}

TEST(HStringHelper, ElidedTextFitsTheWidth)
{
    const QFont font;
    // 200 letters exceed 100 pixels once a letter is wider than half a pixel, so elision is forced
    // whatever the default font is.
    const QString longText(200, 'W');
    const QString elided = HStringHelper::GetElidedText(longText, font, 100);
    EXPECT_LT(elided.size(), longText.size());
    EXPECT_LE(QFontMetrics(font).horizontalAdvance(elided), 100);
    EXPECT_EQ(HStringHelper::GetElidedText("Hi", font, 500), "Hi");
}

TEST(HStringHelper, DurationTexts)
{
    struct Case { qint64 ms; bool compact; const char *want; };
    // Milliseconds are cut, not rounded: 59999 gives 00:59. 4503000 ms is 4503 s, that is 3600 +
    // 15 * 60 + 3, so 1:15:03 when compact and 01:15:03 otherwise. Compact also drops the hours
    // below one hour. Negative input counts as zero, and hours run past 24 without wrapping.
    const Case cases[] = {
        {0, true, "00:00"},           {59999, true, "00:59"},       {3599999, true, "59:59"},
        {3600000, true, "1:00:00"},   {4503000, true, "1:15:03"},   {6527000, true, "1:48:47"},
        {7200000, true, "2:00:00"},   {360000000, true, "100:00:00"}, {4503000, false, "01:15:03"},
        {-5, false, "00:00:00"},      {360000000, false, "100:00:00"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.ms);
        EXPECT_EQ(HStringHelper::MillisecondToStringShort(c.ms, c.compact), c.want);
    }
}

TEST(HStringHelper, MillisecondsToTimeOfDay)
{
    EXPECT_EQ(HStringHelper::MillisecondToQTime(1000), QTime(0, 0, 1));
    EXPECT_EQ(HStringHelper::MillisecondToQTime(60000), QTime(0, 1, 0));
    // 3723999 ms is 3600 + 120 + 3 seconds and 999 ms; the remainder must be dropped, or the times
    // would differ.
    EXPECT_EQ(HStringHelper::MillisecondToQTime(3723999), QTime(1, 2, 3));
    EXPECT_EQ(HStringHelper::MillisecondToQTime(-1), QTime(0, 0, 0));
}

TEST(HStringHelper, SizeTexts)
{
    struct Case { qint64 bytes; const char *want; };
    // Units step by 1024, so 1536 bytes are 1.50 KB. Plain bytes carry no decimals. TB is the
    // largest unit: 2 << 50 bytes stay 2048.00 TB.
    const Case cases[] = {{0, "0 B"}, {1023, "1023 B"}, {1536, "1.50 KB"}, {5LL << 20, "5.00 MB"},
                          {3LL << 30, "3.00 GB"}, {2LL << 50, "2048.00 TB"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bytes);
        EXPECT_EQ(HStringHelper::ByteToSizeStr(c.bytes), c.want);
    }
}

TEST(HStringHelper, WeekdayNames)
{
    EXPECT_EQ(HStringHelper::GetWeekStringFromInt(1, false), "Monday");
    EXPECT_EQ(HStringHelper::GetWeekStringFromInt(7, true), "Sun");
    // Days run from 1 for Monday to 7 for Sunday; the neighbours on both sides give an empty
    // string.
    EXPECT_TRUE(HStringHelper::GetWeekStringFromInt(0, false).isEmpty());
    EXPECT_TRUE(HStringHelper::GetWeekStringFromInt(8, true).isEmpty());
}

TEST(HStringHelper, ColourStyleSheets)
{
    struct Case { const char *property; QColor colour; const char *want; };
    const Case cases[] = {
        {"color", QColor(255, 0, 0), "color:rgba(255, 0, 0, 255);"},
        {"background-color", QColor(1, 2, 3, 128), "background-color:rgba(1, 2, 3, 128);"},
        {"background", QColor(), "background:rgba(0, 0, 0, 0);"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(HStringHelper::GetQColorStyleSheet(c.property, c.colour), c.want);
    }
}

TEST(HStringHelper, EnglishDates)
{
    struct Case { int style; int year; int month; int day; const char *want; };
    // Style 0 puts the day first and style 1 the month, both without zero padding. An unknown
    // style or an impossible date, such as 29 February in the non-leap year 2023, gives an empty
    // string.
    const Case cases[] = {
        {0, 2024, 3, 5, "5 March 2024"},     {1, 2024, 3, 5, "March 5, 2024"},
        {0, 2026, 12, 31, "31 December 2026"}, {1, 2000, 1, 1, "January 1, 2000"},
        {2, 2024, 3, 5, ""},                 {0, 2023, 2, 29, ""},
        {1, 2024, 13, 1, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.want);
        EXPECT_EQ(HStringHelper::GetEnglishDateFormateStr(c.style, c.year, c.month, c.day), c.want);
    }
}
