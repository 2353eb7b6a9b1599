/*
 * Checks the two steps of fitting a window to a screen's free area: Size limits the content so
 * that it and its frame fit, and Position moves the framed rectangle inside.
 */
#include "HScreenFit.h"

#include <gtest/gtest.h>

namespace {

// A 1920 x 1080 screen with a 40 px panel at its top, right of another screen.
const QRect kAvailable(1920, 40, 1920, 1040);

} // namespace

TEST(HScreenFit, AWindowLargerThanTheAreaLessItsFrameIsBoundedByIt)
{
    const struct {
        const char *name;
        QSize wanted;
        QSize frame;
        QSize want;
    } cases[] = {
        {"a page that fits", QSize(1282, 807), QSize(0, 0), QSize(1282, 807)},
        {"a page as large as the screen", QSize(1922, 1167), QSize(0, 0), QSize(1920, 1040)},
        {"the largest page, with a frame", QSize(3842, 2247), QSize(2, 30), QSize(1918, 1010)},
        {"only too high", QSize(1000, 1167), QSize(0, 0), QSize(1000, 1040)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HScreenFit::Size(c.wanted, c.frame, kAvailable), c.want);
    }
}

TEST(HScreenFit, AFrameOutsideTheAreaMovesTheLeastThatBringsItIn)
{
    const struct {
        const char *name;
        QRect frame;
        QPoint want;
    } cases[] = {
        {"inside", QRect(2000, 100, 800, 600), QPoint(2000, 100)},
        {"moved up off the screen", QRect(1920, -300, 1920, 1040), QPoint(1920, 40)},
        {"below the screen", QRect(2000, 900, 800, 600), QPoint(2000, 480)},
        {"past the right edge", QRect(3500, 100, 800, 600), QPoint(3040, 100)},
        {"on the other screen", QRect(100, 100, 800, 600), QPoint(1920, 100)},
        {"larger than the area", QRect(1800, 0, 4000, 2000), QPoint(1920, 40)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HScreenFit::Position(c.frame, kAvailable), c.want);
    }
}
