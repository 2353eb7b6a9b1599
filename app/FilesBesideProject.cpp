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

// As spelled by whoever reached it.
QString SpelledFolderOf(const QString &projectFile)
{
    return QDir::cleanPath(QFileInfo(projectFile).absolutePath());
}

// A link to a project file stands for the file it leads to: the show's plans
// lie beside that file, not beside the link.
QString FolderOfFileReached(const QString &projectFile)
{
    const QFileInfo file(projectFile);
    const QString real = file.isSymLink() ? file.canonicalFilePath() : QString();
    return real.isEmpty() ? SpelledFolderOf(projectFile) : QFileInfo(real).absolutePath();
}

} // namespace

FilesBesideProject::FilesBesideProject(const QString &savedFolder, const QString &projectFile)
    : savedFolder(savedFolder.isEmpty() ? QString() : QDir::cleanPath(savedFolder))
    , currentFolder(FolderOfFileReached(projectFile))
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

// A link the folder or the file was reached through may go, or lead
// elsewhere, once the show is copied; the folder it led to is what the plans
// lay in.
QString FilesBesideProject::FolderOf(const QString &projectFile)
{
    const QString reached = FolderOfFileReached(projectFile);
    const QString real = QFileInfo(reached).canonicalFilePath();
    return real.isEmpty() ? reached : real;
}

QString FilesBesideProject::NameToKeep(const QString &path, const QString &projectFile)
{
    const QFileInfo file(path);
    const QString folder = FolderOf(projectFile);
    if (!file.isAbsolute() || !SameDirectory(QDir::cleanPath(file.path()), folder))
        return path;
    return QDir(folder).filePath(file.fileName());
}
