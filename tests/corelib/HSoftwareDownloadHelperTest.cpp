#include "HSoftwareDownloadHelper.h"

#include "HConfigHelper.h"
#include "HTools.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <openssl/evp.h>

#include <gtest/gtest.h>

#include <memory>

using Lumo::HSoftwareDownloadHelper;

namespace {

// A key pair of the test's own, standing for the publisher's.
class SigningKey
{
public:
    SigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {}

    QByteArray PublicKeyBase64() const
    {
        unsigned char raw[32];
        size_t size = sizeof raw;
        EVP_PKEY_get_raw_public_key(key_.get(), raw, &size);
        return QByteArray(reinterpret_cast<const char *>(raw), int(size)).toBase64();
    }

    QByteArray Sign(const QByteArray &message) const
    {
        std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
        unsigned char signature[64];
        size_t size = sizeof signature;
        EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get());
        EVP_DigestSign(context.get(), signature, &size, reinterpret_cast<const unsigned char *>(message.constData()),
                       message.size());
        return QByteArray(reinterpret_cast<const char *>(signature), int(size));
    }

private:
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key_;
};

// The update service on 127.0.0.1: answers GET requests for its files, 404 otherwise.
class FakeUpdateService : public QObject
{
public:
    FakeUpdateService()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        connect(&server_, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *socket = server_.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
                connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            }
        });
    }

    QString BaseUrl() const { return QString("http://127.0.0.1:%1/updates").arg(server_.serverPort()); }

    QMap<QString, QByteArray> files; // by path, "/updates/manifest.json"

private:
    void Serve(QTcpSocket *socket)
    {
        QByteArray request = socket->property("request").toByteArray() + socket->readAll();
        socket->setProperty("request", request);
        if (!request.contains("\r\n\r\n"))
            return;
        const QString path = QString::fromUtf8(QUrl::fromPercentEncoding(request.split(' ').value(1)).toUtf8());
        const bool found = files.contains(path);
        const QByteArray body = files.value(path);
        socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") +
                      QByteArray("Content-Length: ") + QByteArray::number(body.size()) +
                      "\r\nConnection: close\r\n\r\n" + body);
        socket->disconnectFromHost();
    }

    QTcpServer server_;
};

struct PackageListing
{
    QString version = "2.2.0.0";
    QString fileName = "Lumaris-2.2.0.0.run";
    QByteArray contents = QByteArray(100000, 'p');
    QByteArray publishedSha256; // empty: that of the contents
    bool forgeSignature = false;
};

class SoftwareDownloadHelperTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QDir(HSoftwareDownloadHelper::DownloadFolder()).removeRecursively();
        QDir().mkpath(Lumo::HTools::AppConfigLocation() + "/configer");
        QFile::remove(ConfigIni());
        Configure(service.BaseUrl(), key.PublicKeyBase64());
    }

    static QString ConfigIni() { return Lumo::HTools::AppConfigLocation() + "/configer/config.ini"; }

    static void Configure(const QString &baseUrl, const QByteArray &publicKey)
    {
        Lumo::HConfigHelper config(ConfigIni());
        config.Set("Update", "baseUrl", baseUrl);
        config.Set("Update", "publicKey", QString::fromLatin1(publicKey));
    }

    void Publish(const PackageListing &listing)
    {
        const QByteArray sha256 = listing.publishedSha256.isEmpty()
                                      ? QCryptographicHash::hash(listing.contents, QCryptographicHash::Sha256).toHex()
                                      : listing.publishedSha256;
        const qint64 size = listing.contents.size();
        QByteArray signature =
            key.Sign(Lumo::HUpdateManifest::SignedText(listing.version, "5e1f00aa", listing.fileName, size, sha256));
        if (listing.forgeSignature)
            signature[0] = char(signature[0] ^ 1);
        const QJsonObject manifest{{"version", listing.version},     {"build", "5e1f00aa"},
                                   {"fileName", listing.fileName},   {"size", double(size)},
                                   {"sha256", QString(sha256)},      {"signature", QString(signature.toBase64())}};
        service.files["/updates/manifest.json"] = QJsonDocument(manifest).toJson();
        service.files["/updates/" + listing.fileName] = listing.contents;
    }

    // Checks as the main window does and waits until the helper has an answer.
    void Check(HSoftwareDownloadHelper &helper)
    {
        helper.init();
        helper.CheckRemoteFile(QString(), {"2.1.1.0", "22551eb5", ""});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return helper.GetDownloadState() != HSoftwareDownloadHelper::NothingYet; }, 10000));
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
        QTest::qWaitFor([&] { return helper.GetDownloadState() == HSoftwareDownloadHelper::DownloadFinished; }, 10000));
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
        QTest::qWaitFor([&] { return helper.GetDownloadState() == HSoftwareDownloadHelper::DownloadFailed; }, 10000));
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
