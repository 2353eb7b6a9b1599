/*
 * Decides whether a document may go to the desktop, and passes it on. Open asks MayOpen first and
 * logs the reason it gives; both work on the path with links resolved.
 */
#include "HLocalDocument.h"

#include "HLogger.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace Lumo {

bool HLocalDocument::MayOpen(const QString &path, const QStringList &suffixes, QString *reason)
{
    // A link is judged by what it points to, which is what the desktop opens.
    const QFileInfo info(QFileInfo(path).canonicalFilePath());
    // Stays empty unless a check fails. The first failing check sets it, so a missing file is
    // reported as such and not as a wrong suffix.
    QString why;
    if (info.filePath().isEmpty())
        why = QStringLiteral("no such file");
    else if (!info.isFile())
        why = QStringLiteral("not a regular file");
    else if (info.isExecutable())
        why = QStringLiteral("an executable file");
    else if (!suffixes.contains(info.suffix(), Qt::CaseInsensitive))
        why = QStringLiteral("not a %1 document").arg(suffixes.join(QLatin1Char('/')));
    // Also written on success, when it clears what the caller's string held.
    if (reason)
        *reason = why;
    return why.isEmpty();
}

bool HLocalDocument::Open(const QString &path, const QStringList &suffixes)
{
    QString reason;
    if (!MayOpen(path, suffixes, &reason)) {
        HLogger::Instance()->log(HLogLevel::Error, "Refused to open {}: {}", path.toStdString(), reason.toStdString());
        return false;
    }
    // Resolved here as well, so the desktop gets the target's name and not the link's.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).canonicalFilePath()))) {
        HLogger::Instance()->log(HLogLevel::Warning, "The desktop could not open {}", path.toStdString());
        return false;
    }
    return true;
}

} // namespace Lumo
