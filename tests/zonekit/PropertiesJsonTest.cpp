/*
 * Checks the conversion between objects with Qt properties and JSON in both directions. Strings
 * that were never set are left out, nested records become nested objects, and reading is lenient
 * about keys but needs a target object.
 */
#include "resources/HPlayingListResourceFile.h"
#include "resources/PropertiesJson.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace Lumo;

TEST(PropertiesJson, WritesEveryReadablePropertyButNeverSetStrings)
{
    IHResourceFileDetailData detail;
    const QJsonObject json = PropertiesToJsonObject(&detail);
    EXPECT_FALSE(json.contains("effects"));
    EXPECT_FALSE(json.contains("fileModifyTime"));
    EXPECT_EQ(json.value("file"), QJsonValue(""));
    EXPECT_EQ(json.value("spaceUsage"), QJsonValue(0));
    EXPECT_EQ(json.value("moveSpeedMultiple"), QJsonValue(1.0));
    // Defaults such as 0, 1.0 and the empty file text are still written; only the two unset
    // strings drop out, so 18 - 2 = 16.
    EXPECT_EQ(json.size(), 16) << "the eighteen fields but effects and fileModifyTime";
}

TEST(PropertiesJson, NestedRecordsGoThroughTheirOwnWriterAndReader)
{
    HPlayingListResourceFile list;
    HPlayingListResourceFileItem item;
    item.file = "/x.lmpr";
    list.data.fileItems.append(item);
    const QJsonObject json = PropertiesToJsonObject(&list);
    EXPECT_EQ(json.value("data").toObject().value("fileItems").toArray().size(), 1);

    HPlayingListResourceFile read;
    ASSERT_TRUE(PropertiesFromJsonObject(&read, json));
    ASSERT_EQ(read.data.fileItems.size(), 1);
    // The test fills only fileItems, so this path list must come from reading the nested record.
    EXPECT_EQ(read.data.files, QStringList({"/x.lmpr"}));
}

TEST(PropertiesJson, ReaderFailsOnlyWithoutAnObject)
{
    EXPECT_FALSE(PropertiesFromJsonObject(nullptr, {}));
    EXPECT_TRUE(PropertiesToJsonObject(nullptr).isEmpty());
    IHResourceFileDetailData detail;
    // An unknown key is skipped without making the read fail.
    EXPECT_TRUE(PropertiesFromJsonObject(&detail, {{"moveSpeed", 3}, {"unknown", 1}}));
    EXPECT_EQ(detail.moveSpeed, 3);
}
