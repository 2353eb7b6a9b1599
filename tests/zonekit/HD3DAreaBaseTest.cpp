/*
 * Checks the geometry, matrix, timing and image format helpers of HD3DAreaBase with small
 * hand-computed inputs. Nearly all calls go to static functions, so the tests share no state and
 * can run in any order; the helpers at the top only build corners and compare matrices.
 * Coordinates follow the canvas, with y growing downwards, which decides what counts as up,
 * clockwise and a positive angle. Quads list their corners around the outline, starting with the
 * two ends of the top edge. Many tests run a table of named cases, and the trace shows which row
 * failed.
 */
#include "HD3DAreaBase.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

using namespace DirectX;
using Lumo::HD3DAreaBase;
using Lumo::SimpleVertex;

namespace {

// The using-declaration republishes the function as a public member of the struct, so the test can
// call it without creating an area.
struct FormatProbe : HD3DAreaBase {
    using HD3DAreaBase::ToQTFormat;
};

// Each matrix row holds one corner as x, y, 0, w, going top left, top right, bottom right, bottom
// left on the canvas. The w column is free to choose, so a test can see whether a function
// rewrites it.
XMFLOAT4X4 SquareCorners(float size, float w)
{
    return XMFLOAT4X4(0, 0, 0, w, size, 0, 0, w, size, size, 0, w, 0, size, 0, w);
}

// The tolerance is absolute, which suits the small coordinates used here; much larger values would
// need a wider one because float spacing grows with size.
void ExpectCornersEqual(const XMFLOAT4X4 &actual, const XMFLOAT4X4 &expected)
{
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            SCOPED_TRACE(testing::Message() << "row " << row << " column " << column);
            EXPECT_NEAR(actual.m[row][column], expected.m[row][column], 1e-4f);
        }
    }
}

SimpleVertex Vertex(float x, float y, float z, float u, float v)
{
    return SimpleVertex{XMFLOAT3(x, y, z), XMFLOAT2(u, v)};
}

// A 100 x 50 rectangle from (0, 0), corners in drawing order, at depth 0.5.
void FillRectangle(HD3DAreaBase::Quad &quad)
{
    quad[0] = Vertex(0, 0, 0.5f, 0, 0);
    quad[1] = Vertex(100, 0, 0.5f, 1, 0);
    quad[2] = Vertex(100, 50, 0.5f, 1, 1);
    quad[3] = Vertex(0, 50, 0.5f, 0, 1);
}

} // namespace

TEST(HD3DAreaBaseTest, KeepsItsId)
{
    const HD3DAreaBase area(10001);
    EXPECT_EQ(area.GetId(), 10001);
    EXPECT_EQ(area.parent(), nullptr);
}

// The orientation is meant for y pointing up. The normal list runs clockwise to the eye on the
// canvas, where y points down, yet gives false; the same corners with top and bottom swapped give
// true.
TEST(HD3DAreaBaseTest, IsClockwiseNPolyDetectsMirroredQuads)
{
    const POINTF normal[] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const POINTF mirrored[] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    EXPECT_FALSE(HD3DAreaBase::IsClockwiseNPoly(4, normal));
    EXPECT_TRUE(HD3DAreaBase::IsClockwiseNPoly(4, mirrored));
}

// Because y grows downwards, the point above the origin is (0, -1) and must give 90. Results run
// from 0 up to 270 here instead of turning negative below the axis.
TEST(HD3DAreaBaseTest, VertorDegreesCountsCounterClockwiseFromRight)
{
    struct Case {
        const char *name;
        POINTF to;
        double want;
    };
    const Case cases[] = {
        {"right", {1, 0}, 0}, {"up", {0, -1}, 90}, {"left", {-1, 0}, 180}, {"down", {0, 1}, 270}, {"up right", {1, -1}, 45},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(HD3DAreaBase::VertorDegrees(POINTF{0, 0}, c.to), c.want, 1e-4);
    }
}

