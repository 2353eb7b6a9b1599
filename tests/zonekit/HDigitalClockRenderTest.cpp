/*
 * Checks the digital clock's picture by building a painter over a clock record and comparing the
 * result with font metrics, with the position of coloured pixels, or with a second painter's
 * picture. The fixture holds the record and a replaceable local time: a test fills in the record,
 * constructs the painter and then asks for a picture. Comparing two pictures pins down text and
 * language without stored images, and moving the time between pictures shows what a long-lived
 * painter must work out again.
 */
#include "AreaUnitFixtures.h"
#include "ChineseCatalogues.h"

#include "generators/HDigitalClockRender.h"
#include "resources/HDigitalClockResourceFile.h"

#include <HFontSubstitution.h>
#include <QFontMetrics>
#include <QImage>

#include <gtest/gtest.h>

#include <thread>

using Lumo::HDigitalClockResourceFile;

namespace {

// Saturday, the first day of the lunar year 甲辰.
const QDateTime lunarNewYear(QDate(2024, 2, 10), QTime(3, 30, 15));

class HDigitalClockRenderTest : public ::testing::Test {
protected:
    void SetUp() override { Lumo::HFontSubstitution::Install(); }

    void ShowOnly(bool title, bool date, bool week, bool time, bool calendar)
    {
        auto &data = clock.data;
        data.titleChecked = title;
        data.dateChecked = date;
        data.weekChecked = week;
        data.timeChecked = time;
        data.calendarChecked = calendar;
    }

    // Measured from the record's font at the time of the call, so the wanted sizes follow the font
    // the machine really provides.
    QFontMetrics Metrics() const { return QFontMetrics(clock.data.font); }

    // Members are constructed in this order and destroyed in reverse, so the fixed time is set
    // before the record exists and outlasts it.
    AreaUnitFixtures::FakeLocalTime localTime{lunarNewYear};
    HDigitalClockResourceFile clock;
};

// The horizontal span of the pixels of one colour within rows [top, bottom).
std::pair<int, int> InkSpan(const QImage &image, QRgb colour, int top, int bottom)
{
    // These start values make the first match set both ends. Without a match the result is {width,
    // -1}, which callers recognise by second < first.
    int left = image.width();
    int right = -1;
    for (int y = top; y < bottom; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    return {left, right};
}

} // namespace

TEST_F(HDigitalClockRenderTest, SingleLineSizeSumsTheBoxesAndGaps)
{
    clock.data.singleMultiLineChecked = true;
    HDigitalClockRender painter(&clock);
    const QFontMetrics metrics = Metrics();
    const QStringList texts = {"LED", "2024/02/10", "Saturday", "03:30:15", QString::fromUtf8("正月初一")};
    // Five boxes have four gaps, and a box adds 10 pixels to its text here, half of what a
    // multi-line box adds. With a space of 10 the picture is 40 + 50 = 90 pixels wider than the
    // texts together.
    int width = 4 * clock.data.space;
    for (const QString &text : texts)
        width += metrics.horizontalAdvance(text) + 20 / 2;
    EXPECT_EQ(painter.GetPixmapSize(), QSize(width, metrics.height()));
    EXPECT_EQ(painter.GetPixmap().size(), QSize(width, metrics.height()));
}

TEST_F(HDigitalClockRenderTest, LinesTakeTheWidestTextAndAreCentred)
{
    ShowOnly(true, true, false, false, false);
    clock.data.titleColor = QColor(255, 0, 0);
    clock.data.dateColor = QColor(0, 0, 255);
    HDigitalClockRender painter(&clock);
    const QFontMetrics metrics = Metrics();
    const int title = metrics.horizontalAdvance("LED");
    const int date = metrics.horizontalAdvance("2024/02/10");
    // Texts of nearly equal width would look centred even if they were aligned left, so the case
    // needs a clear difference.
    ASSERT_GT(date, title + 20) << "the date must be the wider line for this case";
    const QSize want(date + 20, 2 * metrics.height() + clock.data.space);
    EXPECT_EQ(painter.GetPixmapSize(), want);

    const QImage image = painter.GetPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(image.size(), want);
    // Columns run from 0 to width - 1, so a picture 201 wide has its middle at 100. The tolerance
    // of 3 used below allows for side bearings and blended edge pixels, which InkSpan does not
    // count.
    const double middle = (want.width() - 1) / 2.0;
    const auto titleInk = InkSpan(image, qRgb(255, 0, 0), 0, metrics.height());
    const auto dateInk = InkSpan(image, qRgb(0, 0, 255), metrics.height() + clock.data.space, want.height());
    ASSERT_GE(titleInk.second, titleInk.first);
    ASSERT_GE(dateInk.second, dateInk.first);
    EXPECT_NEAR((titleInk.first + titleInk.second) / 2.0, middle, 3);
    EXPECT_NEAR((dateInk.first + dateInk.second) / 2.0, middle, 3);
}

TEST_F(HDigitalClockRenderTest, NarrowerLaterLinesKeepTheFirstWidth)
{
    ShowOnly(true, true, false, false, false);
    clock.data.tilteText = "A much longer title than the date";
    HDigitalClockRender painter(&clock);
    const QFontMetrics metrics = Metrics();
    EXPECT_EQ(painter.GetPixmapSize().width(), metrics.horizontalAdvance(clock.data.tilteText) + 20);
}

TEST_F(HDigitalClockRenderTest, NothingShownGivesANullPicture)
{
    ShowOnly(false, false, false, false, false);
    HDigitalClockRender painter(&clock);
    EXPECT_TRUE(painter.GetPixmap().isNull());
}

TEST_F(HDigitalClockRenderTest, BackgroundFillsOrStaysTransparent)
{
    struct Case { const char *name; QColor background; int cornerAlpha; };
    const Case cases[] = {{"none", QColor(), 0}, {"opaque", QColor(10, 20, 30), 255}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        clock.data.BgColor = c.background;
        HDigitalClockRender painter(&clock);
        const QImage image = painter.GetPixmap().toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(image.isNull());
        for (const QPoint &corner : {QPoint(0, 0), QPoint(image.width() - 1, image.height() - 1)})
            EXPECT_EQ(qAlpha(image.pixel(corner)), c.cornerAlpha);
    }
}

TEST_F(HDigitalClockRenderTest, OutOfRangeDateFormatIsCorrectedInTheRecord)
{
    clock.data.dateFormatIndex = 9;
    ShowOnly(false, true, false, false, false);
    HDigitalClockRender painter(&clock);
    // No picture has been asked for yet, so the constructor itself replaced 9 by 0, writing
    // through the pointer into the caller's record.
    EXPECT_EQ(clock.data.dateFormatIndex, 0);
    EXPECT_EQ(painter.GetPixmapSize().width(), Metrics().horizontalAdvance("2024/02/10") + 20);
}

TEST_F(HDigitalClockRenderTest, APainterThatMissesMidnightStillShowsTheNewDate)
{
    ShowOnly(false, true, true, false, true);
    localTime.Set(QDateTime(QDate(2024, 2, 9), QTime(23, 59, 59)));
    HDigitalClockRender beforeMidnight(&clock);
    // This picture gives the painter the chance to keep the old day's texts. The next one must
    // drop them although the painter saw 23:59:59 and then 00:00:01, but not midnight itself.
    beforeMidnight.GetPixmap();
    const QDateTime afterMidnight(QDate(2024, 2, 10), QTime(0, 0, 1));
    localTime.Set(afterMidnight);
    const QImage shown = beforeMidnight.GetPixmap().toImage();

    HDigitalClockRender fresh(&clock);
    EXPECT_EQ(shown, fresh.GetPixmap().toImage());
}

// The weekday and the date with its words are translated: a painter made in
// one language paints the next picture after a switch in the other, as a new
// one does, between two refresh moments.
TEST_F(HDigitalClockRenderTest, APictureAfterALanguageSwitchIsInTheNewLanguage)
{
    ShowOnly(false, true, true, false, false);
    clock.data.dateFormatIndex = 4;
    clock.data.weekFormatIndex = 0;
    HDigitalClockRender painter(&clock);
    const QImage english = painter.GetPixmap().toImage();
    {
        // The translation lasts as long as this object, so the closing brace is the switch back to
        // English that the last check relies on.
        const ChineseCatalogues chinese;
        ASSERT_TRUE(chinese.loaded);
        // One second later the date and weekday are still the same, so a different picture can
        // come from the language alone.
        localTime.Set(lunarNewYear.addSecs(1));
        const QImage shown = painter.GetPixmap().toImage();
        EXPECT_NE(shown, english);
        EXPECT_EQ(shown, HDigitalClockRender(&clock).GetPixmap().toImage());
    }
    localTime.Set(lunarNewYear.addSecs(2));
    EXPECT_EQ(painter.GetPixmap().toImage(), english) << "and back";
}

TEST_F(HDigitalClockRenderTest, PaintsOnAWorkerThread)
{
    QImage image;
    std::thread worker([&] {
        HDigitalClockRender painter(&clock);
        image = painter.GetPixmap().toImage();
    });
    worker.join();
    EXPECT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), HDigitalClockRender(&clock).GetPixmapSize());
}

