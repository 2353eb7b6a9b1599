/*
 * Checks the snapping geometry on small hand-made shapes, from collecting candidates through
 * choosing one to the guide drawn for it. Box builds a target for the collecting functions, while
 * Line builds candidates directly so that the choosing rules can be tested without collecting. The
 * collectors append to the list they are given, and a candidate points back at the dragged point.
 * The choosing functions return a pointer into the list or null, so points and lists must outlive
 * the results.
 */
#include "HSnapGeometry.h"

#include <gtest/gtest.h>

using DirectX::XMFLOAT2;
using DirectX::XMFLOAT4X4;
using Lumo::HSnapGeometry;
using Lumo::SnapCandidate;

namespace {

// One corner per row, clockwise from the top left, with x and y in the first two columns.
XMFLOAT4X4 Box(float left, float top, float right, float bottom)
{
    return XMFLOAT4X4(left, top, 0, 1, right, top, 0, 1, right, bottom, 0, 1, left, bottom, 0, 1);
}

// Fills only what the choosing and guide functions are tested with here. Reach is the distance
// from the target to the farther end of the line: a target at (0, 10) on a line from (0, 10) to
// (40, 10) has reach 40.
SnapCandidate Line(float distance, XMFLOAT2 start, XMFLOAT2 end, XMFLOAT2 target)
{
    SnapCandidate c;
    c.distance = distance;
    c.lineStart = start;
    c.lineEnd = end;
    c.target = target;
    return c;
}

} // namespace

TEST(HSnapGeometry, ContactsOnTwoParallelLinesMakeOneTouchingEntryAndACrossingLineASecond)
{
    // The dragged area's left edge lies on the left edges of two stacked areas.
    XMFLOAT2 topLeft(100, 300), bottomLeft(100, 400);
    XMFLOAT2 *points[] = {&topLeft, &bottomLeft};
    HSnapGeometry::Candidates contacts;
    // The threshold of 0 leaves only contacts. The points at y 300 and 400 lie beyond this edge,
    // which ends at y 100, so an edge counts as a line running past its ends.
    HSnapGeometry::CollectSnapCandidates({Box(100, 0, 200, 100), true}, 0, points, 2, contacts);
    HSnapGeometry::CollectSnapCandidates({Box(100, 500, 200, 600), true}, 0, points, 2, contacts);
    ASSERT_GE(contacts.size(), 2u);
    EXPECT_EQ(HSnapGeometry::TouchingSet(contacts).size(), 1u);

    // Its top-left corner also lies on the bottom edge of a third area.
    HSnapGeometry::CollectSnapCandidates({Box(0, 200, 100, 300), true}, 0, points, 2, contacts);
    // The third area's right edge also lies at x = 100 and is parallel to the contacts before it,
    // so only its bottom edge at y = 300 adds an entry.
    const HSnapGeometry::Candidates touching = HSnapGeometry::TouchingSet(contacts);
    ASSERT_EQ(touching.size(), 2u);
    EXPECT_FALSE(HSnapGeometry::Parallel(touching[0], touching[1]));
}

TEST(HSnapGeometry, TheContactToleranceAndTurnedTargetsOfferOnlyCorners)
{
    // The two points lie 0.25 and 0.35 from the edge at x = 100, one on each side of the contact
    // tolerance. Their y of 30 keeps them off the horizontal lines at 0, 50 and 100.
    XMFLOAT2 near(100.25f, 30), far(100.35f, 30);
    XMFLOAT2 *points[] = {&near, &far};
    HSnapGeometry::Candidates contacts;
    HSnapGeometry::CollectSnapCandidates({Box(100, 0, 200, 100), true}, 0, points, 2, contacts);
    ASSERT_EQ(contacts.size(), 1u);
    EXPECT_EQ(contacts[0].point, &near);
    EXPECT_FLOAT_EQ(contacts[0].offset.x, -0.25f);

    // About 1.41 from the corner (200, 0) and so within the threshold of 3; the other corners are
    // at least 99 away.
    XMFLOAT2 corner(201, 1);
    XMFLOAT2 *one[] = {&corner};
    HSnapGeometry::Candidates turned;
    HSnapGeometry::CollectSnapCandidates({Box(100, 0, 200, 100), false}, 3, one, 1, turned);
    ASSERT_EQ(turned.size(), 1u);
    EXPECT_FLOAT_EQ(turned[0].target.x, 200);
    // A corner candidate is a line of no length: both ends are the corner.
    EXPECT_FLOAT_EQ(turned[0].lineStart.x, turned[0].lineEnd.x);
    HSnapGeometry::CollectCrossSnapCandidates({XMFLOAT2(0, 0), XMFLOAT2(0, 1)}, {Box(100, 0, 200, 100), false}, 3,
                                              one, 1, turned);
    EXPECT_EQ(turned.size(), 1u) << "a turned target offers nothing across";

    for (float angle : {0.0f, 0.7f, 180.0f, 360.0f})
        EXPECT_TRUE(HSnapGeometry::IsUpright(angle)) << angle;
    // Quarter turns count as turned too, although the edges of a box are then parallel to the axes
    // again.
    for (float angle : {45.0f, 90.0f, 270.0f})
        EXPECT_FALSE(HSnapGeometry::IsUpright(angle)) << angle;
}

