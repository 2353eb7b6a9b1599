/*
 * Pins the values that a plug-in description and a single item hold right after construction,
 * before a plug-in has filled anything in.
 */
#include "plugin/IPluginRegisterInfo.h"
#include "plugin/IPluginRegisterInfoItem.h"

#include <gtest/gtest.h>

TEST(IPluginRegisterInfo, NamedUnkownUntilThePluginSetsAName)
{
    const IPluginRegisterInfo info;
    EXPECT_EQ(info.name, "unkown");
    EXPECT_TRUE(info.items.isEmpty());
}

TEST(IPluginRegisterInfoItem, StartsEmpty)
{
    const IPluginRegisterInfoItem item;
    EXPECT_TRUE(item.key.isEmpty());
    EXPECT_TRUE(item.fileFilter.isEmpty());
    EXPECT_FALSE(item.localFile);
    EXPECT_EQ(item.subType, 0);
}
