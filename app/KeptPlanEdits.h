#pragma once

#include <QList>
#include <QString>

// The edits kept in the program folder for plans shown while their own files
// could not be read, by show, in a file of this program's own: the show's
// project file goes on naming each plan's own file (another computer opens it
// too), and a restart still finds the edit to offer once the file is back.
class KeptPlanEdits
{
public:
    struct Entry
    {
        QString planId;
        QString ownFile;
        QString ownThumbnail;
        QString edit; // the file in the program folder that holds the edit
    };

    explicit KeptPlanEdits(QString recordFile);

    // The entries of a project file; none when it has none or the record cannot be read.
    QList<Entry> Of(const QString &projectFile) const;
    // Each writes the record at once, and only when it changes; false (and
    // logged) when it could not be written.
    bool Remember(const QString &projectFile, const Entry &entry) const;
    bool Forget(const QString &projectFile, const QString &planId) const;

private:
    QString recordFile;
};
