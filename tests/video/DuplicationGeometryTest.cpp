/*
 * Checks how the dirty and move rectangles of a duplicated desktop image are mapped onto a target
 * for outputs that are rotated or sit beside another. The tests build a geometry from rotation,
 * desktop rectangle, offset and sizes, then ask it for destination rectangles, for vertices with
 * texture coordinates, or for both ends of a move. Expected values are written out as numbers, so
 * they do not lean on the formulas under test.
 */
#include "DuplicationGeometry.h"

#include <gtest/gtest.h>

namespace {

const RECT kFullHd = {0, 0, 1920, 1080};

DuplicationGeometry Geometry(DXGI_MODE_ROTATION rotation, const RECT &desktop = kFullHd, POINT offset = {0, 0})
{
    const LONG w = desktop.right - desktop.left;
    const LONG h = desktop.bottom - desktop.top;
    const bool portrait = rotation == DXGI_MODE_ROTATION_ROTATE90 || rotation == DXGI_MODE_ROTATION_ROTATE270;
    // The duplicated image is unrotated, so a portrait output swaps its sides: a desktop of 1080
    // by 1920 has an image of 1920 by 1080.
    const SIZE image = portrait ? SIZE{h, w} : SIZE{w, h};
    return DuplicationGeometry(rotation, desktop, offset, SIZE{w, h}, image);
}

void ExpectRect(const RECT &got, const RECT &want)
{
    EXPECT_EQ(got.left, want.left);
    EXPECT_EQ(got.top, want.top);
    EXPECT_EQ(got.right, want.right);
    EXPECT_EQ(got.bottom, want.bottom);
}

} // namespace

TEST(DuplicationGeometryTest, DirtyRectanglesLandByTheOutputsRotation)
{
    struct Case {
        const char *name;
        DXGI_MODE_ROTATION rotation;
        RECT desktop;
        RECT dirty;
        RECT want;
    };
    // A half turn measures from the far edges: left is 1920 - 300 = 1620 and top 1080 - 150 = 930.
    // At 90 degrees x comes from the image's bottom, 1080 - 150 = 930, and y from its left, 100;
    // at 270 degrees x is the top, 50, and y is 1920 - 300 = 1620.
    const Case cases[] = {
        {"identity keeps it", DXGI_MODE_ROTATION_IDENTITY, kFullHd, {100, 50, 300, 150}, {100, 50, 300, 150}},
        {"unspecified is identity", DXGI_MODE_ROTATION_UNSPECIFIED, kFullHd, {100, 50, 300, 150},
         {100, 50, 300, 150}},
        {"upside down", DXGI_MODE_ROTATION_ROTATE180, kFullHd, {100, 50, 300, 150}, {1620, 930, 1820, 1030}},
        {"portrait 90", DXGI_MODE_ROTATION_ROTATE90, {0, 0, 1080, 1920}, {100, 50, 300, 150}, {930, 100, 1030, 300}},
        {"portrait 270", DXGI_MODE_ROTATION_ROTATE270, {0, 0, 1080, 1920}, {100, 50, 300, 150},
         {50, 1620, 150, 1820}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectRect(Geometry(c.rotation, c.desktop).DirtyDestination(c.dirty), c.want);
    }
}

TEST(DuplicationGeometryTest, AFullOutputRectangleSpansTheWholeTarget)
{
    // Six vertices make two triangles without an index buffer. Position y points up while texture
    // v points down, so the top edge has y 1 and v 0.
    CaptureVertex v[6];
    Geometry(DXGI_MODE_ROTATION_IDENTITY).DirtyVertices(kFullHd, v);
    // (left,bottom), (left,top), (right,bottom) twice, (left,top), (right,top)
    const float want[6][4] = {{-1, -1, 0, 1}, {-1, 1, 0, 0}, {1, -1, 1, 1}, {1, -1, 1, 1}, {-1, 1, 0, 0}, {1, 1, 1, 0}};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(v[i].position[0], want[i][0]);
        EXPECT_FLOAT_EQ(v[i].position[1], want[i][1]);
        EXPECT_FLOAT_EQ(v[i].position[2], 0.0f);
        EXPECT_FLOAT_EQ(v[i].texcoord[0], want[i][2]);
        EXPECT_FLOAT_EQ(v[i].texcoord[1], want[i][3]);
    }
}

TEST(DuplicationGeometryTest, AnOutputBesideTheOffsetIsShiftedIntoTheTarget)
{
    // The second output's own capture: offset and desktop corner are the same.
    CaptureVertex v[6];
    // The target's own corner is the offset, so 1920 - 1920 = 0 lands at x -1. The right edge, 960
    // of 1920, and the bottom edge, 540 of 1080, both fall on the middle, 0.
    Geometry(DXGI_MODE_ROTATION_IDENTITY, {1920, 0, 3840, 1080}, {1920, 0}).DirtyVertices({0, 0, 960, 540}, v);
    EXPECT_FLOAT_EQ(v[1].position[0], -1.0f);
    EXPECT_FLOAT_EQ(v[1].position[1], 1.0f);
    EXPECT_FLOAT_EQ(v[5].position[0], 0.0f);
    EXPECT_FLOAT_EQ(v[0].position[1], 0.0f);
}

TEST(DuplicationGeometryTest, UpsideDownTextureCoordinatesTurnWithTheRectangle)
{
    CaptureVertex v[6];
    Geometry(DXGI_MODE_ROTATION_ROTATE180).DirtyVertices({0, 0, 960, 540}, v);
    // The destination's (left,bottom) samples the source's (right,top).
    EXPECT_FLOAT_EQ(v[0].texcoord[0], 0.5f);
    EXPECT_FLOAT_EQ(v[0].texcoord[1], 0.0f);
    EXPECT_FLOAT_EQ(v[5].texcoord[0], 0.0f);
    EXPECT_FLOAT_EQ(v[5].texcoord[1], 0.5f);
}

TEST(DuplicationGeometryTest, MoveRectanglesCopyBetweenRotatedCorners)
{
    struct Case {
        const char *name;
        DXGI_MODE_ROTATION rotation;
        RECT source;
        RECT destination;
    };
    // A move gives a source point and a destination rectangle, so the source takes its size from
    // the destination: 100 by 100 from (10,10) ends at (110,110). Turned upside down, its left
    // becomes 1920 - 110 = 1810 and its top 1080 - 110 = 970.
    const DXGI_OUTDUPL_MOVE_RECT move = {{10, 10}, {50, 60, 150, 160}};
    const Case cases[] = {
        {"identity", DXGI_MODE_ROTATION_IDENTITY, {10, 10, 110, 110}, {50, 60, 150, 160}},
        {"upside down", DXGI_MODE_ROTATION_ROTATE180, {1810, 970, 1910, 1070}, {1770, 920, 1870, 1020}},
        {"portrait 90", DXGI_MODE_ROTATION_ROTATE90, {970, 10, 1070, 110}, {920, 50, 1020, 150}},
        {"portrait 270", DXGI_MODE_ROTATION_ROTATE270, {10, 1810, 110, 1910}, {60, 1770, 160, 1870}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Moves are in the image's own (unrotated) coordinates: W 1920, H 1080.
        const DuplicationGeometry geometry(c.rotation, kFullHd, {0, 0}, {1920, 1080}, {1920, 1080});
        const DuplicationGeometry::MoveCopy copy = geometry.Move(move);
        ExpectRect(copy.source, c.source);
        ExpectRect(copy.destination, c.destination);
    }
}
