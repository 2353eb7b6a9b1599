#include "HImageParse.h"

#include <QColor>

#include <gtest/gtest.h>

using Lumo::HImageParse;

namespace {

QImage Filled(const QSize &size, const QColor &colour)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    return image;
}

} // namespace

TEST(HImageParse, LimitIsTheDeviceTextureSide)
{
    EXPECT_EQ(HImageParse::GetQtImageMaxSize(), QSize(16384, 16384));
}

TEST(HImageParse, ScaleFillsTheWholeTarget)
{
    QImage source = Filled(QSize(40, 10), Qt::red);
    source.setPixelColor(39, 9, Qt::blue);
    QImage target = Filled(QSize(8, 8), Qt::transparent);
    QImage &result = HImageParse::ImageScale(target, source);
    EXPECT_EQ(&result, &target);
    EXPECT_EQ(target.size(), QSize(8, 8));
    EXPECT_EQ(target.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(target.pixelColor(0, 7).alpha(), 255) << "stretched over the whole height";
}

TEST(HImageParse, RangeDrawPlacesThePartAtThePoint)
{
    QImage source = Filled(QSize(4, 4), Qt::green);
    source.setPixelColor(3, 3, QColor(255, 0, 0, 0));
    QImage target = Filled(QSize(10, 10), Qt::blue);
    HImageParse::ImageRangeDraw(target, source, QPoint(5, 6), QRect(2, 2, 2, 2), false);
    EXPECT_EQ(target.pixelColor(4, 6), QColor(Qt::blue));
    EXPECT_EQ(target.pixelColor(5, 6), QColor(Qt::green));
    EXPECT_EQ(target.pixelColor(6, 7), QColor(Qt::blue)) << "a transparent pixel blends over";
    EXPECT_EQ(target.pixelColor(7, 8), QColor(Qt::blue)) << "only the part is drawn";
    HImageParse::ImageRangeDraw(target, source, QPoint(5, 6), QRect(2, 2, 2, 2), true);
    EXPECT_EQ(target.pixelColor(6, 7).alpha(), 0) << "replace writes the pixel as it is";
}
