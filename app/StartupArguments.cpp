#include "StartupArguments.h"

StartupArguments StartupArguments::Parse(const QStringList &arguments)
{
    StartupArguments parsed;
    for (const QString &argument : arguments) {
        if (argument.compare("-noSingleInstance", Qt::CaseInsensitive) == 0)
            parsed.singleInstance = false;
    }
    parsed.firstArgument = arguments.value(0);
    return parsed;
}

QString StartupArguments::ProjectToOpen() const
{
    return firstArgument.endsWith(".lmpp", Qt::CaseSensitive) ? firstArgument : QString();
}
