/*
 * Writes and removes a desktop file that starts the program at login. Write and Remove both get
 * the path from FilePath, so they must be given the same application name to meet on one file.
 */
#include "HAutostartEntry.h"

#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

QString HAutostartEntry::FilePath(const QString &applicationName)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/autostart/" + applicationName +
           ".desktop";
}

QString HAutostartEntry::ExecValue(const QString &executablePath)
{
    QString quoted;
    for (const QChar c : executablePath) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            quoted += '\\';
        quoted += c;
    }
    // Inside the quotes the argument rules hold; the key's value then escapes
    // backslashes once more, and "%" would start a field code.
    quoted = '"' + quoted + '"';
    // The doubling also covers the backslashes added above: a$b is first quoted as "a\$b" and ends
    // as "a\\$b", while 50% becomes 50%%.
    return quoted.replace('\\', "\\\\").replace('%', "%%");
}

bool HAutostartEntry::Write(const QString &applicationName, const QString &executablePath)
{
    const QString path = FilePath(applicationName);
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    // The text goes to a temporary file that replaces the entry on commit, so a failed write
    // leaves an earlier entry intact.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    const QString entry = "[Desktop Entry]\nType=Application\nName=" + applicationName +
                          "\nExec=" + ExecValue(executablePath) + "\nX-GNOME-Autostart-enabled=true\n";
    file.write(entry.toUtf8());
    // Also false when the write before it failed, which is why that result is not looked at.
    return file.commit();
}

void HAutostartEntry::Remove(const QString &applicationName)
{
    QFile::remove(FilePath(applicationName));
}