TEST(HD3DAreaBaseTest, DistancesAndCentre)
{
    EXPECT_DOUBLE_EQ(HD3DAreaBase::PointDistance(POINTF{1, 1}, POINTF{4, 5}), 5.0);
    EXPECT_FLOAT_EQ(HD3DAreaBase::DistanceBetweenPoints(XMFLOAT2(1, 1), XMFLOAT2(4, 5)), 5.0f);
    // Only one corner has z = 3 and the others have 1, so the expected 2 is the midpoint of the
    // smallest and largest z; the mean of the four would be 1.5. The input w of 1 does not carry
    // over, as the result has w = 0.
    const XMFLOAT4X4 corners(10, 20, 1, 1, 30, 20, 3, 1, 30, 60, 1, 1, 10, 60, 1, 1);
    const XMFLOAT4 centre = HD3DAreaBase::VertexCentralPoint(corners);
    EXPECT_FLOAT_EQ(centre.x, 20);
    EXPECT_FLOAT_EQ(centre.y, 40);
    EXPECT_FLOAT_EQ(centre.z, 2);
    EXPECT_FLOAT_EQ(centre.w, 0);
}

TEST(HD3DAreaBaseTest, RotationVertexLeavesFullTurnsAlone)
{
    for (float angle : {0.0f, 360.0f}) {
        SCOPED_TRACE(angle);
        // The unusual w of 7 shows that a turn of 0 or 360 degrees leaves the whole matrix alone.
        // A real turn sets w to 1, as the next test checks, so rotating by a full circle would be
        // noticed here.
        XMFLOAT4X4 corners = SquareCorners(2, 7);
        HD3DAreaBase::RotationVertex(corners, angle, 4);
        ExpectCornersEqual(corners, SquareCorners(2, 7));
    }
}

TEST(HD3DAreaBaseTest, RotationVertexTurnsCounterClockwiseOnTheCanvas)
{
    // The square spans 0 to 2, so it turns about its centre (1, 1). Its corner (0, 0) lies at (-1,
    // -1) from there, moves to (-1, 1) and ends at (0, 2), while (2, 0) ends at (0, 0).
    XMFLOAT4X4 corners = SquareCorners(2, 0);
    HD3DAreaBase::RotationVertex(corners, 90, 4);
    // The top edge, pointing right before, now points up (towards smaller y).
    EXPECT_NEAR(corners.m[1][0] - corners.m[0][0], 0, 1e-5f);
    EXPECT_NEAR(corners.m[1][1] - corners.m[0][1], -2, 1e-5f);
    EXPECT_NEAR(corners.m[0][0], 0, 1e-5f);
    EXPECT_NEAR(corners.m[0][1], 2, 1e-5f);
    for (int row = 0; row < 4; ++row)
        EXPECT_FLOAT_EQ(corners.m[row][3], 1.0f);

    // A negative angle must land on the same corners as its positive complement, -90 + 360 = 270.
    XMFLOAT4X4 negative = SquareCorners(2, 1);
    XMFLOAT4X4 complement = SquareCorners(2, 1);
    HD3DAreaBase::RotationVertex(negative, -90, 4);
    HD3DAreaBase::RotationVertex(complement, 270, 4);
    ExpectCornersEqual(negative, complement);
}

TEST(HD3DAreaBaseTest, LineTests)
{
    const POINTF origin{0, 0};
    // The third argument is the common origin of both vectors: 1 * 1 - 0 * 0 = 1. Swapping the
    // first two points would flip the sign.
    EXPECT_DOUBLE_EQ(HD3DAreaBase::XMult(POINTF{1, 0}, POINTF{0, 1}, origin), 1.0);
    // The cross product is 1 * 3 - 1 * 3 = 0 for (3, 3), but 1 * 4 - 1 * 3 = 1 for (3, 4), far
    // above the tolerance.
    EXPECT_TRUE(HD3DAreaBase::PtsInLine(POINTF{0, 0}, POINTF{1, 1}, POINTF{3, 3}, 1e-3f));
    EXPECT_FALSE(HD3DAreaBase::PtsInLine(POINTF{0, 0}, POINTF{1, 1}, POINTF{3, 4}, 1e-3f));
    // The last two points before the tolerance span the line y = 0. The result is true when the
    // first two points lie on opposite sides of it, and false when both lie on one side, so
    // callers must read it that way round.
    EXPECT_TRUE(HD3DAreaBase::SameSide(POINTF{0, -1}, POINTF{0, 1}, POINTF{-5, 0}, POINTF{5, 0}, 0));
    EXPECT_FALSE(HD3DAreaBase::SameSide(POINTF{0, 1}, POINTF{3, 2}, POINTF{-5, 0}, POINTF{5, 0}, 0));
    // Directions (2, 1) and (4, 2) have the cross product 0, while (2, 1) and (4, 4) give 2 * 4 -
    // 1 * 4 = 4.
    EXPECT_TRUE(HD3DAreaBase::ParallelLine(POINTF{0, 0}, POINTF{2, 1}, POINTF{0, 5}, POINTF{4, 7}, 1e-3f));
    EXPECT_FALSE(HD3DAreaBase::ParallelLine(POINTF{0, 0}, POINTF{2, 1}, POINTF{0, 5}, POINTF{4, 9}, 1e-3f));
    const POINTF crossing = HD3DAreaBase::IntersectionDot(POINTF{0, 0}, POINTF{4, 4}, POINTF{0, 4}, POINTF{4, 0});
    EXPECT_FLOAT_EQ(crossing.x, 2);
    EXPECT_FLOAT_EQ(crossing.y, 2);
}

