/*
 * Finds and deletes a resource's page images, holding each listed path to the resource's own
 * folder. RemovePages sorts out document kinds and ids first, then passes each existing file
 * through PageInside and deletes the resolved path it gives back. A file that fails a check is
 * skipped and the rest are still handled.
 */
#include "HDocumentPageFiles.h"

#include "HDocumentConverter.h"
#include "HLogger.h"
#include "HTools.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Lumo {

namespace {

bool IsSpreadsheetOrPresentation(int documentKind)
{
    return documentKind == 1 || documentKind == 2;
}

bool KeepsPagesOnDisk(int documentKind)
{
    return documentKind != 0 && documentKind != 3 && !IsSpreadsheetOrPresentation(documentKind);
}

void LogLeftAlone(const QString &file, const QString &reason)
{
    HLogger::Instance()->log(HLogLevel::Warning, "Document page {} not removed: {}", file.toStdString(),
                             reason.toStdString());
}

// Changes the permissions only when the owner's write bit is missing. False means the change
// failed; RemovePages then leaves the page and does not count it.
bool MakeWritable(const QString &file)
{
    const QFileDevice::Permissions permissions = QFile::permissions(file);
    return permissions.testFlag(QFileDevice::WriteUser) || QFile::setPermissions(file, permissions | QFileDevice::WriteUser);
}

} // namespace

QString HDocumentPageFiles::PageFolder(const QString &resourceId)
{
    return HTools::DocumentPagesFolder() + '/' + resourceId;
}

QString HDocumentPageFiles::PageInside(const QString &resourceId, const QString &file)
{
    // An id like "" or ".." would widen the page folder to other resources' pages or beyond.
    if (!HDocumentConverter::IsResourceId(resourceId))
        return QString();
    // canonicalFilePath is empty for a path that does not exist, so a missing folder or page ends
    // in an empty result.
    const QString folder = QFileInfo(PageFolder(resourceId)).canonicalFilePath();
    const QString real = QFileInfo(file).canonicalFilePath();
    // The slash matters: without it a folder ending in "ab" would also accept files from a
    // neighbour ending in "abc".
    if (folder.isEmpty() || !real.startsWith(folder + '/') || !QFileInfo(real).isFile())
        return QString();
    return real;
}

int HDocumentPageFiles::RemovePages(const QString &resourceId, int documentKind, const QStringList &files)
{
    if (KeepsPagesOnDisk(documentKind) || files.isEmpty())
        return 0;
    // An id like "" or ".." would widen the page folder to other resources' pages or beyond.
    if (!HDocumentConverter::IsResourceId(resourceId)) {
        LogLeftAlone(files.join(", "), QStringLiteral("\"%1\" is no resource id").arg(resourceId));
        return 0;
    }
    // Compared and removed by real paths, so neither ".." nor a link leads out of the folder.
    const QString folder = QFileInfo(PageFolder(resourceId)).canonicalFilePath();
    const bool forceWritable = IsSpreadsheetOrPresentation(documentKind);
    int removed = 0;
    for (const QString &file : files) {
        // A page already gone is passed over without a log line.
        if (!QFileInfo::exists(file))
            continue;
        const QString real = PageInside(resourceId, file);
        if (real.isEmpty()) {
            LogLeftAlone(file, QStringLiteral("it is not inside %1").arg(PageFolder(resourceId)));
            continue;
        }
        if (forceWritable && !MakeWritable(real))
            continue;
        if (QFile::remove(real))
            ++removed;
    }
    if (forceWritable && !folder.isEmpty()) {
        qDebug() << "dir: " << folder;
        QDir().rmdir(folder); // only when empty
    }
    return removed;
}

} // namespace Lumo
