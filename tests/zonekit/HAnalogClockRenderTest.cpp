/*
 * Paints analog clock faces from a resource record at a fixed local time and checks single pixels,
 * whole pictures and the values painting leaves in the record. Each call of Paint builds a new
 * renderer over the same record, so a test changes the record, paints, and compares with an
 * earlier picture or a known colour. Painting is not read-only: it writes the font and the dial
 * diameter back, and later paints start from those values.
 */
#include "AreaUnitFixtures.h"

#include "generators/HAnalogClockRender.h"
#include "resources/HAnalogClockResourceFile.h"

#include <HFontSubstitution.h>
#include <QImage>
#include <QtMath>

#include <gtest/gtest.h>

#include <thread>

using Lumo::HAnalogClockResourceFile;

namespace {

class HAnalogClockRenderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lumo::HFontSubstitution::Install();
        // Pure red, green and blue let a single pixel tell which hand covers it.
        clock.data.hourHandColor = QColor(255, 0, 0);
        clock.data.minuteHandColor = QColor(0, 255, 0);
        clock.data.secondHandColor = QColor(0, 0, 255);
    }

    QImage Paint()
    {
        HAnalogClockRender painter(&clock);
        // A fixed format makes pictures comparable with == and gives plain, not premultiplied,
        // colours. A null picture stays null through the conversion.
        return painter.GetPixmap(false, -1, -1).toImage().convertToFormat(QImage::Format_ARGB32);
    }

    AreaUnitFixtures::FakeLocalTime localTime{QDateTime(QDate(2024, 9, 17), QTime(3, 30, 0))};
    HAnalogClockResourceFile clock;
};

// The pixel `distance` from the centre along `degrees` clockwise from 12 o'clock.
QRgb AlongFromTwelve(const QImage &image, double degrees, double distance)
{
    const double centre = image.width() / 2.0;
    const double radians = qDegreesToRadians(degrees);
    // Image rows grow downwards, so the cosine is subtracted. For 105 degrees and 60 px around a
    // centre of 350 this gives the pixel (407, 365).
    return image.pixel(int(centre + distance * qSin(radians)), int(centre - distance * qCos(radians)));
}

bool Mostly(QRgb pixel, int red, int green, int blue)
{
    // A difference of 60 already fails, so 196 passes for 255 and 195 does not. The alpha limit
    // rejects faint pixels whose colour happens to fit.
    return qAbs(qRed(pixel) - red) < 60 && qAbs(qGreen(pixel) - green) < 60 && qAbs(qBlue(pixel) - blue) < 60
           && qAlpha(pixel) > 200;
}

} // namespace

TEST_F(HAnalogClockRenderTest, HandsPointAtTheTime)
{
    const QImage face = Paint();
    // The probe points assume a centre at 350, so another size ends the test here. The hour hand
    // stands at 3.5 * 30 = 105 degrees, and each probe distance is shorter than its hand.
    ASSERT_EQ(face.size(), QSize(700, 700));
    // At 03:30 the hour hand is half-way from 3 to 4, the minute hand on 6 and
    // the second hand on 12. The default hand tips lie at 158, 221 and 317 px.
    EXPECT_TRUE(Mostly(AlongFromTwelve(face, 105, 60), 255, 0, 0));
    EXPECT_TRUE(Mostly(AlongFromTwelve(face, 180, 80), 0, 255, 0));
    EXPECT_TRUE(Mostly(AlongFromTwelve(face, 0, 120), 0, 0, 255));
    EXPECT_EQ(qAlpha(AlongFromTwelve(face, 90, 60)), 0) << "no hand lies on 3 o'clock";
    EXPECT_EQ(qAlpha(AlongFromTwelve(face, 150, 80)), 0) << "no hand lies on 5 o'clock";
}

