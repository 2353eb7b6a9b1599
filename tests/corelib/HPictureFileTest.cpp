// Pictures read upright: the orientation a phone or camera writes into the
// file is applied to the size, to scaled reads and to parts.
#include "OrientedJpeg.h"
#include "TestEnvironment.h"

#include "HPictureFile.h"

#include <QImage>

#include <gtest/gtest.h>

using Lumo::HPictureFile;

namespace {

struct Case {
    int orientation;
    bool turned; // the sides are exchanged
    int shown[4]; // the stored quarter seen at each shown corner, clockwise from the top left
};

// The eight orientations of the tag; 0 is a file without one.
const Case cases[] = {
    {0, false, {0, 1, 2, 3}}, {1, false, {0, 1, 2, 3}}, {2, false, {1, 0, 3, 2}}, {3, false, {2, 3, 0, 1}},
    {4, false, {3, 2, 1, 0}}, {5, true, {0, 3, 2, 1}},  {6, true, {3, 0, 1, 2}},  {7, true, {2, 1, 0, 3}},
    {8, true, {1, 2, 3, 0}},
};

const QSize Stored(90, 60);

QString Written(const Case &c)
{
    const QString path = TestEnvironment::TempRoot() + QString("/oriented-%1.jpg").arg(c.orientation);
    EXPECT_TRUE(OrientedJpeg::Write(path, Stored, c.orientation));
    return path;
}

// The quarter seen near each corner of the picture, clockwise from the top left.
QList<int> CornersOf(const QImage &image)
{
    const int r = image.width() - 1 - image.width() / 8;
    const int b = image.height() - 1 - image.height() / 8;
    const int l = image.width() / 8;
    const int t = image.height() / 8;
    return {OrientedJpeg::CornerOf(image.pixelColor(l, t)), OrientedJpeg::CornerOf(image.pixelColor(r, t)),
            OrientedJpeg::CornerOf(image.pixelColor(r, b)), OrientedJpeg::CornerOf(image.pixelColor(l, b))};
}

QList<int> Expected(const Case &c)
{
    return {c.shown[0], c.shown[1], c.shown[2], c.shown[3]};
}

} // namespace

TEST(HPictureFile, SizeAndPictureAreAsShown)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.orientation);
        const QString path = Written(c);
        const QSize shown = c.turned ? Stored.transposed() : Stored;
        EXPECT_EQ(HPictureFile::ShownSize(path), shown);
        const QImage whole = HPictureFile::Read(path);
        EXPECT_EQ(whole.size(), shown);
        EXPECT_EQ(CornersOf(whole), Expected(c));
        // A third of the shown size, in the shown orientation.
        const QImage small = HPictureFile::Read(path, shown / 3);
        EXPECT_EQ(small.size(), shown / 3);
        EXPECT_EQ(CornersOf(small), Expected(c));
    }
}

TEST(HPictureFile, APartIsThatPartOfTheShownPicture)
{
    for (const Case &c : cases) {
        SCOPED_TRACE(c.orientation);
        const QString path = Written(c);
        const QSize shown = HPictureFile::ShownSize(path);
        const int w = shown.width() / 2;
        const int h = shown.height() / 2;
        const QRect quarters[4] = {{0, 0, w, h}, {w, 0, w, h}, {w, h, w, h}, {0, h, w, h}};
        for (int corner = 0; corner < 4; ++corner) {
            SCOPED_TRACE(corner);
            const QImage part = HPictureFile::ReadPart(path, quarters[corner]);
            ASSERT_EQ(part.size(), quarters[corner].size());
            EXPECT_EQ(OrientedJpeg::CornerOf(part.pixelColor(w / 2, h / 2)), c.shown[corner]);
        }
    }
}

TEST(HPictureFile, AFileThatIsNoPictureHasNoSize)
{
    EXPECT_EQ(HPictureFile::ShownSize(TestEnvironment::TempRoot() + "/none.jpg"), QSize(-1, -1));
    EXPECT_TRUE(HPictureFile::Read(TestEnvironment::TempRoot() + "/none.jpg").isNull());
}
