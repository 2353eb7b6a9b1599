/*
 * Writes the pictures and resource records that tests load; both writers take their path from
 * TempPath, so a name may hold subfolders not made yet.
 */
#include "RecentProjectFiles.h"

#include "resources/IHResourceFile.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QImage>

namespace RecentProjectFiles {

QString TempPath(const QString &name)
{
    const QString path = QDir(TestEnvironment::TempRoot()).filePath(name);
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

QString WritePicture(const QString &name, const QColor &colour)
{
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(colour);
    const QString path = TempPath(name);
    picture.save(path, "PNG");
    return path;
}

QString WriteResource(const QString &name, const QString &kind, const QString &thumbnail)
{
    Lumo::IHResourceFile record;
    record.pluginType = kind;
    record.data.thumbnail = thumbnail;
    // The record keeps its own path, the one it is saved to and the caller gets back.
    record.fileDes = TempPath(name);
    record.Save(record.fileDes);
    return record.fileDes;
}

} // namespace RecentProjectFiles
