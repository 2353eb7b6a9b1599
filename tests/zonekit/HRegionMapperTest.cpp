/*
 * Maps a textured quad from a canvas region into an output region and compares the resulting
 * vertices. The quad is clipped to the canvas region, moved and scaled with it, and the texture
 * coordinates follow the cut; a quad that misses the region gives no vertices. Regions are offset
 * by 300 in both directions in canvas coordinates, so a region at (0, 0) starts at (300, 300). The
 * helpers build regions and quads and compare vertices in drawing order.
 */
#include "HRegionMapper.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace DirectX;
using Lumo::CBItemFrame;
using Lumo::HRegionMapper;
using Lumo::HRegionRect;
using Lumo::SimpleVertex;

namespace {

struct Expected {
    float x, y, u, v;
};

HRegionRect Region(float x, float y, int width, int height, float angle = 0.0f)
{
    HRegionRect region;
    region.x = x;
    region.y = y;
    region.width = width;
    region.height = height;
    region.angle = angle;
    return region;
}

// An axis-aligned unit quad in canvas coordinates, corners in drawing order.
void FillUnit(SimpleVertex (&quad)[4], float left, float top, float right, float bottom)
{
    // Corners run from top left through top right and bottom right to bottom left, and each
    // texture coordinate matches its corner. Changing one order without the other would twist the
    // picture.
    quad[0] = SimpleVertex{XMFLOAT3(left, top, 0), XMFLOAT2(0, 0)};
    quad[1] = SimpleVertex{XMFLOAT3(right, top, 0), XMFLOAT2(1, 0)};
    quad[2] = SimpleVertex{XMFLOAT3(right, bottom, 0), XMFLOAT2(1, 1)};
    quad[3] = SimpleVertex{XMFLOAT3(left, bottom, 0), XMFLOAT2(0, 1)};
}

void ExpectVertices(const std::vector<SimpleVertex> &actual, const std::vector<Expected> &expected)
{
    // The sizes must agree before the loop indexes both vectors. A failure here leaves only this
    // helper, so the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "vertex " << i);
        EXPECT_NEAR(actual[i].position.x, expected[i].x, 1e-2f);
        EXPECT_NEAR(actual[i].position.y, expected[i].y, 1e-2f);
        EXPECT_EQ(actual[i].position.z, 0.0f);
        EXPECT_NEAR(actual[i].texCoord.x, expected[i].u, 1e-4f);
        EXPECT_NEAR(actual[i].texCoord.y, expected[i].v, 1e-4f);
    }
}

// Covers 300 to 2220 across and 300 to 1380 down once the offset of 300 is added.
const HRegionRect screen = Region(0, 0, 1920, 1080);
const HRegionMapper::TextureWindow fullWindow;

} // namespace

TEST(HRegionMapperTest, UnitInsideAnUnchangedRegionKeepsItsCorners)
{
    SimpleVertex quad[4];
    FillUnit(quad, 400, 400, 800, 600);
    ExpectVertices(HRegionMapper::MapUnitIntoOutput(screen, screen, quad, CBItemFrame(), fullWindow),
                   {{400, 400, 0, 0}, {800, 400, 1, 0}, {800, 600, 1, 1}, {400, 600, 0, 1}});
}

TEST(HRegionMapperTest, WiderOutputDoublesTheOffsetsFromTheCentre)
{
    SimpleVertex quad[4];
    FillUnit(quad, 400, 400, 800, 600);
    const HRegionRect wide = Region(0, 0, 3840, 1080);
    const std::vector<SimpleVertex> vertices =
        HRegionMapper::MapUnitIntoOutput(screen, wide, quad, CBItemFrame(), fullWindow);
    ASSERT_EQ(vertices.size(), 4u);
    // The output is twice as wide, so distances from the centre double: x = 400 is 860 left of
    // 1260 and lands 1720 left of 2220, at 500. Heights are equal, so y does not change.
    const float canvasCentreX = 300 + 960;
    const float outputCentreX = 300 + 1920;
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(vertices[i].position.x - outputCentreX, 2 * (quad[i].position.x - canvasCentreX), 1e-2f);
        EXPECT_NEAR(vertices[i].position.y, quad[i].position.y, 1e-2f);
    }
}

TEST(HRegionMapperTest, UnitHalfOutsideIsCutAtTheRegionEdge)
{
    SimpleVertex quad[4];
    // The region ends at 300 + 1920 = 2220, so 200 of the quad's 400 units remain and u stops at
    // 0.5.
    FillUnit(quad, 2020, 400, 2420, 600);
    ExpectVertices(HRegionMapper::MapUnitIntoOutput(screen, screen, quad, CBItemFrame(), fullWindow),
                   {{2020, 400, 0, 0}, {2220, 400, 0.5f, 0}, {2220, 600, 0.5f, 1}, {2020, 600, 0, 1}});
}