TEST(HSnapGeometry, TheReachRulePrefersTheLongerReachWhenDistancesTruncateAlike)
{
    const HSnapGeometry::Candidates list = {
        Line(1.2f, XMFLOAT2(0, 0), XMFLOAT2(10, 0), XMFLOAT2(5, 0)),   // reach 5
        Line(1.8f, XMFLOAT2(0, 10), XMFLOAT2(40, 10), XMFLOAT2(0, 10)), // reach 40, same whole distance
        Line(2.9f, XMFLOAT2(0, 20), XMFLOAT2(90, 20), XMFLOAT2(0, 20)), // farther, not preferred
        Line(3.5f, XMFLOAT2(0, 30), XMFLOAT2(0, 30), XMFLOAT2(0, 30)),  // beyond the threshold
    };
    // 1.2 and 1.8 both truncate to 1, so the reach decides and 40 beats 5. 2.9 truncates to 2 and
    // loses despite its reach of 90, and 3.5 is over the threshold of 3.
    EXPECT_EQ(HSnapGeometry::ByReach(list, 3, nullptr), &list[1]);
    // These two compare the full distances, so 1.2 wins over 1.8 and the reach plays no part.
    EXPECT_EQ(HSnapGeometry::Nearest(list), &list[0]);
    EXPECT_EQ(HSnapGeometry::NearestBelow(list, 1.0f), nullptr);
    EXPECT_EQ(HSnapGeometry::NearestBelow(list, 2.0f), &list[0]);

    // The second axis takes only lines crossing the first snap's.
    const HSnapGeometry::Candidates second = {
        Line(0.5f, XMFLOAT2(0, 0), XMFLOAT2(10, 0), XMFLOAT2(5, 0)),
        Line(2.5f, XMFLOAT2(7, 0), XMFLOAT2(7, 10), XMFLOAT2(7, 3)),
    };
    // The first entry is nearer but horizontal like the first snap, so it is passed over. The
    // vertical line at x = 7 crosses and is taken at distance 2.5.
    EXPECT_EQ(HSnapGeometry::ByReach(second, 3, &list[0]), &second[1]);
}

TEST(HSnapGeometry, ACornerGuideIsASquareOfOneScreenPixelAndALineGuideSpansItsLine)
{
    const float scale = 0.5f;
    const XMFLOAT2 corner(400, 300);
    const XMFLOAT4X4 square = HSnapGeometry::GuideCorners(Line(0, corner, corner, corner), scale);
    for (int k = 0; k < 4; ++k) {
        EXPECT_NEAR(std::fabs(square.m[k][0] - 400), 1.0f, 1e-4) << k; // half a screen pixel is 1 canvas pixel
        EXPECT_NEAR(std::fabs(square.m[k][1] - 300), 1.0f, 1e-4) << k;
    }
    const XMFLOAT4X4 bar = HSnapGeometry::GuideCorners(Line(0, XMFLOAT2(100, 50), XMFLOAT2(300, 50), XMFLOAT2(200, 50)),
                                                       1.0f);
    // The extremes are gathered over the four corners, so the test does not depend on the order in
    // which they are returned.
    float left = 1e9f, right = -1e9f, top = 1e9f, bottom = -1e9f;
    for (int k = 0; k < 4; ++k) {
        left = std::min(left, bar.m[k][0]);
        right = std::max(right, bar.m[k][0]);
        top = std::min(top, bar.m[k][1]);
        bottom = std::max(bottom, bar.m[k][1]);
    }
    // At scale 1 half a screen pixel is 0.5 on the canvas. It is added at the ends as well as
    // across, so the line from 100 to 300 becomes 99.5 to 300.5.
    EXPECT_NEAR(left, 99.5f, 1e-3);
    EXPECT_NEAR(right, 300.5f, 1e-3);
    EXPECT_NEAR(top, 49.5f, 1e-3);
    EXPECT_NEAR(bottom, 50.5f, 1e-3);
}

