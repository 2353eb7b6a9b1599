/*
 * Plays both the publisher and the server of an update. Publish signs a listing's fields, builds
 * the JSON manifest from the same values and stores manifest and package in the service's file
 * map, from which Serve answers by path. Configure writes the address and public key to the config
 * file. The server works through Qt signals, so the thread that owns it must run an event loop for
 * requests to be answered.
 */
#include "UpdateServiceFixtures.h"

#include "HConfigHelper.h"
#include "HTools.h"
#include "HUpdateManifest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTcpSocket>
#include <QUrl>

#include <openssl/evp.h>

namespace UpdateServiceFixtures {

SigningKey::SigningKey() : key_(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519"), &EVP_PKEY_free) {}

QByteArray SigningKey::PublicKeyBase64() const
{
    unsigned char raw[32];
    size_t size = sizeof raw;
    EVP_PKEY_get_raw_public_key(key_.get(), raw, &size);
    return QByteArray(reinterpret_cast<const char *>(raw), int(size)).toBase64();
}

QByteArray SigningKey::Sign(const QByteArray &message) const
{
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    unsigned char signature[64];
    size_t size = sizeof signature;
    // Ed25519 hashes the message itself, so the digest argument stays null and the signature is
    // made in one call.
    EVP_DigestSignInit(context.get(), nullptr, nullptr, nullptr, key_.get());
    EVP_DigestSign(context.get(), signature, &size, reinterpret_cast<const unsigned char *>(message.constData()),
                   message.size());
    return QByteArray(reinterpret_cast<const char *>(signature), int(size));
}

FakeUpdateService::FakeUpdateService()
{
    // Port 0 lets the system pick a free port; BaseUrl reads it back from the server.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket *socket = server_.nextPendingConnection()) {
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Serve(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QString FakeUpdateService::BaseUrl() const
{
    return QString("http://127.0.0.1:%1/updates").arg(server_.serverPort());
}

void FakeUpdateService::Serve(QTcpSocket *socket)
{
    // A request may arrive in several pieces, so the bytes so far are kept on the socket until the
    // blank line that ends the headers.
    QByteArray request = socket->property("request").toByteArray() + socket->readAll();
    socket->setProperty("request", request);
    if (silent || !request.contains("\r\n\r\n"))
        return;
    // "GET /updates/manifest.json HTTP/1.1" yields "/updates/manifest.json". A query string would
    // stay in the key and miss the map.
    const QString path = QString::fromUtf8(QUrl::fromPercentEncoding(request.split(' ').value(1)).toUtf8());
    const bool found = files.contains(path);
    const QByteArray body = files.value(path);
    socket->write((found ? "HTTP/1.1 200 OK\r\n" : "HTTP/1.1 404 Not Found\r\n") + QByteArray("Content-Length: ") +
                  QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body);
    // Qt closes the socket only after the pending bytes are written, so the body is not cut short.
    socket->disconnectFromHost();
}

void Publish(FakeUpdateService &service, const SigningKey &key, const PackageListing &listing)
{
    // A hash given by the listing goes into both the signed text and the manifest, so a wrong one
    // still carries a valid signature and only disagrees with the contents.
    const QByteArray sha256 = listing.publishedSha256.isEmpty()
                                  ? QCryptographicHash::hash(listing.contents, QCryptographicHash::Sha256).toHex()
                                  : listing.publishedSha256;
    const qint64 size = listing.contents.size();
    QByteArray signature =
        key.Sign(Lumo::HUpdateManifest::SignedText(listing.version, "5e1f00aa", listing.fileName, size, sha256));
    if (listing.forgeSignature)
        signature[0] = char(signature[0] ^ 1);
    const QJsonObject manifest{{"version", listing.version},   {"build", "5e1f00aa"},
                               {"fileName", listing.fileName}, {"size", double(size)},
                               {"sha256", QString(sha256)},    {"signature", QString(signature.toBase64())}};
    service.files["/updates/manifest.json"] = QJsonDocument(manifest).toJson();
    service.files["/updates/" + listing.fileName] = listing.contents;
}

QString ConfigIni()
{
    return Lumo::HTools::AppConfigLocation() + "/configer/config.ini";
}

void Configure(const QString &baseUrl, const QByteArray &publicKey)
{
    QDir().mkpath(Lumo::HTools::AppConfigLocation() + "/configer");
    Lumo::HConfigHelper config(ConfigIni());
    config.Set("Update", "baseUrl", baseUrl);
    config.Set("Update", "publicKey", QString::fromLatin1(publicKey));
}

} // namespace UpdateServiceFixtures