TEST_F(HAnalogClockRenderTest, OpaqueBackgroundFillsTheCorners)
{
    clock.data.bgTransparentChecked = false;
    clock.data.bgColor = QColor(20, 40, 60);
    const QImage face = Paint();
    for (const QPoint &corner : {QPoint(0, 0), QPoint(699, 0), QPoint(0, 699), QPoint(699, 699)})
        EXPECT_EQ(face.pixel(corner), qRgb(20, 40, 60));
    clock.data.bgTransparentChecked = true;
    // bgColor is still set here, so the transparent flag wins over the colour.
    EXPECT_EQ(qAlpha(Paint().pixel(0, 0)), 0);
}

TEST_F(HAnalogClockRenderTest, BlankFixedTextDrawsNothing)
{
    clock.data.fixedTextChecked = false;
    const QImage withoutText = Paint();
    clock.data.fixedTextChecked = true;
    clock.data.fixedText = "   ";
    EXPECT_EQ(Paint(), withoutText);
    // A visible text must change the picture, which proves that the comparison above could have
    // noticed one.
    clock.data.fixedText = "LED";
    EXPECT_NE(Paint(), withoutText);
}

TEST_F(HAnalogClockRenderTest, LowerTextsDrawBelowTheCentreOnly)
{
    // The other texts are switched off so that the calendar is the only difference between the two
    // pictures.
    clock.data.fixedTextChecked = false;
    clock.data.dateChecked = false;
    clock.data.weekChecked = false;
    const QImage bare = Paint();
    clock.data.calendarChecked = true;
    const QImage withCalendar = Paint();
    bool changedAbove = false;
    bool changedBelow = false;
    for (int y = 0; y < bare.height(); ++y) {
        for (int x = 0; x < bare.width(); ++x) {
            // The conditional picks which flag to set. Row 350, the middle of the 700 px face,
            // counts as below.
            if (bare.pixel(x, y) != withCalendar.pixel(x, y))
                (y < 350 ? changedAbove : changedBelow) = true;
        }
    }
    EXPECT_TRUE(changedBelow);
    EXPECT_FALSE(changedAbove);
}

TEST_F(HAnalogClockRenderTest, AutoPixelScalesToTheRenderSize)
{
    clock.data.AutoPixel = true;
    // The scale is renderPixel / setDialDiameter = 175 / 350 = 0.5, so the 20 point setfont
    // becomes a 10 point font and the picture is 175 px wide.
    clock.data.renderPixel = 175;
    clock.data.setDialDiameter = 350;
    clock.data.setfont.setPointSize(20);
    EXPECT_EQ(Paint().size(), QSize(175, 175));
    EXPECT_EQ(clock.data.font.pointSize(), 10);
    EXPECT_EQ(clock.data.dialDiameter, 175);
}

TEST_F(HAnalogClockRenderTest, AutoPixelWithoutAReferenceDiameterKeepsTheSize)
{
    clock.data.AutoPixel = true;
    // A zero reference would make the ratio a division by zero, so the scaling is skipped and the
    // diameter of 700 stays.
    clock.data.setDialDiameter = 0;
    EXPECT_EQ(Paint().size(), QSize(700, 700));
    EXPECT_EQ(clock.data.font.pointSize(), 10);
}

TEST_F(HAnalogClockRenderTest, NoDiameterGivesANullPicture)
{
    clock.data.dialDiameter = 0;
    EXPECT_TRUE(Paint().isNull());
}

TEST_F(HAnalogClockRenderTest, TextStyleIsWrittenIntoTheRecord)
{
    clock.data.boldChecked = true;
    clock.data.italicCecked = true;
    Paint();
    // 75 is QFont::Bold on the 0 to 99 weight scale of Qt 5.
    EXPECT_EQ(clock.data.font.weight(), 75);
    EXPECT_TRUE(clock.data.font.italic());
    EXPECT_FALSE(clock.data.font.underline());
}

TEST_F(HAnalogClockRenderTest, PaintsOnAWorkerThread)
{
    QImage face;
    std::thread worker([&] { face = Paint(); });
    // Both paints write to the same record, so the worker must end before the second one starts.
    // The local time is fixed, so the two faces can match exactly.
    worker.join();
    EXPECT_EQ(face, Paint());
}
