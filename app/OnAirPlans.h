#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// The plan each project had on air, and since when, kept in a file of its own
// for the next start: a switch is not a change of the project and writes none
// of its file, and a power cut must not lose which plan was on air.
class OnAirPlans
{
public:
    struct Entry
    {
        QString planId;
        QDateTime since; // local time
    };

    explicit OnAirPlans(QString recordFile);

    // The entry of a project file; none when it has none or the file cannot be read.
    std::optional<Entry> Of(const QString &projectFile) const;
    // Writes the file at once; false (and logged) when it could not be written.
    bool Remember(const QString &projectFile, const QString &planId, const QDateTime &since) const;

private:
    QString recordFile;
};
