#pragma once

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QTime>

#include <optional>

// The plays of plans read back from the daily operation log files
// ("Lumo_yyyy-MM-dd.txt"): each "[operation]" line about a program that
// begins or ends is a record; records of one plan id are paired into plays,
// and the plays are counted per id. Reads only; no widgets.
class HPlanLogRecords
{
public:
    // Which lines a view keeps. Lines whose time stamp does not parse pass the
    // date and time tests.
    struct Filter
    {
        QDate firstDay;
        QDate lastDay;
        bool allDay = false;
        QTime startTime; // both ends inclusive, to the second
        QTime stopTime;
        QString keyword; // kept names contain it, case-sensitively; empty keeps all
    };

    struct Record
    {
        QString time; // "yyyy-MM-dd hh:mm:ss", local
        QString offset; // from UTC, "+02:00"; empty when the line carries none
        QString objectType;
        QString play; // "begin", "end" or "fail"
        QString id;
        QString name;
    };

    // A side without a record is empty. A plan that failed to load
    // gives a failed row, without a stop time, that counts as no play.
    struct PlayRow
    {
        QString startTime;
        QString stopTime;
        QString id;
        QString name;
        bool failed = false;
    };

    explicit HPlanLogRecords(const QString &folder);

    // The day file under the folder.
    QString DayFilePath(const QDate &day) const;

    // Replaces the records with the lines of one day, from the day's file and
    // the file before it.
    void ReadDay(const QDate &day, const Filter &filter);
    // Replaces the records with the lines of the days from the filter's first
    // to its last day, read from their existing files and the one before them,
    // in date order; none when the range is reversed.
    void ReadRange(const Filter &filter);
    // Pairs the records into play rows and counts them per id. The rows show
    // the stamps with their offsets when the records carry more than one, as
    // in the night summer time ends.
    void PairRecords();

    const QList<Record> &Records() const { return records; }
    const QList<PlayRow> &PlayRows() const { return playRows; }
    // Of the rows that are not failed:
    const QHash<QString, int> &PlayCountPerId() const { return playCountPerId; }
    const QHash<QString, QString> &NamePerId() const { return namePerId; }
    // The ids of the play rows that are not failed, each once, in the order of their first row.
    QStringList PlayedIds() const;

    // The record a line gives, if it is a begin, end or failed load of a
    // program and passes the filter.
    static std::optional<Record> ParseLine(const QString &line, const Filter &filter);

private:
    void ReadFiles(const QDate &firstDay, const QDate &lastDay, const Filter &filter);
    void ReadFile(const QString &path, const Filter &filter);
    bool MixedOffsets() const;
    bool IsPlay(int index, const QString &play) const;
    void CountPlays();

    QString folder;
    QList<Record> records;
    QList<PlayRow> playRows;
    QHash<QString, int> playCountPerId;
    QHash<QString, QString> namePerId;
};
