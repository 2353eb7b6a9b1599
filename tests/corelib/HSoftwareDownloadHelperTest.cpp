#include "HSoftwareDownloadHelper.h"

#include "HConfigHelper.h"
#include "HTools.h"
#include "TestPatience.h"
#include "UpdateServiceFixtures.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using Lumo::HSoftwareDownloadHelper;
using namespace UpdateServiceFixtures;

namespace {

class SoftwareDownloadHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(HSoftwareDownloadHelper::DownloadFolder()).removeRecursively();
        QFile::remove(ConfigIni());
        Configure(service.BaseUrl(), key.PublicKeyBase64());
    }

    void Publish(const PackageListing &listing) { UpdateServiceFixtures::Publish(service, key, listing); }

    // Checks as the main window does and waits until the helper has an answer.
    void Check(HSoftwareDownloadHelper &helper)
    {
        helper.init();
        helper.CheckRemoteFile(QString(), {"2.1.1.0", "22551eb5", ""});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return helper.GetDownloadState() != HSoftwareDownloadHelper::NothingYet; }, TestPatience::EffectMs));
    }

    static QStringList DownloadFolderEntries()
    {
        return QDir(HSoftwareDownloadHelper::DownloadFolder()).entryList(QDir::Files);
    }

    SigningKey key;
    FakeUpdateService service;
};

} // namespace

TEST_F(SoftwareDownloadHelperTest, ANewerVersionIsDownloadedAndPutInPlaceWhenItMatches)
{
    PackageListing listing;
    Publish(listing);
    HSoftwareDownloadHelper helper;
    Check(helper);
    ASSERT_EQ(helper.GetDownloadState(), HSoftwareDownloadHelper::CheckFinished);
    EXPECT_TRUE(helper.GetNeedUpdateSoftware());
    EXPECT_EQ(helper.GetSoftwareFileName(), listing.fileName);
    EXPECT_FALSE(helper.checkLocalExistLatestSoftware());

    helper.StartDownloadSoftware();
    EXPECT_EQ(helper.GetDownloadState(), HSoftwareDownloadHelper::Downloading);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return helper.GetDownloadState() == HSoftwareDownloadHelper::DownloadFinished; },
                        TestPatience::EffectMs));
    EXPECT_EQ(helper.GetProgress(), 100);
    EXPECT_EQ(DownloadFolderEntries(), QStringList{listing.fileName});
    QFile package(HSoftwareDownloadHelper::DownloadFolder() + "/" + listing.fileName);
    ASSERT_TRUE(package.open(QIODevice::ReadWrite));
    EXPECT_EQ(package.readAll(), listing.contents);
    EXPECT_TRUE(helper.checkLocalExistLatestSoftware());

    // The check reads the file again: a package changed on disk no longer counts.
    package.seek(10);
    package.write("x");
    package.close();
    EXPECT_FALSE(helper.checkLocalExistLatestSoftware());
}

TEST_F(SoftwareDownloadHelperTest, TheCheckAcceptsOnlySignedManifestsWithPlainFileNames)
{
    struct Case { const char *name; PackageListing listing; int status; bool needed; };
    PackageListing same, older, forged, climbing, nested;
    same.version = "2.1.1";
    older.version = "2.0.9.9";
    forged.forgeSignature = true;
    climbing.fileName = "../x";
    nested.fileName = "sub/Lumaris.run";
    const Case cases[] = {
        {"the same version", same, HSoftwareDownloadHelper::CheckFinished, false},
        {"an older version", older, HSoftwareDownloadHelper::CheckFinished, false},
        {"a forged signature", forged, HSoftwareDownloadHelper::CheckFailed, false},
        {"a name leaving the folder", climbing, HSoftwareDownloadHelper::CheckFailed, false},
        {"a name with a separator", nested, HSoftwareDownloadHelper::CheckFailed, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Publish(c.listing);
        HSoftwareDownloadHelper helper;
        Check(helper);
        EXPECT_EQ(helper.GetDownloadState(), c.status);
        EXPECT_EQ(helper.GetNeedUpdateSoftware(), c.needed);
        EXPECT_FALSE(helper.checkLocalExistLatestSoftware());
    }
    EXPECT_TRUE(DownloadFolderEntries().isEmpty());
}

TEST_F(SoftwareDownloadHelperTest, APackageThatDoesNotMatchItsSha256LeavesNoFile)
{
    PackageListing listing;
    listing.publishedSha256 = QByteArray(64, 'a');
    Publish(listing);
    HSoftwareDownloadHelper helper;
    Check(helper);
    ASSERT_EQ(helper.GetDownloadState(), HSoftwareDownloadHelper::CheckFinished);
    helper.StartDownloadSoftware();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return helper.GetDownloadState() == HSoftwareDownloadHelper::DownloadFailed; },
                        TestPatience::EffectMs));
    EXPECT_TRUE(DownloadFolderEntries().isEmpty());
    EXPECT_FALSE(helper.checkLocalExistLatestSoftware());
}

TEST_F(SoftwareDownloadHelperTest, WithoutAReachableAllowedServiceTheCheckFails)
{
    QTcpServer closed;
    ASSERT_TRUE(closed.listen(QHostAddress::LocalHost, 0));
    const QString gone = QString("http://127.0.0.1:%1/updates").arg(closed.serverPort());
    closed.close();
    const QString addresses[] = {gone, "", "http://192.0.2.1/updates", "ftp://127.0.0.1/updates"};
    for (const QString &address : addresses) {
        SCOPED_TRACE(address.toStdString());
        Configure(address, key.PublicKeyBase64());
        HSoftwareDownloadHelper helper;
        Check(helper);
        EXPECT_EQ(helper.GetDownloadState(), HSoftwareDownloadHelper::CheckFailed);
    }
}

TEST(SoftwareVersions, CompareAsDottedNumbers)
{
    struct Case { const char *a; const char *b; int order; };
    const Case cases[] = {{"2.10.0", "2.9.9", 1}, {"2.1.1.0", "2.1.1", 0}, {"2.1.1.0", "2.1.1.1", -1},
                          {"3", "2.99.99.99", 1}, {"2.1.1.0", "2.1.1.0", 0}};
    for (const Case &c : cases) {
        EXPECT_EQ(HSoftwareDownloadHelper::CompareVersions(c.a, c.b), c.order) << c.a << " vs " << c.b;
        EXPECT_EQ(HSoftwareDownloadHelper::CompareVersions(c.b, c.a), -c.order) << c.b << " vs " << c.a;
    }
}

TEST_F(SoftwareDownloadHelperTest, AServiceThatNeverAnswersTimesOut)
{
    service.silent = true;
    HSoftwareDownloadHelper helper;
    helper.SetTransferTimeoutMs(300);
    Check(helper);
    EXPECT_EQ(helper.GetDownloadState(), HSoftwareDownloadHelper::TimedOut);
}
