/*
 * Tests the attribute record of an area: its default JSON, its way through JSON text and through a
 * file, partial input, and copying. The tests share one edited record and one field-by-field
 * comparison, so a field that gets lost on the way out or back in shows up as a mismatch. A field
 * added to the record needs a line in both helpers and in the list of defaults.
 */
#include "IHAreaAttributeModel.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>

#include "TestEnvironment.h"

using Lumo::IHAreaAttributeModel;

namespace {

// Gives each field a value other than its default, for example width 640 against 1 and alpha 30
// against 0. A field that is not written or not read back would keep its default and fail the
// comparison. The four clip edges differ from each other, so swapped edges are noticed too.
IHAreaAttributeModel EditedAttributes()
{
    IHAreaAttributeModel model;
    model.offsetX = -120;
    model.offsetY = 340;
    model.width = 640;
    model.height = 360;
    model.angle = 12.5f;
    model.playMode = 1;
    model.playAssignDuration = 15000;
    model.playTimesNum = 3;
    model.playFinishMode = 2;
    model.playingTime = 15000;
    model.clip = RECT{1, 2, 3, 4};
    model.alpha = 30;
    model.luminance = -20;
    model.saturation = 40;
    model.contrast = -60;
    model.feather = 10;
    model.keepAspectRatio = 1;
    model.disableStretch = 1;
    model.alignment = 4;
    model.colorReverse = true;
    model.showPageNum = true;
    return model;
}

// Compares with EXPECT so that one run reports each differing field by name. The clip is compared
// edge by edge because RECT is a plain struct without an equality operator.
void ExpectSameAttributes(const IHAreaAttributeModel &a, const IHAreaAttributeModel &b)
{
    EXPECT_EQ(a.offsetX, b.offsetX);
    EXPECT_EQ(a.offsetY, b.offsetY);
    EXPECT_EQ(a.width, b.width);
    EXPECT_EQ(a.height, b.height);
    EXPECT_FLOAT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.playMode, b.playMode);
    EXPECT_EQ(a.playAssignDuration, b.playAssignDuration);
    EXPECT_EQ(a.playTimesNum, b.playTimesNum);
    EXPECT_EQ(a.playFinishMode, b.playFinishMode);
    EXPECT_EQ(a.playingTime, b.playingTime);
    EXPECT_EQ(a.clip.left, b.clip.left);
    EXPECT_EQ(a.clip.top, b.clip.top);
    EXPECT_EQ(a.clip.right, b.clip.right);
    EXPECT_EQ(a.clip.bottom, b.clip.bottom);
    EXPECT_EQ(a.alpha, b.alpha);
    EXPECT_EQ(a.luminance, b.luminance);
    EXPECT_EQ(a.saturation, b.saturation);
    EXPECT_EQ(a.contrast, b.contrast);
    EXPECT_EQ(a.feather, b.feather);
    EXPECT_EQ(a.keepAspectRatio, b.keepAspectRatio);
    EXPECT_EQ(a.disableStretch, b.disableStretch);
    EXPECT_EQ(a.alignment, b.alignment);
    EXPECT_EQ(a.colorReverse, b.colorReverse);
    EXPECT_EQ(a.showPageNum, b.showPageNum);
}

} // namespace

TEST(IHAreaAttributeModelTest, DefaultRecordSerialisesItsDefaults)
{
    const QJsonObject json = IHAreaAttributeModel().SerializeToObj();
    for (const char *key : {"width", "height", "luminance"}) {
        SCOPED_TRACE(key);
        // The fallback of -1 tells a missing key from a stored number.
        EXPECT_EQ(json.value(key).toInt(-1), 1);
    }
    for (const char *key : {"offsetX", "offsetY", "angle", "playMode", "playAssignDuration", "playTimesNum",
                            "playFinishMode", "playingTime", "alpha", "saturation", "contrast", "feather",
                            "keepAspectRatio", "disableStretch", "alignment"}) {
        SCOPED_TRACE(key);
        // A missing key would also convert to 0.0, so the type is checked first.
        ASSERT_TRUE(json.value(key).isDouble());
        EXPECT_EQ(json.value(key).toDouble(), 0.0);
    }
    for (const char *key : {"colorReverse", "showPageNum"}) {
        SCOPED_TRACE(key);
        ASSERT_TRUE(json.value(key).isBool());
        EXPECT_FALSE(json.value(key).toBool());
    }
    const QJsonObject clip = json.value("clip").toObject();
    EXPECT_EQ(clip.size(), 4);
    for (const char *key : {"left", "top", "right", "bottom"})
        EXPECT_EQ(clip.value(key).toInt(-1), 0);
}

TEST(IHAreaAttributeModelTest, RoundTripsThroughJsonText)
{
    const IHAreaAttributeModel source = EditedAttributes();
    IHAreaAttributeModel read;
    ASSERT_TRUE(read.FromJson(source.Serialize()));
    ExpectSameAttributes(read, source);
    EXPECT_FALSE(read != source);
}

TEST(IHAreaAttributeModelTest, RoundTripsThroughAFile)
{
    const QString path = QDir(TestEnvironment::TempRoot()).filePath("area/attributes.json");
    // The "area" folder is made here, so the test does not rely on Save to create it.
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    const IHAreaAttributeModel source = EditedAttributes();
    ASSERT_TRUE(source.Save(path));
    IHAreaAttributeModel read;
    ASSERT_TRUE(read.Load(path));
    ExpectSameAttributes(read, source);
}

TEST(IHAreaAttributeModelTest, AbsentKeysKeepTheirValues)
{
    IHAreaAttributeModel model = EditedAttributes();
    // The nested clip is merged as well: right becomes 9 while left stays 1 from the edited
    // record.
    ASSERT_TRUE(model.FromJson(R"({"alpha": 75, "clip": {"right": 9}})"));
    EXPECT_EQ(model.alpha, 75);
    EXPECT_EQ(model.clip.right, 9);
    EXPECT_EQ(model.clip.left, 1);
    EXPECT_EQ(model.width, 640);
    EXPECT_TRUE(model.showPageNum);
}

TEST(IHAreaAttributeModelTest, CopiesDoNotShareTheClip)
{
    IHAreaAttributeModel source = EditedAttributes();
    IHAreaAttributeModel copy(source);
    IHAreaAttributeModel assigned;
    assigned = source;
    // Changing the source after both copies were made shows whether either still shares data with
    // it.
    source.clip.left = 50;
    source.alpha = 99;
    EXPECT_EQ(copy.clip.left, 1);
    EXPECT_EQ(assigned.clip.left, 1);
    EXPECT_EQ(assigned.clip.bottom, 4);
    EXPECT_EQ(assigned.alpha, 30);
    EXPECT_EQ(assigned.parent(), nullptr);
}
