/*
 * Checks the geometry of an area unit, whose shape is four corners stored as the rows of a matrix.
 * UpdateAreaSize takes the corners in and derives size, angle and offsets from them; dragging,
 * rotating and bringing an area back then change the corners, which GetVertex returns. Most tests
 * place a 100 x 50 rectangle at the origin and need no device; only the off-canvas test
 * initialises the unit on one.
 */
#include "AreaUnitFixtures.h"

#include "IHAreaStateModel.h"
#include "area/IHD3DAreaUnitBase.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace AreaUnitFixtures;
using DirectX::XMFLOAT4X4;
using Unit = Lumo::IHD3DAreaUnitBase;

namespace {

// Each point fills one row, with x in column 0, y in column 1 and 1 in column 3. The matrix has
// four rows, so at most four points may be passed.
XMFLOAT4X4 Corners(std::initializer_list<POINTF> points)
{
    XMFLOAT4X4 c;
    int row = 0;
    for (const POINTF &p : points) {
        c.m[row][0] = p.x;
        c.m[row][1] = p.y;
        c.m[row][3] = 1.0f;
        ++row;
    }
    return c;
}

// Compares x and y only. The tolerance absorbs the float rounding of turned shapes.
void ExpectCorners(const XMFLOAT4X4 &actual, std::initializer_list<POINTF> want)
{
    int row = 0;
    for (const POINTF &p : want) {
        EXPECT_NEAR(actual.m[row][0], p.x, 1e-3) << "corner " << row;
        EXPECT_NEAR(actual.m[row][1], p.y, 1e-3) << "corner " << row;
        ++row;
    }
}

// A 100 x 50 area at the canvas origin.
void PlaceRect(Unit &unit)
{
    // The order matters: top-left, top-right, bottom-right, bottom-left. The drag handles and the
    // mirror check depend on it.
    XMFLOAT4X4 c = Corners({{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    unit.UpdateAreaSize(&c, true, false);
}

} // namespace

TEST(IHD3DAreaUnitBaseGeometry, CornersGiveSizeAngleOffsetAndBounds)
{
    ProbeUnit unit(1);
    QSignalSpy moved(&unit, &Unit::AreaSizeChangedSignal);
    PlaceRect(unit);
    const Lumo::IHAreaStateModel &s = *unit.GetState();
    EXPECT_EQ(s.width, 100);
    EXPECT_EQ(s.height, 50);
    EXPECT_FLOAT_EQ(s.angle, 0.0f);
    EXPECT_EQ(s.offsetX, 0);
    EXPECT_EQ(s.offsetY, 0);
    // Both lower limits lie 300 beyond the size here: -(100 + 300) and -(50 + 300).
    EXPECT_EQ(s.minOffsetX, -400);
    EXPECT_EQ(s.minOffsetY, -350);
    EXPECT_FALSE(unit.Mirrored());
    EXPECT_EQ(moved.count(), 1);
    // A null matrix is refused with false instead of being read.
    EXPECT_FALSE(unit.UpdateAreaSize(nullptr, true, false));

    // The same rectangle walked the other way round: the second corner is now below the first
    // instead of to its right, which counts as mirrored.
    XMFLOAT4X4 reversed = Corners({{0, 0}, {0, 50}, {100, 50}, {100, 0}});
    unit.UpdateAreaSize(&reversed, true, false);
    EXPECT_TRUE(unit.Mirrored());
}

TEST(IHD3DAreaUnitBaseGeometry, BorderHitTest)
{
    Unit unit(1);
    PlaceRect(unit);
    // With a tolerance of 3, (1, 1) is close to both the left and the top edge and so counts as
    // the corner, and (50, -2) still counts as Top although it lies outside the area.
    const struct {
        POINTF point;
        Unit::HBorderIndex want;
    } cases[] = {{{0, 25}, Unit::Left},        {{1, 1}, Unit::TopLeft},  {{50, 25}, Unit::Inside},
                 {{200, 200}, Unit::Outside},  {{100, 25}, Unit::Right}, {{50, 50}, Unit::Bottom},
                 {{99, 49}, Unit::BottomRight}, {{50, -2}, Unit::Top}};
    for (const auto &c : cases)
        EXPECT_EQ(unit.InVertexBorder(c.point, 3.0f), c.want) << c.point.x << ", " << c.point.y;
}

TEST(IHD3DAreaUnitBaseGeometry, DraggingKeepsARectangle)
{
    const struct {
        const char *name;
        POINTF point;
        Unit::HBorderIndex handle;
        std::initializer_list<POINTF> want;
    } cases[] = {
        {"bottom-right corner", {150, 80}, Unit::BottomRight, {{0, 0}, {150, 0}, {150, 80}, {0, 80}}},
        {"top-left corner", {-20, -10}, Unit::TopLeft, {{-20, -10}, {100, -10}, {100, 50}, {-20, 50}}},
        {"right edge", {130, 999}, Unit::Right, {{0, 0}, {130, 0}, {130, 50}, {0, 50}}},
        {"top edge", {70, 20}, Unit::Top, {{0, 20}, {100, 20}, {100, 50}, {0, 50}}},
        {"move", {5, 7}, Unit::Inside, {{5, 7}, {105, 7}, {105, 57}, {5, 57}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // A new unit for each case, so that one drag doesn't build on the one before.
        Unit unit(1);
        PlaceRect(unit);
        unit.AdjustAreaSize(c.point, c.handle, false);
        ExpectCorners(unit.GetVertex(), c.want);
    }
}

TEST(IHD3DAreaUnitBaseGeometry, DraggingATurnedCornerFollowsItsEdges)
{
    Unit unit(1);
    // A 100 x 100 square turned by 45 degrees about (0, 0).
    XMFLOAT4X4 c = Corners({{0, 0}, {70.710678f, 70.710678f}, {0, 141.421356f}, {-70.710678f, 70.710678f}});
    unit.UpdateAreaSize(&c, true, false);
    // The top-left corner stays at (0, 0) and the edges keep their 45 degrees. A diagonal of 200
    // means sides of 141.42, which puts the other two corners at (100, 100) and (-100, 100).
    unit.AdjustAreaSize(POINTF{0, 200}, Unit::BottomRight, false);
    const XMFLOAT4X4 v = unit.GetVertex();
    ExpectCorners(v, {{0, 0}, {100, 100}, {0, 200}, {-100, 100}});
}

TEST(IHD3DAreaUnitBaseGeometry, SizeLimitStopsTheDrag)
{
    Unit unit(1);
    PlaceRect(unit);
    Lumo::IHAreaStateModel &s = *unit.GetState();
    s.sizeLimited = true;
    s.maxWidth = 120;
    s.maxHeight = 1000;
    // The pointer asks for a width of 300 but the edge stops at 120. The height limit of 1000 is
    // out of reach, so only the width is tested.
    unit.AdjustAreaSize(POINTF{300, 25}, Unit::Right, false);
    EXPECT_FLOAT_EQ(unit.GetVertex().m[1][0], 120.0f);
    EXPECT_EQ(unit.GetState()->width, 120);
    unit.AdjustAreaSize(POINTF{300, 25}, Unit::Right, true);
    EXPECT_FLOAT_EQ(unit.GetVertex().m[1][0], 300.0f) << "a free-shape drag is not limited";
}

TEST(IHD3DAreaUnitBaseGeometry, RotationCanBeUndone)
{
    Unit unit(1);
    XMFLOAT4X4 c = Corners({{10, 20}, {110, 20}, {110, 70}, {10, 70}});
    unit.UpdateAreaSize(&c, true, false);
    unit.RotationArea(90.0f, true, 4);
    EXPECT_NE(unit.GetState()->angle, 0.0f);
    // The width is measured along the area's own edge, so turning the area doesn't swap it with
    // the height.
    EXPECT_EQ(unit.GetState()->width, 100);
    unit.ResetAreaRotation();
    ExpectCorners(unit.GetVertex(), {{10, 20}, {110, 20}, {110, 70}, {10, 70}});
}

TEST(IHD3DAreaUnitBaseGeometry, AreaOffTheCanvasComesBack)
{
    Device device;
    Unit unit(1);
    // Only this test needs a device, since the other ones never ask where the canvas ends.
    ASSERT_TRUE(InitOn(unit, device));
    XMFLOAT4X4 c = Corners({{-300, 10}, {-200, 10}, {-200, 60}, {-300, 60}});
    unit.UpdateAreaSize(&c, true, false);
    EXPECT_EQ(unit.AreaOutBorder(), Unit::OutLeft);
    // The call doesn't just report the side, it also moves the area: its right edge lands at x 2,
    // leaving a narrow strip in view. That is why asking again gives NotOutside.
    EXPECT_FLOAT_EQ(unit.GetVertex().m[1][0], 2.0f);
    EXPECT_EQ(unit.AreaOutBorder(), Unit::NotOutside);

    XMFLOAT4X4 below = Corners({{10, 1200}, {110, 1200}, {110, 1250}, {10, 1250}});
    unit.UpdateAreaSize(&below, true, false);
    EXPECT_EQ(unit.AreaOutBorder(), Unit::OutBottom);
    EXPECT_FLOAT_EQ(unit.GetVertex().m[0][1], 1078.0f);
}

TEST(IHD3DAreaUnitBaseGeometry, AttributesTravelAsJson)
{
    Unit unit(1);
    Unit other(2);
    unit.GetState()->alpha = 30;
    unit.GetState()->playMode = 1;
    unit.GetState()->duration = 4000;
    other.SetAreaAttributeModel(unit.GetAreaAttributeModel());
    EXPECT_EQ(other.GetState()->alpha, 30);
    EXPECT_DOUBLE_EQ(other.GetState()->duration, 4000.0);
    // The frame constants have to follow at once: an alpha of 30 becomes 0.3.
    EXPECT_FLOAT_EQ(other.GetCBItemFrame()->alpha, 0.3f);

    other.SetAreaAttributeModel("not json");
    // Text that can't be parsed leaves the earlier values in place.
    EXPECT_EQ(other.GetState()->alpha, 30);
}

TEST(IHD3DAreaUnitBaseGeometry, IntersectionFindsCornersAndCrossingEdges)
{
    Unit unit(1);
    PlaceRect(unit);
    const struct {
        const char *name;
        XMFLOAT4X4 other;
        bool want;
    } cases[] = {
        {"corner inside", Corners({{90, 40}, {190, 40}, {190, 90}, {90, 90}}), true},
        {"crossing bar", Corners({{40, -20}, {60, -20}, {60, 80}, {40, 80}}), true},
        {"apart", Corners({{200, 200}, {300, 200}, {300, 250}, {200, 250}}), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(unit.IntersectVertex(c.other), c.want) << c.name;
}