TEST(HRegionMapperTest, TextureWindowAndMirroring)
{
    SimpleVertex quad[4];
    FillUnit(quad, 400, 400, 800, 600);
    struct Case {
        const char *name;
        int textureMode;
        HRegionMapper::TextureWindow window;
        Expected topLeft, bottomRight;
    };
    // Mode 1 mirrors u, 2 mirrors v and 3 mirrors both. Mirroring takes 1 minus the coordinate
    // after the window is applied: in the last case the top left goes from (0.25, 0) to (0.75, 1).
    // Mirroring inside the window would give v = 0.5 there instead.
    const Case cases[] = {
        {"window", 0, {0.25f, 0.75f, 0, 0.5f}, {400, 400, 0.25f, 0}, {800, 600, 0.75f, 0.5f}},
        {"mirrored u", 1, {0, 1, 0, 1}, {400, 400, 1, 0}, {800, 600, 0, 1}},
        {"mirrored v", 2, {0, 1, 0, 1}, {400, 400, 0, 1}, {800, 600, 1, 0}},
        {"mirrored both", 3, {0, 1, 0, 1}, {400, 400, 1, 1}, {800, 600, 0, 0}},
        {"mirrored after the window", 3, {0.25f, 0.75f, 0, 0.5f}, {400, 400, 0.75f, 1}, {800, 600, 0.25f, 0.5f}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CBItemFrame frame;
        frame.textureMode = c.textureMode;
        const std::vector<SimpleVertex> vertices =
            HRegionMapper::MapUnitIntoOutput(screen, screen, quad, frame, c.window);
        ASSERT_EQ(vertices.size(), 4u);
        ExpectVertices({vertices[0]}, {c.topLeft});
        ExpectVertices({vertices[2]}, {c.bottomRight});
    }
}

TEST(HRegionMapperTest, TurnedCanvasRegionClipsWithItsRoundedCorners)
{
    SimpleVertex quad[4];
    FillUnit(quad, 0, 0, 1000, 1000);
    // Unturned, the region spans 300 to 400 by 300 to 350, centred at (350, 325). A quarter turn
    // swaps the half sizes 50 and 25, giving 325 to 375 by 275 to 375. The quad starts at 0 and is
    // 1000 wide, so x = 325 gives u = 0.325.
    const HRegionRect turned = Region(0, 0, 100, 50, 90);
    ExpectVertices(HRegionMapper::MapUnitIntoOutput(turned, turned, quad, CBItemFrame(), fullWindow),
                   {{325, 275, 0.325f, 0.275f},
                    {375, 275, 0.375f, 0.275f},
                    {375, 375, 0.375f, 0.375f},
                    {325, 375, 0.325f, 0.375f}});
}

TEST(HRegionMapperTest, TurnedOutputRegionTurnsThePicture)
{
    SimpleVertex quad[4];
    FillUnit(quad, 300, 300, 400, 400);
    const HRegionRect canvas = Region(0, 0, 100, 100);
    const HRegionRect output = Region(0, 0, 100, 100, 90);
    // A quarter turn counter-clockwise: top left to bottom left, top right to top left.
    ExpectVertices(HRegionMapper::MapUnitIntoOutput(canvas, output, quad, CBItemFrame(), fullWindow),
                   {{300, 400, 0, 0}, {300, 300, 1, 0}, {400, 300, 1, 1}, {400, 400, 0, 1}});
}

TEST(HRegionMapperTest, NoOverlapGivesNothing)
{
    SimpleVertex quad[4];
    // The quad starts at 2400, past the region's right edge at 2220.
    FillUnit(quad, 2400, 400, 2600, 600);
    EXPECT_TRUE(HRegionMapper::MapUnitIntoOutput(screen, screen, quad, CBItemFrame(), fullWindow).empty());
}

TEST(HRegionMapperTest, CollinearUnitQuadThrows)
{
    SimpleVertex quad[4];
    FillUnit(quad, 400, 400, 800, 600);
    // Flattening all corners to y = 500 leaves no area, so no map to the unit square exists. The
    // error of the projective solver reaches the caller unchanged instead of an empty result.
    for (SimpleVertex &vertex : quad)
        vertex.position.y = 500;
    try {
        HRegionMapper::MapUnitIntoOutput(screen, screen, quad, CBItemFrame(), fullWindow);
        FAIL() << "a degenerate quad has no map";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "无法求解投影矩阵");
    }
}

TEST(HRegionMapperTest, RegionFromPlacedCorners)
{
    // A 100 x 50 region turned by 90 degrees about (150, 125).
    const XMFLOAT4X4 corners(125, 175, 0, 1, 125, 75, 0, 1, 175, 75, 0, 1, 175, 175, 0, 1);
    // Each matrix row holds one corner as x, y, 0, 1. The corners average to (150, 125);
    // subtracting half of 100 by 50 gives the unturned origin (100, 100). Width and height stay
    // those before the turn.
    const HRegionRect region = HRegionRect::FromCorners(corners, 100, 50, 90);
    EXPECT_FLOAT_EQ(region.x, 100);
    EXPECT_FLOAT_EQ(region.y, 100);
    EXPECT_EQ(region.width, 100);
    EXPECT_EQ(region.height, 50);
    EXPECT_FLOAT_EQ(region.angle, 90);
}

TEST(HRegionMapperTest, RoundHalfUp)
{
    struct Case {
        float in, want;
    };
    // Halves go towards positive infinity, so -2.5 gives -2, where std::round would give -3. The
    // last case stands for a corner that float arithmetic left just below a whole number.
    const Case cases[] = {{2.5f, 3}, {2.49f, 2}, {-2.5f, -2}, {-2.51f, -3}, {324.99998f, 325}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.in);
        EXPECT_EQ(HRegionMapper::RoundHalfUp(c.in), c.want);
    }
}