// The last argument of 0.1 widens the segment on its sides and past its ends. On the vertical
// segment x = 5.05 is 0.05 off and still counts, and so does y = 10.05, but y = 10.5 is beyond the
// end at 10 by more than 0.1.
TEST(HD3DAreaBaseTest, PtInLineChecksTheWidenedSegment)
{
    struct Case {
        const char *name;
        POINTF p, a, b;
        bool want;
    };
    const Case cases[] = {
        {"on a sloped segment", {1, 1}, {0, 0}, {2, 2}, true},
        {"beside a sloped segment", {1, 1.5f}, {0, 0}, {2, 2}, false},
        {"past the end", {3, 3}, {0, 0}, {2, 2}, false},
        {"on a vertical segment", {5.05f, 4}, {5, 0}, {5, 10}, true},
        {"beyond a vertical segment", {5, 10.5f}, {5, 0}, {5, 10}, false},
        {"inside the widening of a vertical end", {5, 10.05f}, {5, 0}, {5, 10}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HD3DAreaBase::PtInLine(c.p, c.a, c.b, 0.1f), c.want);
    }
}

// Crossing lines are not enough: y = x and x + y = 4 meet at (2, 2), which lies past the segment
// ending at (1, 1). Collinear segments have no single crossing point, so overlap along the line
// decides. A segment with equal ends acts as a point, and a shared end counts as a hit.
TEST(HD3DAreaBaseTest, IntersectLineOfSegments)
{
    struct Case {
        const char *name;
        POINTF a1, a2, b1, b2;
        bool want;
    };
    const Case cases[] = {
        {"crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, true},
        {"lines cross beyond the segments", {0, 0}, {1, 1}, {0, 4}, {4, 0}, false},
        {"parallel, apart", {0, 0}, {4, 0}, {0, 1}, {4, 1}, false},
        {"collinear, overlapping", {0, 0}, {4, 0}, {3, 0}, {8, 0}, true},
        {"collinear, apart", {0, 0}, {4, 0}, {5, 0}, {8, 0}, false},
        {"collinear, one inside the other", {0, 0}, {10, 0}, {3, 0}, {5, 0}, true},
        {"a point on the other segment", {2, 0}, {2, 0}, {0, 0}, {4, 0}, true},
        {"a point off the other segment", {2, 0}, {4, 0}, {2, 3}, {2, 3}, false},
        {"touching at an end", {0, 0}, {2, 2}, {2, 2}, {4, 0}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HD3DAreaBase::IntersectLine(c.a1, c.a2, c.b1, c.b2, 1e-3f), c.want);
    }
}

// A point on the left edge is inside and one on the right edge is outside, so two areas that share
// an edge do not both claim it. An early exit on the bounding box must therefore reject only
// points strictly beyond it.
TEST(HD3DAreaBaseTest, PtInNPolyLeavesBoxEdgesToTheCrossingTest)
{
    const POINTF square[] = {{0, 0}, {2, 0}, {2, 2}, {0, 2}};
    struct Case {
        const char *name;
        POINTF p;
        bool want;
    };
    const Case cases[] = {
        {"inside", {1, 1}, true},  {"outside the box", {3, 1}, false},
        {"left edge", {0, 1}, true}, {"right edge", {2, 1}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HD3DAreaBase::PtInNPoly(4, square, c.p), c.want);
    }
    const POINTF diamond[] = {{2, 0}, {4, 2}, {2, 4}, {0, 2}};
    // This point is inside the diamond's bounding box but outside its outline: its distances from
    // the centre (2, 2) add up to 3, and the diamond reaches only 2. A box check alone would
    // accept it.
    EXPECT_FALSE(HD3DAreaBase::PtInNPoly(4, diamond, POINTF{0.5f, 0.5f}));
    EXPECT_TRUE(HD3DAreaBase::PtInNPoly(4, diamond, POINTF{2, 3}));
}

// The edges come back as fractions of the area, the fitted size in the area's own units. Content
// of 200 x 100 in a 100 x 100 area is scaled by 0.5 to 100 x 50, leaving 25 above and below, hence
// 0.25 and 0.75.
TEST(HD3DAreaBaseTest, CalculateAspectRatioCoordsFitsContent)
{
    struct Case {
        const char *name;
        float areaWidth, areaHeight, contentWidth, contentHeight;
        float left, top, right, bottom, fittedWidth, fittedHeight;
    };
    const Case cases[] = {
        {"equal ratios", 160, 90, 1920, 1080, 0, 0, 1, 1, 160, 90},
        {"wider content", 100, 100, 200, 100, 0, 0.25f, 1, 0.75f, 100, 50},
        {"taller content", 100, 100, 100, 200, 0.25f, 0, 0.75f, 1, 50, 100},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        float left, top, right, bottom, fittedWidth, fittedHeight;
        HD3DAreaBase::CalculateAspectRatioCoords(c.areaWidth, c.areaHeight, c.contentWidth, c.contentHeight, left, top,
                                                 right, bottom, fittedWidth, fittedHeight);
        EXPECT_FLOAT_EQ(left, c.left);
        EXPECT_FLOAT_EQ(top, c.top);
        EXPECT_FLOAT_EQ(right, c.right);
        EXPECT_FLOAT_EQ(bottom, c.bottom);
        EXPECT_FLOAT_EQ(fittedWidth, c.fittedWidth);
        EXPECT_FLOAT_EQ(fittedHeight, c.fittedHeight);
    }
}

TEST(HD3DAreaBaseTest, VectorHelpers)
{
    const XMFLOAT2 direction = HD3DAreaBase::CalculateDirectionVector(XMFLOAT2(1, 1), XMFLOAT2(4, 5));
    EXPECT_FLOAT_EQ(direction.x, 0.6f);
    EXPECT_FLOAT_EQ(direction.y, 0.8f);
    // Equal points have no direction, and dividing by their distance of zero would give NaN; the
    // result must be the zero vector.
    const XMFLOAT2 none = HD3DAreaBase::CalculateDirectionVector(XMFLOAT2(2, 2), XMFLOAT2(2, 2));
    EXPECT_EQ(none.x, 0.0f);
    EXPECT_EQ(none.y, 0.0f);
    // The vector (x, y) becomes (-y, x), so the sign tells which of the two perpendiculars is
    // returned.
    const XMFLOAT2 perpendicular = HD3DAreaBase::CalculatePerpendicularVector(XMFLOAT2(3, 4));
    EXPECT_EQ(perpendicular.x, -4.0f);
    EXPECT_EQ(perpendicular.y, 3.0f);
    const XMFLOAT2 middle = HD3DAreaBase::CalculateMidpoint(XMFLOAT2(0, 2), XMFLOAT2(4, 6));
    EXPECT_EQ(middle.x, 2.0f);
    EXPECT_EQ(middle.y, 4.0f);

    // The z values differ from each other to show how they are treated. The dot product ignores
    // them, 1 * 3 + 2 * 5 = 13, and the vector results take z from the first argument, 9, without
    // combining it with 7.
    const XMFLOAT3 a(1, 2, 9), b(3, 5, 7);
    EXPECT_EQ(HD3DAreaBase::dotProduct2D(a, b), 13.0f);
    const XMFLOAT3 difference = HD3DAreaBase::subtractVector2D(a, b);
    const XMFLOAT3 sum = HD3DAreaBase::addVector2D(a, b);
    const XMFLOAT3 scaled = HD3DAreaBase::scaleVector2D(a, 2);
    EXPECT_EQ(difference.x, -2.0f);
    EXPECT_EQ(difference.y, -3.0f);
    EXPECT_EQ(sum.x, 4.0f);
    EXPECT_EQ(sum.y, 7.0f);
    EXPECT_EQ(scaled.x, 2.0f);
    EXPECT_EQ(scaled.y, 4.0f);
    for (const XMFLOAT3 &result : {difference, sum, scaled})
        EXPECT_EQ(result.z, 9.0f);
}

TEST(HD3DAreaBaseTest, CalculateTextureEndpointsShortensAboutTheMiddle)
{
    const SimpleVertex a = Vertex(0, 0, 0, 0, 0);
    const SimpleVertex b = Vertex(10, 0, 0, 1, 0);
    // The outputs start with marker values because the function writes only x and y: z = 0.25 and
    // the texture coordinates of 0.5 must survive the call.
    SimpleVertex outA = Vertex(-1, -1, 0.25f, 0.5f, 0.5f);
    SimpleVertex outB = outA;
    // The line from 0 to 10 has its middle at 5; a length of 4 reaches 2 to each side, giving 3
    // and 7.
    HD3DAreaBase::CalculateTextureEndpoints(a, b, 4, outA, outB);
    EXPECT_FLOAT_EQ(outA.position.x, 3);
    EXPECT_FLOAT_EQ(outB.position.x, 7);
    EXPECT_FLOAT_EQ(outA.position.y, 0);
    EXPECT_FLOAT_EQ(outA.position.z, 0.25f);
    EXPECT_FLOAT_EQ(outB.texCoord.x, 0.5f);

    // A requested length above the real one is limited to it, so 40 returns the original ends and
    // never stretches the line.
    HD3DAreaBase::CalculateTextureEndpoints(a, b, 40, outA, outB);
    EXPECT_FLOAT_EQ(outA.position.x, 0);
    EXPECT_FLOAT_EQ(outB.position.x, 10);
}

TEST(HD3DAreaBaseTest, AdjustVerticesWithOrientationShortensTheFittedEdges)
{
    HD3DAreaBase::Quad quad;
    quad[0] = Vertex(0, 0, 0, 0, 0);
    quad[1] = Vertex(100, 0, 0, 1, 0);
    quad[2] = Vertex(100, 100, 0, 1, 1);
    quad[3] = Vertex(0, 100, 0, 0, 1);

    HD3DAreaBase::Quad letterbox;
    // The output is filled with the source quad first, and the loop below then checks that x still
    // matches while only y moves: (100 - 50) / 2 = 25 from the top and the bottom.
    std::copy(std::begin(quad), std::end(quad), letterbox);
    HD3DAreaBase::AdjustVerticesWithOrientation(quad, 100, 100, 100, 50, letterbox, false);
    const float wantY[] = {25, 25, 75, 75};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(letterbox[i].position.y, wantY[i]);
        EXPECT_FLOAT_EQ(letterbox[i].position.x, quad[i].position.x);
    }

    HD3DAreaBase::Quad pillarbox;
    std::copy(std::begin(quad), std::end(quad), pillarbox);
    HD3DAreaBase::AdjustVerticesWithOrientation(quad, 100, 100, 60, 100, pillarbox, false);
    const float wantX[] = {20, 80, 80, 20};
    for (int i = 0; i < 4; ++i)
        EXPECT_FLOAT_EQ(pillarbox[i].position.x, wantX[i]);

    // When both content sides are smaller than the area and the last argument is false, nothing is
    // written. A caller must therefore give the output meaningful vertices beforehand.
    HD3DAreaBase::Quad untouched;
    std::fill(std::begin(untouched), std::end(untouched), Vertex(-1, -1, -1, -1, -1));
    HD3DAreaBase::AdjustVerticesWithOrientation(quad, 100, 100, 60, 50, untouched, false);
    for (const SimpleVertex &vertex : untouched)
        EXPECT_EQ(vertex.position.x, -1.0f);

    // With the last argument true both directions are shortened, by (100 - 60) / 2 = 20 in x and
    // (100 - 50) / 2 = 25 in y, and no copy of the quad is needed first for the positions.
    HD3DAreaBase::Quad inner;
    HD3DAreaBase::AdjustVerticesWithOrientation(quad, 100, 100, 60, 50, inner, true);
    EXPECT_FLOAT_EQ(inner[0].position.x, 20);
    EXPECT_FLOAT_EQ(inner[0].position.y, 25);
    EXPECT_FLOAT_EQ(inner[2].position.x, 80);
    EXPECT_FLOAT_EQ(inner[2].position.y, 75);
}

