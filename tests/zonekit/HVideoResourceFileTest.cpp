/*
 * Checks how a video resource treats its sub type, which is reached through accessors, and a
 * session flag that copies carry but the JSON leaves out. The second test loads a hand-written
 * file instead of a saved one.
 */
#include "TestEnvironment.h"

#include "resources/HVideoResourceFile.h"

#include <QFile>
#include <QJsonDocument>

#include <gtest/gtest.h>

using namespace Lumo;

TEST(HVideoResourceFile, SubTypeTravelsThroughItsAccessors)
{
    HVideoResourceFile video;
    EXPECT_EQ(video.data.PluginSubType(), 0);
    video.data.SetPluginSubType(2);
    video.data.sessionFlag = true;
    const QJsonObject data = video.SerializeToObj().value("data").toObject();
    EXPECT_EQ(data.value("pluginSubType").toInt(), 2);
    EXPECT_FALSE(data.contains("sessionFlag"));
    const HVideoResourceFile copy(video);
    EXPECT_TRUE(copy.data.sessionFlag);
    EXPECT_EQ(copy.data.PluginSubType(), 2);
}

TEST(HVideoResourceFile, FileWithoutSubTypeKeepsZero)
{
    const QString path = TestEnvironment::TempRoot() + "/video.lmpr";
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QJsonDocument(QJsonObject({{"data", QJsonObject({{"hardwareAcceleration", false}})}})).toJson());
    // Closing flushes the text to disk before Load opens the same path.
    file.close();

    HVideoResourceFile video;
    ASSERT_TRUE(video.Load(path));
    EXPECT_EQ(video.data.PluginSubType(), 0);
    EXPECT_FALSE(video.data.hardwareAcceleration);
    // The file has no such key, so the default has to survive loading.
    EXPECT_TRUE(video.data.noSettingVideoDecoder);
}
