/*
 * Turns a website resource's id into the paths of its files under the user's config folder; an
 * unusable id gives an empty path, on which the area and the edit dialog start no host.
 */
#include "HWebsiteFiles.h"

#include "resources/HWebsiteResourceFile.h"

#include <QRegularExpression>
#include <QStandardPaths>

namespace Lumo {

QString HWebsiteFiles::ResourceDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/resource/website/";
}

QString HWebsiteFiles::ThumbnailDir()
{
    return ResourceDir() + "thumbnail/";
}

QString HWebsiteFiles::CookieDir()
{
    // No slash at the end, unlike the other two folders.
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/resource/website" + "/cookies";
}

bool HWebsiteFiles::UsableId(const QString &id)
{
    // A slash or dot fails the match, so "../x" cannot lead out of the folder; an empty id fails
    // too.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_{}-]+$"));
    return plain.match(id).hasMatch();
}

QString HWebsiteFiles::LmprPath(const QString &id)
{
    return UsableId(id) ? ResourceDir() + id + ".lmpr" : QString();
}

QString HWebsiteFiles::ThumbnailPath(const QString &id)
{
    return UsableId(id) ? ThumbnailDir() + id + ".png" : QString();
}

QString HWebsiteFiles::FaviconPath(const QString &id)
{
    return UsableId(id) ? ThumbnailDir() + id + ".ico" : QString();
}

bool HWebsiteFiles::DeriveImagePaths(HWebsiteResourceFile &record)
{
    // Overwrites both paths even on failure, leaving them empty; both hang on the same id, so
    // testing one is enough.
    record.data.thumbnail = ThumbnailPath(record.id);
    record.data.faviconName = FaviconPath(record.id);
    return !record.data.thumbnail.isEmpty();
}

} // namespace Lumo
