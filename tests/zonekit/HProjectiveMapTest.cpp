/*
 * Builds projective maps from four corners and checks where points land, then feeds the underlying
 * linear solver directly. FromQuad() throws when the corners allow no map, whereas Solve() reports
 * the same condition by returning false.
 */
#include "HProjectiveMap.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using Lumo::HProjectiveMap;

namespace {

// Corner order matters: corner 0 goes to (0, 0), then (1, 0), (1, 1) and (0, 1), wherever the
// corners lie in the plane.
void ExpectMapsCornersToUnitSquare(const POINTF (&quad)[4])
{
    const HProjectiveMap map = HProjectiveMap::FromQuad(quad);
    const POINTF targets[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "corner " << i);
        const POINTF mapped = map.Map(quad[i]);
        EXPECT_NEAR(mapped.x, targets[i].x, 1e-4f);
        EXPECT_NEAR(mapped.y, targets[i].y, 1e-4f);
    }
}

// Catches only runtime_error; another exception type would escape and fail the test.
std::string ErrorOf(const POINTF (&quad)[4])
{
    try {
        HProjectiveMap::FromQuad(quad);
    } catch (const std::runtime_error &error) {
        return error.what();
    }
    return "no error";
}

} // namespace

TEST(HProjectiveMapTest, SendsTheCornersOntoTheUnitSquare)
{
    const POINTF rectangle[4] = {{300, 300}, {2220, 300}, {2220, 1380}, {300, 1380}};
    const POINTF trapezoid[4] = {{100, 100}, {500, 150}, {450, 400}, {120, 380}};
    const POINTF turned[4] = {{0, 100}, {0, 0}, {50, 0}, {50, 100}};
    ExpectMapsCornersToUnitSquare(rectangle);
    ExpectMapsCornersToUnitSquare(trapezoid);
    ExpectMapsCornersToUnitSquare(turned);
}

TEST(HProjectiveMapTest, RectangleMapsLinearly)
{
    const POINTF rectangle[4] = {{10, 20}, {110, 20}, {110, 70}, {10, 70}};
    // The point lies 25 of 100 units across and 40 of 50 down, giving 0.25 and 0.8.
    const POINTF mapped = HProjectiveMap::FromQuad(rectangle).Map(POINTF{35, 60});
    EXPECT_NEAR(mapped.x, 0.25f, 1e-5f);
    EXPECT_NEAR(mapped.y, 0.8f, 1e-5f);
}

TEST(HProjectiveMapTest, DegenerateQuadsHaveNoMap)
{
    struct Case {
        const char *name;
        POINTF quad[4];
    };
    const Case cases[] = {
        {"corners on a horizontal line", {{0, 0}, {10, 0}, {20, 0}, {30, 0}}},
        {"corners on a diagonal", {{0, 0}, {10, 10}, {20, 20}, {30, 30}}},
        {"all corners equal", {{5, 5}, {5, 5}, {5, 5}, {5, 5}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ErrorOf(c.quad), "无法求解投影矩阵");
    }
}

TEST(HProjectiveMapTest, SolveReportsASingularSystem)
{
    HProjectiveMap::System system = {};
    // Column 8 holds the right-hand side. Row i reads 2x = 2(i + 1), so the unknown is i + 1.
    for (int i = 0; i < 8; ++i) {
        system[i][i] = 2.0f;
        system[i][8] = 2.0f * (i + 1);
    }
    float unknowns[8];
    ASSERT_TRUE(HProjectiveMap::Solve(system, unknowns));
    for (int i = 0; i < 8; ++i)
        EXPECT_FLOAT_EQ(unknowns[i], float(i + 1));

    // The last row stays all zero, so the eighth unknown has no pivot.
    HProjectiveMap::System singular = {};
    for (int i = 0; i < 7; ++i)
        singular[i][i] = 1.0f;
    EXPECT_FALSE(HProjectiveMap::Solve(singular, unknowns));
}
