#include "FilesBesideProject.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>

namespace {

// One directory on one device, whatever path reaches it.
bool SameDirectory(const QString &first, const QString &second)
{
    struct stat a {};
    struct stat b {};
    return ::stat(QFile::encodeName(first).constData(), &a) == 0
        && ::stat(QFile::encodeName(second).constData(), &b) == 0 && S_ISDIR(a.st_mode) && a.st_dev == b.st_dev
        && a.st_ino == b.st_ino;
}

} // namespace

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
    if (savedFolder.isEmpty() || !file.isAbsolute() || !IsSavedFolder(QDir::cleanPath(file.path())))
        return path;
    return QDir(currentFolder).filePath(file.fileName());
}

bool FilesBesideProject::IsSavedFolder(const QString &folder) const
{
    return folder == savedFolder || SameDirectory(folder, savedFolder);
}

QString FilesBesideProject::FolderOf(const QString &projectFile)
{
    return QDir::cleanPath(QFileInfo(projectFile).absolutePath());
}
