#include "FilesBesideProject.h"

#include <QDir>
#include <QFileInfo>

FilesBesideProject::FilesBesideProject(const QString &savedFolder, const QString &projectFile)
    : savedFolder(savedFolder.isEmpty() ? QString() : QDir::cleanPath(savedFolder))
    , currentFolder(FolderOf(projectFile))
{
}

QString FilesBesideProject::Follow(const QString &path) const
{
    const QFileInfo file(path);
    // Only a file directly in that folder: the program folder may lie below the
    // folder a project was saved in, and is no part of the show.
    if (savedFolder.isEmpty() || !file.isAbsolute() || QDir::cleanPath(file.path()) != savedFolder)
        return path;
    return QDir(currentFolder).filePath(file.fileName());
}

QString FilesBesideProject::FolderOf(const QString &projectFile)
{
    return QDir::cleanPath(QFileInfo(projectFile).absolutePath());
}
