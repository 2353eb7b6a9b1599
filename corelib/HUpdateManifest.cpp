/*
 * Turns the update service's JSON into a manifest that is marked valid only after every check has
 * passed. Parse reads the fields, checks version, size and digest form, rebuilds the signed bytes
 * with SignedText, verifies them with the given key, and last checks the file name. The first
 * failed check ends the work through Refuse, which returns a fresh invalid manifest, so no
 * half-read fields reach the caller.
 */
#include "HUpdateManifest.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <openssl/evp.h>

#include <memory>

namespace Lumo {

namespace {

constexpr int Ed25519KeyBytes = 32;
constexpr int Ed25519SignatureBytes = 64;
constexpr int Sha256HexDigits = 64;

bool VerifyEd25519(const QByteArray &publicKey, const QByteArray &message, const QByteArray &signature)
{
    // OpenSSL is handed raw pointers, so wrong lengths, including an empty key or signature, are
    // turned away first.
    if (publicKey.size() != Ed25519KeyBytes || signature.size() != Ed25519SignatureBytes)
        return false;
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(
        EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr,
                                    reinterpret_cast<const unsigned char *>(publicKey.constData()), publicKey.size()),
        &EVP_PKEY_free);
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    // The digest argument is null because Ed25519 does its own hashing.
    if (!key || !context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1)
        return false;
    // Anything but 1 is a failure; OpenSSL may also return negative values for errors.
    return EVP_DigestVerify(context.get(), reinterpret_cast<const unsigned char *>(signature.constData()),
                            signature.size(), reinterpret_cast<const unsigned char *>(message.constData()),
                            message.size()) == 1;
}

bool IsLowerHex(const QByteArray &text)
{
    for (char c : text) {
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')))
            return false;
    }
    return true;
}

HUpdateManifest Refuse(QString *error, const QString &reason)
{
    if (error)
        *error = reason;
    return {};
}

} // namespace

HUpdateManifest HUpdateManifest::Parse(const QByteArray &json, const QByteArray &publicKey, QString *error)
{
    const QJsonDocument document = QJsonDocument::fromJson(json);
    if (!document.isObject())
        return Refuse(error, "the manifest is not a JSON object");
    const QJsonObject object = document.object();
    HUpdateManifest manifest;
    manifest.version_ = object.value("version").toString();
    manifest.build_ = object.value("build").toString();
    manifest.fileName_ = object.value("fileName").toString();
    // A missing or non-numeric size becomes -1, which the range check refuses.
    const double size = object.value("size").toDouble(-1);
    manifest.sha256_ = object.value("sha256").toString().toLower().toLatin1();
    const QByteArray signature = QByteArray::fromBase64(object.value("signature").toString().toLatin1());
    if (manifest.version_.isEmpty())
        return Refuse(error, "the manifest names no version");
    // The range is tested before the cast, as converting an out-of-range double is undefined; the
    // negated form also catches NaN. Up to 2^53 a double holds every whole number exactly. A size
    // of 10.5 is refused because its cast gives 10.
    if (!(size >= 0 && size <= 9007199254740992.0) || size != qint64(size))
        return Refuse(error, "the manifest's size is not a whole number of bytes");
    manifest.size_ = qint64(size);
    if (manifest.sha256_.size() != Sha256HexDigits || !IsLowerHex(manifest.sha256_))
        return Refuse(error, "the manifest's SHA-256 is not 64 hex digits");
    if (!VerifyEd25519(publicKey, SignedText(manifest.version_, manifest.build_, manifest.fileName_, manifest.size_,
                                             manifest.sha256_),
                       signature))
        return Refuse(error, "the manifest's signature does not verify with the configured key");
    // Checked after the signature, so a refusal here is the publisher's mistake, not a forgery.
    if (!IsPlainFileName(manifest.fileName_))
        return Refuse(error, "the manifest's file name \"" + manifest.fileName_ + "\" is not a plain file name");
    manifest.valid_ = true;
    return manifest;
}

QByteArray HUpdateManifest::SignedText(const QString &version, const QString &build, const QString &fileName,
                                       qint64 size, const QByteArray &sha256Hex)
{
    // Field order and separators must match the publisher byte for byte, and lower-casing keeps
    // the digest's case from mattering.
    return version.toUtf8() + '\n' + build.toUtf8() + '\n' + fileName.toUtf8() + '\n' + QByteArray::number(size) +
           '\n' + sha256Hex.toLower();
}

bool HUpdateManifest::IsPlainFileName(const QString &name)
{
    // A name like "a..b" is refused too, since ".." may not occur anywhere.
    if (name.isEmpty() || name == "." || name.contains(".."))
        return false;
    for (QChar c : name) {
        if (c == '/' || c == '\\' || !c.isPrint())
            return false;
    }
    return true;
}

} // namespace Lumo
