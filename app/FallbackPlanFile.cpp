/*
 * Names the file for a plan kept in the program folder, and recognises names made for another
 * show. Both tasks go through Of and ShowKeyOf, so the name built and the name compared cannot
 * drift apart.
 */
#include "FallbackPlanFile.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

constexpr int ShowKeyLength = 16;

} // namespace

QString FallbackPlanFile::Of(const QString &programFolder, const QString &projectFile, const QString &planId)
{
    const QString key = ShowKeyOf(projectFile);
    return programFolder + planId + (key.isEmpty() ? QString() : "." + key) + ".lmp";
}

bool FallbackPlanFile::IsAnotherShows(const QString &file, const QString &projectFile, const QString &planId)
{
    // For plan "p1", "p1.0123456789abcdef.lmp" matches and captures "p1"; a name without a key,
    // such as "p1.lmp", does not match and so never counts as another show's.
    static const QRegularExpression keptForAShow(QString(R"(^(.+)\.[0-9a-f]{%1}\.lmp$)").arg(ShowKeyLength));
    const QString name = QFileInfo(file).fileName();
    const QRegularExpressionMatch match = keptForAShow.match(name);
    const QString ours = QFileInfo(Of(QString(), projectFile, planId)).fileName();
    return match.hasMatch() && match.captured(1) == planId && name != ours;
}

QString FallbackPlanFile::ShowKeyOf(const QString &projectFile)
{
    if (projectFile.trimmed().isEmpty())
        return QString();
    const QFileInfo file(projectFile);
    QString place = file.canonicalFilePath();
    // The canonical path is empty while the file does not exist.
    if (place.isEmpty()) {
        // Not written yet: its folder may lie on disk already.
        const QString folder = QFileInfo(file.absolutePath()).canonicalFilePath();
        place = folder.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : folder + "/" + file.fileName();
    }
    // SHA-1 gives 40 hex digits, of which the first 16 are kept.
    return QCryptographicHash::hash(place.toUtf8(), QCryptographicHash::Sha1).toHex().left(ShowKeyLength);
}
