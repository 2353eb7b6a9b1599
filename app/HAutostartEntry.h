#pragma once

#include <QString>

// The program's entry in the desktop's start-up list: an XDG autostart file
// "autostart/<application name>.desktop" under the user's configuration folder.
class HAutostartEntry
{
public:
    // Writes the entry that starts the executable; false when it cannot be written.
    static bool Write(const QString &applicationName, const QString &executablePath);
    // Removes the entry; an entry that is not there is no error.
    static void Remove(const QString &applicationName);
    static QString FilePath(const QString &applicationName);
    // The executable as one quoted argument of an Exec key, escaped as the
    // Desktop Entry rules ask, so a path with blanks or quotes stays one argument.
    static QString ExecValue(const QString &executablePath);
};
