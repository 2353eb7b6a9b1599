/*
 * Writes a new count record to a file, reads it back into a second object and checks the values,
 * then pins the defaults of the detail data. The file goes into the test environment's temporary
 * folder and is named after the record's id.
 */
#include "TestEnvironment.h"

#include "resources/HCountResourceFile.h"

#include <gtest/gtest.h>

using namespace Lumo;

TEST(HCountResourceFile, NewRecordSurvivesSaveAndLoad)
{
    const HCountResourceFile created;
    const QString path = TestEnvironment::TempRoot() + "/" + created.id + ".lmpr";
    // Loading makes no sense without the file, so a failed save ends the test here.
    ASSERT_TRUE(created.Save(path));

    HCountResourceFile loaded;
    ASSERT_TRUE(loaded.Load(path));
    loaded.SyncBaseData();
    EXPECT_EQ(loaded.data.currentDate, QDateTime(QDate(2000, 1, 1), QTime(0, 0, 0)));
    EXPECT_TRUE(loaded.data.isCount);
    EXPECT_EQ(loaded.pluginType, "count");
    EXPECT_EQ(loaded.resourceType, "count");
    EXPECT_EQ(loaded.id, created.id);
}

TEST(HCountResourceFile, DetailDefaults)
{
    const HCountResourceFileDetailData detail;
    EXPECT_EQ(detail.selectedFont.pointSize(), 30);
    EXPECT_EQ(detail.selectTextColor, QColor(Qt::white));
    EXPECT_EQ(detail.selectBgColor, QColor(0, 0, 0, 0));
    // A null and an empty string are both isEmpty; only isNull tells them apart, and the default
    // text must be empty without being null.
    EXPECT_TRUE(detail.tipsText.isEmpty() && !detail.tipsText.isNull());
    EXPECT_TRUE(detail.iconFile.isNull());
    EXPECT_EQ(detail.vAlign, 1);
    EXPECT_TRUE(detail.multiLineChecked && detail.selectDay && detail.selectHour && detail.selectMin
                && detail.selectSec);
}