TEST(HD3DAreaBaseTest, CalculateInnerRectangleShrinksAlongTheQuadsOwnAxes)
{
    HD3DAreaBase::Quad quad;
    FillRectangle(quad);
    HD3DAreaBase::Quad out;
    // The limits are maximum lengths: the width of 100 shrinks to 40 around its middle at 50,
    // giving 30 to 70, while the height of 50 is already below 100 and stays. Depth and texture
    // coordinates pass through.
    HD3DAreaBase::calculateInnerRectangle(quad, out, 40, 100);
    const float wantX[] = {30, 70, 70, 30};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(out[i].position.x, wantX[i]);
        EXPECT_FLOAT_EQ(out[i].position.y, quad[i].position.y);
        EXPECT_FLOAT_EQ(out[i].position.z, 0.5f);
        EXPECT_EQ(out[i].texCoord.x, quad[i].texCoord.x);
        EXPECT_EQ(out[i].texCoord.y, quad[i].texCoord.y);
    }

    // A quad turned by 90 degrees keeps the limits along its own edges.
    HD3DAreaBase::Quad turned;
    // The first edge now runs up the canvas from y = 100 to y = 0, so the width limit of 40 acts
    // on y and gives 70 and 30. Working on the axis-aligned box would shrink x instead.
    turned[0] = Vertex(0, 100, 0, 0, 0);
    turned[1] = Vertex(0, 0, 0, 1, 0);
    turned[2] = Vertex(50, 0, 0, 1, 1);
    turned[3] = Vertex(50, 100, 0, 0, 1);
    HD3DAreaBase::calculateInnerRectangle(turned, out, 40, 100);
    EXPECT_FLOAT_EQ(out[0].position.y, 70);
    EXPECT_FLOAT_EQ(out[1].position.y, 30);
    EXPECT_FLOAT_EQ(out[0].position.x, 0);
    EXPECT_FLOAT_EQ(out[2].position.x, 50);
}

