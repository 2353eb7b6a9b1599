/*
 * Reads the switches and the project file from the command line, and rewrites a relative project
 * path before a change of folder.
 */
#include "StartupArguments.h"

#include <QDir>

StartupArguments StartupArguments::Parse(const QStringList &arguments)
{
    StartupArguments parsed;
    for (const QString &argument : arguments) {
        if (argument.compare("-noSingleInstance", Qt::CaseInsensitive) == 0)
            parsed.singleInstance = false;
    }
    // Gives an empty string for an empty list; a switch in first place is kept here too.
    parsed.firstArgument = arguments.value(0);
    return parsed;
}

QString StartupArguments::ProjectToOpen() const
{
    return firstArgument.endsWith(".lmpp", Qt::CaseSensitive) ? firstArgument : QString();
}

QStringList StartupArguments::WithAbsoluteProject(QStringList arguments, const QString &startFolder)
{
    StartupArguments parsed;
    parsed.firstArgument = arguments.value(0);
    const QString project = parsed.ProjectToOpen();
    // A non-empty project proves that element 0 exists. From "/home/u", "a/../b.lmpp" becomes
    // "/home/u/b.lmpp".
    if (!project.isEmpty() && QDir::isRelativePath(project))
        arguments[0] = QDir::cleanPath(QDir(startFolder).absoluteFilePath(project));
    return arguments;
}
