/*
 * Pins the defaults a newly built text resource holds and writes into its "data" object, where the
 * "html" key has to be absent rather than empty.
 */
#include "resources/HTextResourceFile.h"

#include <gtest/gtest.h>

using namespace Lumo;

TEST(HTextResourceFile, NewTextHasTheDefaultEffect)
{
    const HTextResourceFile text;
    EXPECT_TRUE(text.pluginType.isEmpty());
    EXPECT_TRUE(text.resourceType.isNull());
    const QJsonObject data = text.SerializeToObj().value("data").toObject();
    EXPECT_EQ(data.value("effects").toString(), "default");
    EXPECT_EQ(data.value("moveSpeed").toInt(), 5);
    EXPECT_TRUE(data.value("antialias").toBool());
    EXPECT_EQ(data.value("fixAreaLocation").toInt(), 1);
    EXPECT_FALSE(data.contains("html"));
}