// Corners 0 and 1 coincide, so the first edge has no direction to shrink along. Every output
// corner falls on the centre, ((10 + 10 + 30 + 30) / 4, (10 + 10 + 50 + 50) / 4) = (20, 30), and
// keeps its own texture coordinates.
TEST(HD3DAreaBaseTest, CalculateInnerRectangleCollapsesAQuadWithoutAnEdge)
{
    HD3DAreaBase::Quad quad;
    quad[0] = Vertex(10, 10, 0, 0, 0);
    quad[1] = Vertex(10, 10, 0, 1, 0);
    quad[2] = Vertex(30, 50, 0, 1, 1);
    quad[3] = Vertex(30, 50, 0, 0, 1);
    HD3DAreaBase::Quad out;
    HD3DAreaBase::calculateInnerRectangle(quad, out, 5, 5);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(out[i].position.x, 20);
        EXPECT_FLOAT_EQ(out[i].position.y, 30);
        EXPECT_EQ(out[i].texCoord.x, quad[i].texCoord.x);
        EXPECT_EQ(out[i].texCoord.y, quad[i].texCoord.y);
    }
}

TEST(HD3DAreaBaseTest, HXMMatrixTranslationEndsEveryRowInOne)
{
    XMFLOAT4X4 stored;
    XMStoreFloat4x4(&stored, HD3DAreaBase::HXMMatrixTranslation(3, 4, 5));
    // The usual translation matrix has 0, 0, 0, 1 in its last column; this one has 1 in each row.
    // It cannot be swapped for XMMatrixTranslation, since multiplying a row vector by it yields w
    // = x + y + z + w.
    const XMFLOAT4X4 want(1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, 3, 4, 5, 1);
    ExpectCornersEqual(stored, want);
}

