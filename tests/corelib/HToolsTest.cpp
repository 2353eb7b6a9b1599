/*
 * Checks that the configuration folder is non-empty, lacks a trailing slash and begins Qt's own
 * AppConfigLocation path.
 */
#include "HTools.h"

#include <QStandardPaths>

#include <gtest/gtest.h>

TEST(HTools, AppConfigLocationHasNoTrailingSeparator)
{
    const QString folder = Lumo::HTools::AppConfigLocation();
    EXPECT_FALSE(folder.isEmpty());
    EXPECT_FALSE(folder.endsWith('/'));
    EXPECT_TRUE(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).startsWith(folder));
}
