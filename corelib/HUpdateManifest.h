#pragma once

#include "CorelibGlobal.h"

#include <QByteArray>
#include <QString>

namespace Lumo {

// The description of the latest software package that the update service
// publishes: a JSON object with "version", "build", "fileName", "size",
// "sha256" (hex) and "signature" (base64 Ed25519 over SignedText()). A
// manifest counts only when its signature verifies with the configured key and
// its file name stays inside the download folder (docs/software-update.md).
class CORELIB_EXPORT HUpdateManifest
{
public:
    // Empty and invalid until Parse accepts a text.
    HUpdateManifest() = default;

    // Fills a manifest from `json`; on refusal the result is invalid and
    // `error` says why.
    static HUpdateManifest Parse(const QByteArray &json, const QByteArray &publicKey, QString *error);
    // The bytes the publisher signs: the five fields, one per line.
    static QByteArray SignedText(const QString &version, const QString &build, const QString &fileName, qint64 size,
                                 const QByteArray &sha256Hex);
    // A plain file name: no separator, no "..", not ".", only printable characters.
    static bool IsPlainFileName(const QString &name);

    bool IsValid() const { return valid_; }
    QString Version() const { return version_; }
    QString Build() const { return build_; }
    QString FileName() const { return fileName_; }
    qint64 Size() const { return size_; }
    // Lower-case hex.
    QByteArray Sha256() const { return sha256_; }

private:
    bool valid_ = false;
    QString version_;
    QString build_;
    QString fileName_;
    qint64 size_ = 0;
    QByteArray sha256_;
};

} // namespace Lumo
