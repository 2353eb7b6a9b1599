#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>

#include <memory>

typedef struct evp_pkey_st EVP_PKEY;

namespace UpdateServiceFixtures {

// A key pair of the test's own, standing for the publisher's.
class SigningKey
{
public:
    SigningKey();
    QByteArray PublicKeyBase64() const;
    QByteArray Sign(const QByteArray &message) const;

private:
    std::unique_ptr<EVP_PKEY, void (*)(EVP_PKEY *)> key_;
};

// The update service on 127.0.0.1: answers GET requests for its files, 404
// otherwise; a silent service accepts connections and never answers.
class FakeUpdateService : public QObject
{
public:
    FakeUpdateService();

    QString BaseUrl() const;

    QMap<QString, QByteArray> files; // by path, "/updates/manifest.json"
    bool silent = false;

private:
    void Serve(class QTcpSocket *socket);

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

// Signs the listing's manifest and puts it and the package on the service.
void Publish(FakeUpdateService &service, const SigningKey &key, const PackageListing &listing);

// Writes the service's address and key into the per-user config.ini, group "Update".
void Configure(const QString &baseUrl, const QByteArray &publicKey);
QString ConfigIni();

} // namespace UpdateServiceFixtures
