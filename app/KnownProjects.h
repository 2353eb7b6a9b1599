#pragma once

#include <QString>
#include <QStringList>

// The project files this program has created, opened or saved on this machine,
// kept in a file of their own: trimming or clearing the recent records does not
// shorten it. A resource file stays while any of these projects lists it, so a
// save-as copy off the recent list still keeps the files it shares.
class KnownProjects
{
public:
    explicit KnownProjects(QString listFile);

    // Absolute paths, in the order they became known; none when the list cannot be read.
    QStringList Files() const;
    // Both write the list at once; false when it could not be written.
    bool Add(const QString &projectFile);
    bool Remove(const QString &projectFile);

private:
    bool Write(const QStringList &files) const;

    QString listFile;
};
