/*
 * Checks that CrashRestart accepts just a program path that fits, and that a failed prepare leaves
 * nothing prepared from before.
 */
#include "CrashRestart.h"

#include <gtest/gtest.h>

TEST(CrashRestartTest, PreparesOnlyAProgramPathThatFits)
{
    struct Case { const char* name; QString program; bool want; };
    // The slash and PATH_MAX letters make PATH_MAX + 1 characters, so the path is too long even
    // before its terminating null.
    const Case cases[] = {
        {"absolute", QStringLiteral("/opt/lumaris/Lumaris"), true},
        {"empty", QString(), false},
        {"too long", QStringLiteral("/") + QString(PATH_MAX, QLatin1Char('a')), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrashRestart restart;
        QString error;
        EXPECT_EQ(restart.prepare(c.program, 10, &error), c.want);
        EXPECT_EQ(restart.isPrepared(), c.want);
        EXPECT_EQ(error.isEmpty(), c.want);
    }
}

TEST(CrashRestartTest, FailedPrepareDropsAnEarlierRestart)
{
    CrashRestart restart;
    // The error text is optional: null is passed here for success and for failure.
    ASSERT_TRUE(restart.prepare(QStringLiteral("/opt/lumaris/Lumaris"), 10, nullptr));
    EXPECT_FALSE(restart.prepare(QString(), 10, nullptr));
    EXPECT_FALSE(restart.isPrepared());
}
