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

    bool singleInstance = true;
    QString firstArgument;
};
