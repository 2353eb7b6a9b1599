/*
 * Checks the geometry steps of HConvexClipper one by one, then ClipQuad, whose result is the
 * overlap of two quads. The overlap's points are crossings of the edges plus corners of one quad
 * lying in the other, listed in hull order without duplicates. Results are compared point by
 * point, so the start point and the direction matter as much as the shape.
 */
#include "HConvexClipper.h"

#include <gtest/gtest.h>

using Lumo::HConvexClipper;
using Polygon = HConvexClipper::Polygon;

namespace {

void ExpectPolygon(const Polygon &actual, const Polygon &expected)
{
    // A failed assertion leaves only this helper, but it does so before the loop could index past
    // the end of a shorter result.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "point " << i);
        EXPECT_NEAR(actual[i].x, expected[i].x, 1e-4f);
        EXPECT_NEAR(actual[i].y, expected[i].y, 1e-4f);
    }
}

} // namespace

TEST(HConvexClipperTest, SegmentIntersection)
{
    struct Case {
        const char *name;
        POINTF p1, p2, p3, p4;
        Polygon want;
    };
    const Case cases[] = {
        {"crossing", {0, 0}, {4, 4}, {0, 4}, {4, 0}, {{2, 2}}},
        {"meeting at an end", {0, 0}, {2, 0}, {2, 0}, {2, 5}, {{2, 0}}},
        {"apart", {0, 0}, {1, 1}, {0, 4}, {4, 0}, {}},
        {"parallel, apart", {0, 0}, {4, 0}, {0, 1}, {4, 1}, {}},
        {"collinear overlap", {0, 0}, {4, 0}, {6, 0}, {2, 0}, {{2, 0}, {4, 0}}},
        {"collinear, touching ends", {0, 0}, {4, 0}, {4, 0}, {8, 0}, {{4, 0}}},
        {"collinear, apart", {0, 0}, {4, 0}, {5, 0}, {8, 0}, {}},
        {"first segment a point", {1, 0}, {1, 0}, {0, 0}, {4, 0}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ExpectPolygon(HConvexClipper::SegmentIntersection(c.p1, c.p2, c.p3, c.p4), c.want);
    }
}

TEST(HConvexClipperTest, PointInConvexPolygonInEitherWinding)
{
    const Polygon forward{{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const Polygon backward(forward.rbegin(), forward.rend());
    struct Case {
        const char *name;
        POINTF p;
        bool want;
    };
    const Case cases[] = {
        {"inside", {1, 3}, true}, {"on an edge", {4, 2}, true}, {"on a corner", {0, 0}, true},
        {"outside", {5, 2}, false}, {"below", {2, -0.5f}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HConvexClipper::PointInConvexPolygon(c.p, forward), c.want);
        EXPECT_EQ(HConvexClipper::PointInConvexPolygon(c.p, backward), c.want);
    }
    // Two points enclose nothing, so the answer is false even for a point equal to one of them.
    EXPECT_FALSE(HConvexClipper::PointInConvexPolygon(POINTF{0, 0}, Polygon{{0, 0}, {1, 1}}));
}

TEST(HConvexClipperTest, ConvexHullOrderRunsFromTheLeftmostPointAndDropsCollinearOnes)
{
    // Two points share the smallest x, and the one with the smaller y comes first. (0.5, 0) is
    // dropped because it lies on the edge from (0, 0) to (1, 0).
    ExpectPolygon(HConvexClipper::ConvexHullOrder({{1, 1}, {0, 1}, {1, 0}, {0, 0}, {0.5f, 0}}),
                  {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    ExpectPolygon(HConvexClipper::ConvexHullOrder({{3, 4}}), {{3, 4}});
    ExpectPolygon(HConvexClipper::ConvexHullOrder({{2, 0}, {0, 0}}), {{0, 0}, {2, 0}});
    EXPECT_TRUE(HConvexClipper::ConvexHullOrder({}).empty());
}

TEST(HConvexClipperTest, ClipQuadKeepsTheOverlap)
{
    const POINTF unit[4] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    const POINTF rightHalf[4] = {{2, -1}, {10, -1}, {10, 5}, {2, 5}};
    // The start is again the smallest x, then the smallest y, so the list begins at (2, 0)
    // whatever corner the inputs begin with.
    ExpectPolygon(HConvexClipper::ClipQuad(unit, rightHalf), {{2, 0}, {4, 0}, {4, 2}, {2, 2}});

    const POINTF around[4] = {{-1, -1}, {5, -1}, {5, 3}, {-1, 3}};
    ExpectPolygon(HConvexClipper::ClipQuad(unit, around), {{0, 0}, {4, 0}, {4, 2}, {0, 2}});

    const POINTF apart[4] = {{10, 10}, {12, 10}, {12, 12}, {10, 12}};
    EXPECT_TRUE(HConvexClipper::ClipQuad(unit, apart).empty());

    // A diamond over the unit's right edge: crossing points plus corners on both sides.
    const POINTF diamond[4] = {{4, -1}, {6, 1}, {4, 3}, {2, 1}};
    // The diamond's left sides cross y = 0 and y = 2 at x = 3. Its corner (2, 1) lies in the unit,
    // and the unit's corners (4, 0) and (4, 2) lie in the diamond, which makes five points.
    ExpectPolygon(HConvexClipper::ClipQuad(unit, diamond), {{2, 1}, {3, 0}, {4, 0}, {4, 2}, {3, 2}});
}

TEST(HConvexClipperTest, ClipQuadAlongASharedEdgeGivesTheEdgeWithoutDuplicates)
{
    const POINTF unit[4] = {{0, 0}, {4, 0}, {4, 2}, {0, 2}};
    const POINTF neighbour[4] = {{4, 0}, {8, 0}, {8, 2}, {4, 2}};
    // Touching quads give a two-point result with no area, so a result that is not empty does not
    // prove a real overlap.
    ExpectPolygon(HConvexClipper::ClipQuad(unit, neighbour), {{4, 0}, {4, 2}});
}