TEST_F(HDigitalClockRenderTest, TwelveHourTimeShowsHoursOneToTwelveInEveryStyle)
{
    ShowOnly(false, false, false, true, false);
    struct Case { const char *name; int index; QString format; bool use12hour; QTime time; QString shown; };
    // Index -1 selects the record's own timeFormat. In 12-hour mode hour 13 becomes 1 and hour 0
    // becomes 12, padded to two digits for HH but not for H, and AM or PM follows without a space.
    const Case cases[] = {
        {"custom, two-letter hours, afternoon", -1, "HH.mm.ss", true, QTime(13, 5, 7), "01.05.07PM"},
        {"custom, one-letter hours", -1, "H:mm", true, QTime(13, 5, 7), "1:05PM"},
        {"custom, after midnight", -1, "HH.mm.ss", true, QTime(0, 16, 19), "12.16.19AM"},
        {"custom, a quoted H stays a letter", -1, "'H' HH", true, QTime(13, 5, 7), "H 01PM"},
        {"built-in style", 0, "", true, QTime(13, 5, 7), "01:05:07PM"},
        {"24-hour custom style", -1, "HH.mm.ss", false, QTime(13, 5, 7), "13.05.07"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        localTime.Set(QDateTime(lunarNewYear.date(), c.time));
        clock.data.timeFormatIndex = c.index;
        clock.data.timeFormat = c.format;
        clock.data.use12hour = c.use12hour;
        const QImage painted = HDigitalClockRender(&clock).GetPixmap().toImage();
        // The wanted text as a literal format paints what the clock must show.
        HDigitalClockResourceFile wanted = clock;
        // The quotes keep letters such as the P in PM from being read as format codes, and 12-hour
        // mode is off so that no second suffix is added.
        wanted.data.timeFormatIndex = -1;
        wanted.data.timeFormat = "'" + c.shown + "'";
        wanted.data.use12hour = false;
        EXPECT_EQ(painted, HDigitalClockRender(&wanted).GetPixmap().toImage());
    }
}
