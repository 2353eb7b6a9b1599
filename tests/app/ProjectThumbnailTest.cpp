/*
 * Checks the collage drawn from a project's pictures at three steps: the cell rectangles for each
 * picture count, the pixels rendered into those cells, and the choice of thumbnails from resource
 * files. The layout test gives the rectangles as a table, and the render tests repeat some of them
 * as literals and sample colours at their corners, so a change of layout has to be made in both
 * places.
 */
#include "ProjectThumbnail.h"
#include "RecentProjectFiles.h"

#include <QFile>
#include <QImage>

#include <gtest/gtest.h>

using namespace RecentProjectFiles;

namespace {

const QSize Canvas(740, 420);
// Must equal the renderer's own backdrop exactly, as pixels outside the cells and in an unloaded
// picture's cell are compared with it.
const QColor Background(0x19, 0x1E, 0x27);

QColor Pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// The colour at the four corners just inside the cell.
void ExpectFilled(const QImage &image, const QRect &cell, const QColor &colour)
{
    // QRect's right and bottom are left + width - 1 and top + height - 1, so a cell 185,105 of
    // 370x210 is sampled at x 185 and 554, y 105 and 314.
    for (const QPoint &corner : {cell.topLeft(), cell.topRight(), cell.bottomLeft(), cell.bottomRight()})
        EXPECT_EQ(Pixel(image, corner.x(), corner.y()), colour)
            << "at " << corner.x() << "," << corner.y() << " of a cell at " << cell.x() << "," << cell.y();
}

} // namespace

// From three pictures on, gaps are 4 pixels and a short top row is centred: with five, two cells
// take 244 + 4 + 244 = 492, so the row starts at (740 - 492) / 2 = 124. No pictures, or more than
// nine, give no cells.
TEST(ProjectThumbnail, CellsFollowTheLayoutForEachCount)
{
    const int w3 = 244; // (740 - 2 * 4) / 3
    struct Case { int count; QList<QRect> cells; };
    const Case cases[] = {
        {0, {}},
        {1, {{185, 105, 370, 210}}},
        {2, {{0, 105, 368, 210}, {370, 105, 368, 210}}},
        {3, {{186, 0, 368, 208}, {0, 212, 368, 208}, {372, 212, 368, 208}}},
        {4, {{0, 0, 368, 208}, {372, 0, 368, 208}, {0, 212, 368, 208}, {372, 212, 368, 208}}},
        {5, {{124, 0, w3, 208}, {372, 0, w3, 208}, {0, 212, w3, 208}, {248, 212, w3, 208}, {496, 212, w3, 208}}},
        {6, {{0, 0, w3, 208}, {248, 0, w3, 208}, {496, 0, w3, 208},
             {0, 212, w3, 208}, {248, 212, w3, 208}, {496, 212, w3, 208}}},
        {7, {{248, 0, w3, 137}, {0, 141, w3, 137}, {248, 141, w3, 137}, {496, 141, w3, 137},
             {0, 282, w3, 137}, {248, 282, w3, 137}, {496, 282, w3, 137}}},
        {8, {{124, 0, w3, 137}, {372, 0, w3, 137}, {0, 141, w3, 137}, {248, 141, w3, 137}, {496, 141, w3, 137},
             {0, 282, w3, 137}, {248, 282, w3, 137}, {496, 282, w3, 137}}},
        {9, {{0, 0, w3, 137}, {248, 0, w3, 137}, {496, 0, w3, 137}, {0, 141, w3, 137}, {248, 141, w3, 137},
             {496, 141, w3, 137}, {0, 282, w3, 137}, {248, 282, w3, 137}, {496, 282, w3, 137}}},
        {10, {}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(ProjectThumbnail::Cells(c.count, Canvas), c.cells) << c.count << " pictures";
        for (const QRect &cell : c.cells)
            EXPECT_TRUE(QRect(QPoint(0, 0), Canvas).contains(cell)) << c.count << " pictures";
    }
}

TEST(ProjectThumbnail, OnePictureFillsTheMiddle)
{
    const QImage collage = ProjectThumbnail::Render({WritePicture("one/red.png", Qt::red)}, Canvas).toImage();
    // Fatal, since the pixel reads below need an image of the full canvas size.
    ASSERT_EQ(collage.size(), Canvas);
    ExpectFilled(collage, QRect(185, 105, 370, 210), Qt::red);
    // Each point lies one pixel beyond one edge: left, top, right, bottom.
    for (const QPoint &outside : {QPoint(184, 105), QPoint(185, 104), QPoint(555, 314), QPoint(554, 315)})
        EXPECT_EQ(Pixel(collage, outside.x(), outside.y()), Background) << outside.x() << "," << outside.y();
}

TEST(ProjectThumbnail, FivePicturesTwoOverThree)
{
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue, Qt::yellow, Qt::magenta};
    QStringList pictures;
    // The name is like "#ff0000"; the "#" is dropped for the file name.
    for (const QColor &colour : colours)
        pictures << WritePicture("five/" + colour.name().mid(1) + ".png", colour);
    const QImage collage = ProjectThumbnail::Render(pictures, Canvas).toImage();
    const QPoint origins[] = {{124, 0}, {372, 0}, {0, 212}, {248, 212}, {496, 212}};
    for (int index = 0; index < 5; ++index)
        ExpectFilled(collage, QRect(origins[index], QSize(244, 208)), colours[index]);
    EXPECT_EQ(Pixel(collage, 2, 2), Background);
    // The top cells cover x 124 to 367 and 372 to 615, which leaves 368 to 371 bare.
    EXPECT_EQ(Pixel(collage, 370, 100), Background) << "the gap between the top two";
    EXPECT_EQ(Pixel(collage, 100, 210), Background) << "the gap between the rows";
}

// The broken picture still counts for the layout: the green one stays in the right-hand cell of
// two instead of moving to the middle.
TEST(ProjectThumbnail, APictureThatDoesNotLoadLeavesItsCellEmpty)
{
    const QString broken = TempPath("broken/not-a-picture.png");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture here");
    file.close();
    const QImage collage =
        ProjectThumbnail::Render({broken, WritePicture("broken/green.png", Qt::green)}, Canvas).toImage();
    ExpectFilled(collage, QRect(0, 105, 368, 210), Background);
    ExpectFilled(collage, QRect(370, 105, 368, 210), Qt::green);
}

// The text resource and the missing file both come early in the list, so counting either towards
// the nine would cut the result short of thumbnail 8.
TEST(ProjectThumbnail, PicturesAreTheFirstNineImageAndVideoThumbnails)
{
    QList<QString> resources;
    QStringList expected;
    for (int index = 0; index < 12; ++index) {
        if (index == 1)
            resources << WriteResource("lib/text.lmpr", "Text", "/t/text.png");
        if (index == 4)
            resources << TempPath("lib/missing.lmpr");
        const QString kind = index % 3 == 2 ? "video" : "image";
        const QString thumbnail = QString("/t/%1.png").arg(index);
        resources << WriteResource(QString("lib/%1.lmpr").arg(index), kind, thumbnail);
        if (expected.size() < 9)
            expected << thumbnail;
    }
    EXPECT_EQ(ProjectThumbnail::Pictures(resources), expected);
    EXPECT_TRUE(ProjectThumbnail::Pictures({}).isEmpty());
}
