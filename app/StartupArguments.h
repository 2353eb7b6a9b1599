#pragma once

#include <QString>
#include <QStringList>

// What the command line asks of a start. Switches are compared without regard
// to letter case; "-auto" (given by the crash restart) changes nothing.
struct StartupArguments
{
    // The arguments after the program path.
    static StartupArguments Parse(const QStringList &arguments);

    // The first argument when it names a project file (".lmpp", letter case as written).
    QString ProjectToOpen() const;
    // The arguments with a relative project file made absolute against the folder
    // the program was started in, so that it still names that file from the
    // program folder, where the start hands over.
    static QStringList WithAbsoluteProject(QStringList arguments, const QString &startFolder);

    bool singleInstance = true;
    QString firstArgument;
};