// At speed 5 the expected values equal 15 pixels per second: 1920 * 1000 / 15 = 128000 ms. Effects
// 1 and 2 use the width, 3 the height, and 0 the larger side, where 640 * 1000 / 15 = 42666.7 is
// cut to 42666. A multiple divides the time, pages multiply it, and zero for either acts as one.
TEST(HD3DAreaBaseTest, PeriodTimeFromSpeedSizeAndPages)
{
    struct Case {
        const char *name;
        int effect, speed;
        float multiple;
        int width, height, pages;
        qint64 want;
    };
    const Case cases[] = {
        {"horizontal, speed 5", 1, 5, 1.0f, 1920, 1080, 1, 128000},
        {"vertical uses the height", 3, 5, 1.0f, 1920, 1080, 1, 72000},
        {"no effect, larger side", 0, 5, 1.0f, 640, 480, 1, 42666},
        {"speed 6 doubles", 1, 6, 1.0f, 1920, 1080, 1, 256000},
        {"speed 4 halves", 1, 4, 1.0f, 1920, 1080, 1, 64000},
        {"multiple 2 halves", 1, 5, 2.0f, 1920, 1080, 1, 64000},
        {"zero pages count as one", 1, 5, 1.0f, 1920, 1080, 0, 128000},
        {"pages multiply", 2, 5, 1.0f, 1920, 1080, 3, 384000},
        {"zero multiple runs at plain speed", 1, 5, 0.0f, 1920, 1080, 1, 128000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HD3DAreaBase::PeriodTime(c.effect, c.speed, c.multiple, c.width, c.height, c.pages), c.want);
    }
}

