/*
 * Checks settings kept in an ini file by group and key: values written by one helper are read by
 * another, absent entries read as empty text, and a place that cannot be written is reported by
 * the return value.
 */
#include "HConfigHelper.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using Lumo::HConfigHelper;

namespace {

QString ConfigPath(const QString &name)
{
    return QDir(TestEnvironment::TempRoot()).filePath("configer/" + name);
}

} // namespace

TEST(HConfigHelper, ValuesPersistPerGroup)
{
    const QString path = ConfigPath("config.ini");
    {
        // The inner block ends the writer before the reader is made. The same key is set in two
        // groups, so a lookup that ignored the group would return the wrong language.
        HConfigHelper writer(path);
        ASSERT_TRUE(writer.Set("GlobalInfo", "selectedLanguage", "en"));
        ASSERT_TRUE(writer.Set("Other", "selectedLanguage", "zh_CN"));
        ASSERT_TRUE(writer.Set("GlobalInfo", "lastSaveProjectPath", "/home/op/projects with space"));
    }
    const HConfigHelper reader(path);
    EXPECT_EQ(reader.Get("GlobalInfo", "selectedLanguage").toString(), "en");
    EXPECT_EQ(reader.Get("Other", "selectedLanguage").toString(), "zh_CN");
    EXPECT_EQ(reader.Get("GlobalInfo", "lastSaveProjectPath").toString(), "/home/op/projects with space");
}

TEST(HConfigHelper, MissingKeyOrFileGivesEmptyText)
{
    const HConfigHelper missingFile(ConfigPath("absent.ini"));
    const QVariant value = missingFile.Get("GlobalInfo", "FirstRun");
    // The value is a valid, empty one, so callers cannot use isValid to detect a missing key;
    // Contains is for that.
    EXPECT_TRUE(value.isValid());
    EXPECT_EQ(value.toString(), "");
}

TEST(HConfigHelper, ContainsTellsAnEmptyValueFromAMissingKey)
{
    HConfigHelper config(ConfigPath("contains.ini"));
    ASSERT_TRUE(config.Set("Weather", "host", ""));
    EXPECT_TRUE(config.Contains("Weather", "host"));
    EXPECT_FALSE(config.Contains("Weather", "requestKey"));
    EXPECT_FALSE(config.Contains("Other", "host"));
}

TEST(HConfigHelper, UnwritablePlaceFails)
{
    // A plain file stands where the path needs a folder, so the write fails whatever the user's
    // rights.
    const QString blocker = ConfigPath("blocker");
    QDir().mkpath(QFileInfo(blocker).absolutePath());
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    HConfigHelper config(blocker + "/config.ini");
    EXPECT_FALSE(config.Set("GlobalInfo", "FirstRun", 1));
}