TEST(HSnapGeometry, LinesMeetUnlessParallelAndPointsGoTowardsOthers)
{
    XMFLOAT2 meet;
    EXPECT_TRUE(HSnapGeometry::IntersectLines({XMFLOAT2(0, 0), XMFLOAT2(10, 0)}, {XMFLOAT2(3, -5), XMFLOAT2(3, 5)},
                                              meet));
    EXPECT_FLOAT_EQ(meet.x, 3);
    EXPECT_FLOAT_EQ(meet.y, 0);
    EXPECT_FALSE(HSnapGeometry::IntersectLines({XMFLOAT2(0, 0), XMFLOAT2(10, 0)}, {XMFLOAT2(0, 5), XMFLOAT2(10, 5)},
                                               meet));
    // Only the direction of the first line counts: a vertical through (5, 2) meets the line y = 8
    // at (5, 8).
    EXPECT_TRUE(HSnapGeometry::IntersectAlongDirection({XMFLOAT2(0, 0), XMFLOAT2(0, 10)}, XMFLOAT2(5, 2), 3,
                                                       {XMFLOAT2(0, 8), XMFLOAT2(10, 8)}, meet));
    EXPECT_FLOAT_EQ(meet.x, 5);
    EXPECT_FLOAT_EQ(meet.y, 8);

    // Equal points give no direction, so the start comes back unchanged instead of a division by
    // zero.
    const XMFLOAT2 same = HSnapGeometry::PointTowards(XMFLOAT2(1, 1), XMFLOAT2(1, 1), 5);
    EXPECT_EQ(same.x, 1);
    // A negative distance goes away from the second point.
    const XMFLOAT2 back = HSnapGeometry::PointTowards(XMFLOAT2(0, 0), XMFLOAT2(10, 0), -4);
    EXPECT_FLOAT_EQ(back.x, -4);
    const XMFLOAT2 end = HSnapGeometry::ProjectPointOnLine(XMFLOAT2(0, 0), XMFLOAT2(10, 0), XMFLOAT2(15, 3), true);
    EXPECT_FLOAT_EQ(end.x, 10);
    // A line of no length has nothing to project on and yields its own start point.
    EXPECT_FLOAT_EQ(HSnapGeometry::ProjectPointOnLine(XMFLOAT2(2, 2), XMFLOAT2(2, 2), XMFLOAT2(9, 9), false).x, 2);
}

TEST(HSnapGeometry, PointsAndLinesMeetWhereThePreviewExpects)
{
    const XMFLOAT2 towards = HSnapGeometry::PointTowards(XMFLOAT2(1, 1), XMFLOAT2(1, 5), 3);
    EXPECT_FLOAT_EQ(towards.x, 1);
    EXPECT_FLOAT_EQ(towards.y, 4);

    XMFLOAT2 meet;
    ASSERT_TRUE(HSnapGeometry::IntersectLines({XMFLOAT2(0, 0), XMFLOAT2(4, 0)}, {XMFLOAT2(2, -1), XMFLOAT2(2, 3)},
                                              meet));
    EXPECT_FLOAT_EQ(meet.x, 2);
    EXPECT_FLOAT_EQ(meet.y, 0);

    struct Case { bool clamp; float x; };
    // The foot of (15, 3) lies at x = 15, past the end of the line. Clamping holds it at 10;
    // without clamping it stays at 15.
    for (const Case &c : {Case{true, 10}, Case{false, 15}}) {
        const XMFLOAT2 p = HSnapGeometry::ProjectPointOnLine(XMFLOAT2(0, 0), XMFLOAT2(10, 0), XMFLOAT2(15, 3), c.clamp);
        EXPECT_FLOAT_EQ(p.x, c.x) << c.clamp;
        EXPECT_FLOAT_EQ(p.y, 0) << c.clamp;
    }
}

TEST(HSnapGeometry, TargetsOfferLinesOrCornersByTheirRotation)
{
    struct Case { float angle; float threshold; float gap; size_t found; };
    const Case cases[] = {
        {0.0f, 0.0f, 0.2f, 1},    // a contact
        {0.0f, 0.0f, 0.4f, 0},    // beyond the contact tolerance
        {180.0f, 1000.0f, 5.0f, 6}, // four edges and two centre lines
        {30.0f, 1000.0f, 5.0f, 4},  // corners only
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.gap);
        XMFLOAT2 point(100 - c.gap, 40);
        XMFLOAT2 *points[] = {&point};
        HSnapGeometry::Candidates found;
        // The box is the same in each case; only the flag from IsUpright decides whether lines or
        // corners are offered.
        HSnapGeometry::CollectSnapCandidates({Box(100, 0, 200, 100), HSnapGeometry::IsUpright(c.angle)}, c.threshold,
                                             points, 1, found);
        EXPECT_EQ(found.size(), c.found);
    }
}

TEST(HSnapGeometry, TheStrictRuleKeepsTheFirstOfEqualDistances)
{
    const HSnapGeometry::Candidates list = {
        Line(2.0f, XMFLOAT2(0, 0), XMFLOAT2(10, 0), XMFLOAT2(5, 0)),
        Line(2.0f, XMFLOAT2(0, 10), XMFLOAT2(90, 10), XMFLOAT2(0, 10)),
        Line(2.5f, XMFLOAT2(0, 20), XMFLOAT2(90, 20), XMFLOAT2(0, 20)),
    };
    EXPECT_EQ(HSnapGeometry::Nearest(list), &list[0]);
    EXPECT_EQ(HSnapGeometry::NearestBelow(list, 3.0f), &list[0]);
    // All three distances truncate to 2, so the reaches 5, 90 and 90 are compared. The second and
    // third tie there, and the earlier one is kept.
    EXPECT_EQ(HSnapGeometry::ByReach(list, 3.0f, nullptr), &list[1]) << "the tie rule takes the longer reach";
    EXPECT_EQ(HSnapGeometry::Nearest({}), nullptr);
}
