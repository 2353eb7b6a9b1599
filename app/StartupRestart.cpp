/*
 * Starts the program again from its own folder when the working folder is another one.
 */
#include "StartupRestart.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace {

QString CanonicalFolder(const QString &folder)
{
    // Resolves symbolic links, so two routes to one folder compare equal; it is empty for a folder
    // that does not exist.
    const QString canonical = QFileInfo(folder).canonicalFilePath();
    return canonical.isEmpty() ? QDir::cleanPath(QDir(folder).absolutePath()) : canonical;
}

} // namespace

bool StartupRestart::SameFolder(const QString &a, const QString &b)
{
    return CanonicalFolder(a) == CanonicalFolder(b);
}

bool StartupRestart::FromProgramFolder(const QString &programFolder, const QString &workingFolder,
                                       const QString &appName, const QStringList &arguments,
                                       const Launcher &launch)
{
    // The new process works in the program folder and so stops here instead of restarting again.
    // False therefore means either no need or a failed launch.
    if (SameFolder(programFolder, workingFolder))
        return false;
    return launch(QDir(programFolder).filePath(appName), arguments, programFolder);
}

StartupRestart::Launcher StartupRestart::DetachedLauncher()
{
    return [](const QString &program, const QStringList &arguments, const QString &workingFolder) {
        return QProcess::startDetached(program, arguments, workingFolder);
    };
}
