/*
 * Feeds pictures of changing sizes to HClockPictureWidth and checks the size it then shows:
 * slightly narrower ones are stretched to the shown width, others are taken as they are.
 */
#include "area/HClockPictureWidth.h"

#include <gtest/gtest.h>

using Lumo::HClockPictureWidth;

TEST(HClockPictureWidth, NarrowerPicturesOfTheSameHeightKeepTheWidth)
{
    struct Case { const char *name; QSize fresh; QSize want; };
    // Each case takes its picture after the one before.
    const Case steps[] = {
        {"first", QSize(200, 50), QSize(200, 50)},
        {"20 narrower: stretched", QSize(180, 50), QSize(200, 56)},
        {"height now differs: as it is", QSize(180, 50), QSize(180, 50)},
        {"50 narrower: as it is", QSize(130, 50), QSize(130, 50)},
        {"wider: as it is", QSize(140, 50), QSize(140, 50)},
        {"same width: as it is", QSize(140, 50), QSize(140, 50)},
        {"1 narrower: stretched", QSize(139, 50), QSize(140, 50)},
    };
    HClockPictureWidth shown;
    for (const Case &c : steps) {
        SCOPED_TRACE(c.name);
        QImage fresh(c.fresh, QImage::Format_ARGB32);
        fresh.fill(Qt::red);
        EXPECT_TRUE(shown.Take(fresh));
        EXPECT_EQ(shown.Picture().size(), c.want);
    }
}

TEST(HClockPictureWidth, NullPictureChangesNothing)
{
    HClockPictureWidth shown;
    QImage picture(100, 20, QImage::Format_ARGB32);
    shown.Take(picture);
    // The false result tells the caller that nothing new was taken.
    EXPECT_FALSE(shown.Take(QImage()));
    EXPECT_EQ(shown.Picture().size(), QSize(100, 20));
}
