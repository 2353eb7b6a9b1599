#pragma once

#include <QString>

// Where a file that a project file names lies now. The project file names its
// plan files and pictures by absolute path, as older versions read them; it
// also keeps the folder it was written in. A file that lay in that folder lies
// beside the project file wherever the project file lies now, so a show folder
// copied or moved as a whole keeps to its own files. A project file that keeps
// no folder (written before it was kept) names its files where they lie.
class FilesBesideProject
{
public:
    // `savedFolder` as the project file keeps it, `projectFile` where it lies
    // now: through a link to it, where the file the link leads to lies.
    FilesBesideProject(const QString &savedFolder, const QString &projectFile);

    QString Follow(const QString &path) const;
    // The folder to keep in a project file written to `projectFile`, as the file
    // system sees it while it lies on disk: through a link to the file, the
    // folder of the file it leads to.
    static QString FolderOf(const QString &projectFile);
    // `path` as that project file names it: a file directly in its folder, by
    // whatever path it was reached, is named in the folder kept, so that the
    // comparison by spelling holds once a link it was reached through is gone.
    static QString NameToKeep(const QString &path, const QString &projectFile);

private:
    // The saved folder by its spelling or, while both lie on disk, as the file
    // system sees it: reached through a link, or spelled otherwise on a medium
    // that ignores case.
    bool IsSavedFolder(const QString &folder) const;

    QString savedFolder;
    QString currentFolder;
};
