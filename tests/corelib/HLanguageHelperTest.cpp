#include "HLanguageHelper.h"

#include "TestEnvironment.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QProcess>

#include <gtest/gtest.h>

using Lumo::HLanguageHelper;

namespace {

// Compiles a one-message Chinese catalogue into `folder` as "<base>_zh_CN.qm".
bool WriteCatalogue(const QString &folder, const QString &base, const char *context, const char *source,
                    const QString &translation)
{
    QDir().mkpath(folder);
    const QString ts = QDir(folder).filePath(base + "_zh_CN.ts");
    QFile file(ts);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(QString("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n"
                       "<TS version=\"2.1\" language=\"zh_CN\"><context><name>%1</name>"
                       "<message><source>%2</source><translation>%3</translation></message>"
                       "</context></TS>\n")
                   .arg(context, source, translation)
                   .toUtf8());
    file.close();
    const QString lrelease = QLibraryInfo::location(QLibraryInfo::BinariesPath) + "/lrelease";
    return QProcess::execute(lrelease, {"-silent", ts, "-qm", QDir(folder).filePath(base + "_zh_CN.qm")}) == 0;
}

class HLanguageHelperTest : public ::testing::Test
{
protected:
    void TearDown() override { HLanguageHelper::GetInstance()->SetLanguage("en"); }
};

} // namespace

TEST_F(HLanguageHelperTest, OnlyKnownLanguagesAreTaken)
{
    HLanguageHelper *helper = HLanguageHelper::GetInstance();
    ASSERT_TRUE(helper->SetLanguage("en"));
    EXPECT_FALSE(helper->SetLanguage("fr"));
    EXPECT_FALSE(helper->SetLanguage(""));
    EXPECT_EQ(helper->GetCurrentLanguage(), "en");
}

TEST_F(HLanguageHelperTest, SwitchingInstallsAndRemovesCatalogues)
{
    const QString folder = QDir(TestEnvironment::TempRoot()).filePath("translations");
    ASSERT_TRUE(WriteCatalogue(folder, "lumaris", "MainWindow", "Exit", QString::fromUtf8("退出")));
    ASSERT_TRUE(WriteCatalogue(folder, "kinds", "HLanguageHelper", "weather", QString::fromUtf8("天气")));
    HLanguageHelper *helper = HLanguageHelper::GetInstance();
    helper->SetTranslationFolder(folder);

    ASSERT_TRUE(helper->SetLanguage("zh_CN"));
    EXPECT_EQ(helper->GetCurrentLanguage(), "zh_CN");
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "Exit"), QString::fromUtf8("退出"));
    EXPECT_EQ(helper->GetPluginTranslateType("weather"), QString::fromUtf8("天气"));
    EXPECT_EQ(helper->GetPluginTranslateType("clock"), "clock");

    ASSERT_TRUE(helper->SetLanguage("en"));
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "Exit"), "Exit");
    EXPECT_EQ(helper->GetPluginTranslateType("weather"), "Weather");
}

// In English no catalogue names the kinds; the column shows names, not the keys.
TEST_F(HLanguageHelperTest, KindsWithoutATranslationShowTheirEnglishNames)
{
    HLanguageHelper *helper = HLanguageHelper::GetInstance();
    ASSERT_TRUE(helper->SetLanguage("en"));
    struct Case { const char *pluginType; const char *shown; };
    const Case cases[] = {{"image", "Image"}, {"WPS", "Document"}, {"Text", "Text"},
                          {"analog clock", "Analog Clock"}, {"composite resource", "Playlist"},
                          {"unknown kind", "unknown kind"}};
    for (const Case &c : cases)
        EXPECT_EQ(helper->GetPluginTranslateType(c.pluginType), c.shown) << c.pluginType;
}

TEST_F(HLanguageHelperTest, ShippedCatalogueNamesEveryContentKindApart)
{
    HLanguageHelper *helper = HLanguageHelper::GetInstance();
    helper->SetTranslationFolder(qEnvironmentVariable("LUMO_APP_DIR") + "/translations");
    ASSERT_TRUE(helper->SetLanguage("zh_CN"));
    const QStringList kinds = {"digital clock", "analog clock", "weather", "count", "countdown", "composite resource"};
    QStringList names;
    for (const QString &kind : kinds) {
        const QString name = helper->GetPluginTranslateType(kind);
        EXPECT_NE(name, kind) << kind.toStdString() << " has no entry";
        EXPECT_FALSE(names.contains(name)) << name.toStdString() << " names two kinds";
        names.append(name);
    }
}
