#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Relative paths of the program (style sheet, effects, language list) hold only
// in its own folder, so a start from elsewhere hands over to a copy started there.
class StartupRestart
{
public:
    // Starts a program detached; true when it started.
    using Launcher = std::function<bool(const QString &program, const QStringList &arguments,
                                        const QString &workingFolder)>;

    // True when the two name one folder, symbolic links resolved.
    static bool SameFolder(const QString &a, const QString &b);
    // Starts "<programFolder>/<appName>" with the arguments in the program folder
    // unless the working folder is that folder. True when a copy was started and
    // this process should end; false to go on here.
    static bool FromProgramFolder(const QString &programFolder, const QString &workingFolder,
                                  const QString &appName, const QStringList &arguments,
                                  const Launcher &launch);
    // The launcher of the program: QProcess, detached.
    static Launcher DetachedLauncher();
};