TEST(HD3DAreaBaseTest, PeriodTimeKeepsTheDialogsValuesAndClampsTheRestIntoADay)
{
    constexpr qint64 kMin = HD3DAreaBase::kMinPeriodMs;
    constexpr qint64 kMax = HD3DAreaBase::kMaxPeriodMs;
    // One day in milliseconds, 24 * 60 * 60 * 1000. The literal pins the limit, so changing the
    // constant has to be a deliberate step here too.
    ASSERT_EQ(kMax, 86'400'000);
    struct Case {
        const char *name;
        int speed;
        float multiple;
        int width, pages;
        qint64 want;
    };
    // Speed does not double at every step: speed 9 takes 5 times as long as speed 5, and speed 1 a
    // fifth. So 128000 * 5 / 0.01 is 64000000, with the extra 3 from float rounding, and 128000 /
    // 5 / 100 is 256. Both must stay unclamped.
    const Case cases[] = {
        // The settings dialogs offer speeds 1 to 9 and multiples 0.01 to 100.
        {"slowest speed, smallest multiple", 9, 0.01f, 1920, 1, 64000003},
        {"fastest speed, largest multiple", 1, 100.0f, 1920, 1, 256},
        {"fastest speed, smallest multiple", 1, 0.01f, 1920, 1, 2560000},
        {"slowest speed, largest multiple", 9, 100.0f, 1920, 1, 6400},
        // Hand-written resource files.
        {"tiny multiple", 5, 1e-30f, 1920, 1, kMax},
        {"multiple that passes the formula but not nanoseconds", 5, 1e-9f, 1920, 1, kMax},
        {"smallest float multiple", 5, 1e-45f, 1920, 1, kMax},
        {"huge multiple", 5, 3e38f, 1920, 1, kMin},
        {"speed at INT_MIN", std::numeric_limits<int>::min(), 1.0f, 1920, 1, kMin},
        {"speed at INT_MAX", std::numeric_limits<int>::max(), 1.0f, 1920, 1, kMax},
        {"speed at INT_MAX with every page", std::numeric_limits<int>::max(), 1.0f, 32767,
         std::numeric_limits<int>::max(), kMax},
        {"zero width", 5, 1.0f, 0, 1, kMin},
        {"negative width", 5, 1.0f, -1920, 1, kMin},
        {"width at INT_MIN", 9, 1e-30f, std::numeric_limits<int>::min(), 1, kMin},
        {"fastest speed, one pixel", 1, 100.0f, 1, 1, kMin},
    };
    // Extreme speeds must end at the bound on their own side, where an int overflow could flip the
    // sign. Zero or negative widths give the minimum even with a tiny multiple, so the period
    // stays usable.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HD3DAreaBase::PeriodTime(1, c.speed, c.multiple, c.width, 1080, c.pages), c.want);
    }
}

TEST(HD3DAreaBaseTest, ToQTFormatKnowsTheTwoEightBitLayouts)
{
    struct Case {
        const char *name;
        DXGI_FORMAT format;
        QImage::Format want;
    };
    // Format_RGB32 is a 32-bit word whose bytes lie in memory as B, G, R, X on little-endian
    // machines, so it matches BGRA and ignores alpha, while Format_RGBA8888 is defined by byte
    // order. Formats without a match give Format_Invalid, which callers have to check before
    // building an image.
    const Case cases[] = {
        {"RGBA", DXGI_FORMAT_R8G8B8A8_UNORM, QImage::Format_RGBA8888},
        {"BGRA", DXGI_FORMAT_B8G8R8A8_UNORM, QImage::Format_RGB32},
        {"planar video", DXGI_FORMAT_NV12, QImage::Format_Invalid},
        {"unknown", DXGI_FORMAT_UNKNOWN, QImage::Format_Invalid},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FormatProbe::ToQTFormat(c.format), c.want);
    }
}
