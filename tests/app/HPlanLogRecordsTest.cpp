/*
 * Checks how lines of the plan log become plays. ParseLine turns one line into a record or drops
 * it, by its form and by the filter; ReadDay and ReadRange gather the records of the day files;
 * PairRecords then builds from them the rows, played ids, counts and names that the getters
 * return. Reading therefore comes first and pairing second, each time the log object is used for
 * plays. The tests write their own files to temporary folders, except for one that reads back what
 * the logger itself wrote.
 */
#include "HPlanLogRecords.h"

#include "HLogger.h"
#include "PlanLogFiles.h"

#include <QDir>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <QtPrinters.h>
#include <gtest/gtest.h>

using PlanLogFiles::Line;

namespace {

const QDate May1(2024, 5, 1);

// The fields are first day, last day, all-day flag, window start, window stop and keyword. The
// all-day flag makes the invalid times harmless, and the empty keyword lets every name through.
HPlanLogRecords::Filter WholeDay(const QDate &day)
{
    return {day, day, true, QTime(), QTime(), QString()};
}

// Always about May 1, so a case that uses it must stamp its line with that day to reach the time
// check.
HPlanLogRecords::Filter Window(const QTime &start, const QTime &stop, const QString &keyword = {})
{
    return {May1, May1, false, start, stop, keyword};
}

// Each play row as "name start..stop".
QStringList RowTexts(const HPlanLogRecords &log)
{
    QStringList texts;
    // A failure is shown in place of the stop time. A missing begin or end leaves its side of the
    // dots empty, so "Plan P1 10:00.." would be a play still running.
    for (const HPlanLogRecords::PlayRow &row : log.PlayRows())
        texts << row.name + " " + row.startTime + ".." + (row.failed ? "failed" : row.stopTime);
    return texts;
}

} // namespace

TEST(HPlanLogRecords, KeepsOnlyBeginsAndEndsOfProgramsWithIdAndName)
{
    struct Case { const char *name; QString line; bool kept; };
    // Each refused line breaks one rule. The level and the type must match exactly, in case too;
    // the id must be a string, so the number 7 is not converted; id and name must not be empty. A
    // trailing line end does no harm, and brackets inside a name must not be mistaken for those
    // around the stamp and the level.
    const Case cases[] = {
        {"begin", Line("2024-05-01 10:00:00", "begin", "P1", "Morning"), true},
        {"end", Line("2024-05-01 10:00:00", "end", "P1", "Morning"), true},
        {"failed load", Line("2024-05-01 10:00:00", "fail", "P1", "Morning"), true},
        {"other play", Line("2024-05-01 10:00:00", "pause", "P1", "Morning"), false},
        {"empty id", Line("2024-05-01 10:00:00", "begin", "", "Morning"), false},
        {"empty name", Line("2024-05-01 10:00:00", "begin", "P1", ""), false},
        {"area unit line", Line("2024-05-01 10:00:00", "begin", "R1", "clip", "lmprFile"), false},
        {"other level", QString(Line("2024-05-01 10:00:00", "begin", "P1", "M")).replace("[operation]", "[info]"), false},
        {"level in other case", QString(Line("2024-05-01 10:00:00", "begin", "P1", "M")).replace("operation", "Operation"), false},
        {"not an object", "[2024-05-01 10:00:00:123 +02:00][operation] [\"program\"]", false},
        {"not JSON", "[2024-05-01 10:00:00:123 +02:00][operation] {\"objectType\":", false},
        {"id not a string", "[2024-05-01 10:00:00:123][operation] {\"objectType\":\"program\",\"data\":{\"play\":\"begin\",\"id\":7,\"name\":\"M\"}}", false},
        {"data not an object", "[2024-05-01 10:00:00:123][operation] {\"objectType\":\"program\",\"data\":\"begin\"}", false},
        {"Windows line end", Line("2024-05-01 10:00:00", "begin", "P1", "Morning") + "\r\n", true},
        {"name with brackets", Line("2024-05-01 10:00:00", "begin", "P1", "Plan [2]"), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<HPlanLogRecords::Record> record = HPlanLogRecords::ParseLine(c.line, WholeDay(May1));
        EXPECT_EQ(record.has_value(), c.kept);
    }
    // Dereferenced without a check, as a line of this form is kept in the cases above.
    const HPlanLogRecords::Record record =
        *HPlanLogRecords::ParseLine(Line("2024-05-01 10:00:00", "end", "P1", "Plan [2]"), WholeDay(May1));
    // The time field holds the stamp down to the second; the offset from UTC has a field of its
    // own.
    EXPECT_EQ(QStringList({record.time, record.objectType, record.play, record.id, record.name}),
              QStringList({"2024-05-01 10:00:00", "program", "end", "P1", "Plan [2]"}));
}

TEST(HPlanLogRecords, FiltersByDayTimeWindowAndKeyword)
{
    struct Case { const char *name; QString stamp; QString planName; HPlanLogRecords::Filter filter; bool kept; };
    // Both edges of the window belong to it: 09:00:00 and 10:00:00 pass, 10:00:01 does not, and a
    // window from 00:00 to 00:00 admits just that one second. A reversed window is not swapped, or
    // 09:30 would pass between 10:00 and 09:00. A stamp that cannot be read skips the day and time
    // checks, yet the keyword still applies: "Eve" is not in "Morning".
    const Case cases[] = {
        {"other day", "2024-05-02 10:00:00", "Morning", WholeDay(May1), false},
        {"window start is inclusive", "2024-05-01 09:00:00", "Morning", Window(QTime(9, 0), QTime(10, 0)), true},
        {"window stop is inclusive", "2024-05-01 10:00:00", "Morning", Window(QTime(9, 0), QTime(10, 0)), true},
        {"after the window", "2024-05-01 10:00:01", "Morning", Window(QTime(9, 0), QTime(10, 0)), false},
        {"default window at midnight", "2024-05-01 00:00:00", "Morning", Window(QTime(0, 0), QTime(0, 0)), true},
        {"default window later", "2024-05-01 00:00:01", "Morning", Window(QTime(0, 0), QTime(0, 0)), false},
        {"reversed window", "2024-05-01 09:30:00", "Morning", Window(QTime(10, 0), QTime(9, 0)), false},
        {"invalid window", "2024-05-01 09:30:00", "Morning", Window(QTime(), QTime(10, 0)), false},
        {"keyword inside", "2024-05-01 10:00:00", "Good Morning", {May1, May1, true, {}, {}, "Morn"}, true},
        {"keyword in other case", "2024-05-01 10:00:00", "Good Morning", {May1, May1, true, {}, {}, "morn"}, false},
        {"unreadable stamp passes", "yesterday, at ten", "Morning", Window(QTime(9, 0), QTime(9, 0)), true},
        {"unreadable stamp meets the keyword", "yesterday, at ten", "Morning", {May1, May1, true, {}, {}, "Eve"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString line = Line(c.stamp, "begin", "P1", c.planName);
        EXPECT_EQ(HPlanLogRecords::ParseLine(line, c.filter).has_value(), c.kept);
    }
}

TEST(HPlanLogRecords, PairsEachBeginWithTheNextRecordOfItsId)
{
    struct Case { const char *name; QStringList lines; QStringList rows; };
    // Pads the minute to two digits and derives the name from the id: at(2, "end", "P1") is the
    // end of "Plan P1" at 10:02:00.
    auto at = [](int minute, const char *play, const char *id) {
        return Line(QString("2024-05-01 10:%1:00").arg(minute, 2, 10, QChar('0')), play, id, QString("Plan ") + id);
    };
    const QString t0 = "2024-05-01 10:00:00", t1 = "2024-05-01 10:01:00", t2 = "2024-05-01 10:02:00",
                  t3 = "2024-05-01 10:03:00";
    // A begin opens a row and the next record of the same id settles it, whatever other ids do in
    // between. A second begin leaves the first row without a stop, and an end with no open begin
    // gets a row without a start. In "failed load" the failure settles the begin of minute 0, the
    // end of minute 1 is swallowed, and minutes 2 and 3 form a new play. A failure with no begin
    // leaves nothing, and neither does the end after it.
    const Case cases[] = {
        {"two plays", {at(0, "begin", "P1"), at(1, "end", "P1"), at(2, "begin", "P2"), at(3, "end", "P2")},
         {"Plan P1 " + t0 + ".." + t1, "Plan P2 " + t2 + ".." + t3}},
        {"interleaved", {at(0, "begin", "P2"), at(1, "begin", "P1"), at(2, "end", "P2")},
         {"Plan P2 " + t0 + ".." + t2, "Plan P1 " + t1 + ".."}},
        {"two begins", {at(0, "begin", "P1"), at(1, "begin", "P1"), at(2, "end", "P1")},
         {"Plan P1 " + t0 + "..", "Plan P1 " + t1 + ".." + t2}},
        {"end first", {at(0, "end", "P1"), at(1, "begin", "P1"), at(2, "end", "P1")},
         {"Plan P1 .." + t0, "Plan P1 " + t1 + ".." + t2}},
        {"still playing", {at(0, "begin", "P1")}, {"Plan P1 " + t0 + ".."}},
        {"failed load", {at(0, "begin", "P1"), at(0, "fail", "P1"), at(1, "end", "P1"), at(2, "begin", "P1"), at(3, "end", "P1")},
         {"Plan P1 " + t0 + "..failed", "Plan P1 " + t2 + ".." + t3}},
        {"failure without its begin", {at(0, "fail", "P1"), at(1, "end", "P1")}, {}},
    };
    // All cases write the same day file in this folder, so WriteDay has to replace what the case
    // before left there.
    QTemporaryDir folder;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(PlanLogFiles::WriteDay(folder.path(), May1, c.lines));
        HPlanLogRecords log(folder.path());
        log.ReadDay(May1, WholeDay(May1));
        log.PairRecords();
        EXPECT_EQ(RowTexts(log), c.rows);
    }
}

TEST(HPlanLogRecords, CountsEveryPlayOfAnIdUnderItsLastName)
{
    QTemporaryDir folder;
    // P1 begins three times: twice it plays, as "Morning" and as "Breakfast", and the third time,
    // as "Brunch", it fails to load.
    ASSERT_TRUE(PlanLogFiles::WriteDay(folder.path(), May1, {
        Line("2024-05-01 09:00:00", "begin", "P1", "Morning"),
        Line("2024-05-01 09:10:00", "end", "P1", "Morning"),
        Line("2024-05-01 09:20:00", "begin", "P2", "Noon"),
        Line("2024-05-01 09:30:00", "begin", "P1", "Breakfast"),
        Line("2024-05-01 09:40:00", "begin", "P3", "Broken"),
        Line("2024-05-01 09:40:00", "fail", "P3", "Broken"),
        Line("2024-05-01 09:45:00", "begin", "P1", "Brunch"),
        Line("2024-05-01 09:45:00", "fail", "P1", "Brunch"),
    }));
    HPlanLogRecords log(folder.path());
    log.ReadDay(May1, WholeDay(May1));
    log.PairRecords();
    EXPECT_EQ(log.PlayedIds(), QStringList({"P1", "P2"})) << "a plan that only failed to load was not played";
    EXPECT_EQ(log.PlayCountPerId().value("P1"), 2);
    // P2 never ended, and still its begin counts as a play.
    EXPECT_EQ(log.PlayCountPerId().value("P2"), 1);
    // The name comes from the last counted play; the failed "Brunch" does not replace it.
    EXPECT_EQ(log.NamePerId().value("P1"), "Breakfast");
}

TEST(HPlanLogRecords, ARangeReadsTheDaysInDateOrderAndSkipsMissingOnes)
{
    QTemporaryDir folder;
    const QDate may3(2024, 5, 3);
    // Written last-day-first, so that only date order pairs them.
    ASSERT_TRUE(PlanLogFiles::WriteDay(folder.path(), may3, {Line("2024-05-03 08:00:00", "end", "P1", "Weekend")}));
    ASSERT_TRUE(PlanLogFiles::WriteDay(folder.path(), May1, {Line("2024-05-01 22:00:00", "begin", "P1", "Weekend")}));
    HPlanLogRecords log(folder.path());
    // May 2 has no file. The reading goes on to May 3, so the begin and the end pair across the
    // gap.
    log.ReadRange({May1, may3, true, {}, {}, {}});
    log.PairRecords();
    EXPECT_EQ(RowTexts(log), QStringList({"Weekend 2024-05-01 22:00:00..2024-05-03 08:00:00"}));

    // Uses the same object again: a reversed range reads no day, and the records, rows and ids of
    // the first query must be gone and not linger.
    log.ReadRange({may3, May1, true, {}, {}, {}});
    log.PairRecords();
    EXPECT_TRUE(log.Records().isEmpty());
    EXPECT_TRUE(log.PlayRows().isEmpty());
    EXPECT_TRUE(log.PlayedIds().isEmpty());
}

TEST(HPlanLogRecords, ReadsWhatTheLoggerWrites)
{
    // The engine's own message pattern at the operation level.
    for (const char *play : {"begin", "end", "fail"})
        HLogger::Instance()->log(HLogLevel::Operation,
                                 "{{\"objectType\":\"{}\",\"data\":{{\"play\":\"{}\", \"id\":\"{}\", \"name\":\"{}\"}} }}",
                                 "program", play, "plan-1", "Früh");
    HLogger::Instance()->log(HLogLevel::Operation,
                             "{{\"objectType\":\"{}\",\"data\":{{\"play\":\"{}\", \"id\":\"{}\", \"name\":\"{}\"}} }}",
                             "lmprFile", "begin", "res-1", "clip");
    // The lines must be in the file before it is read below.
    HLogger::Instance()->flush();

    // The day is the one the logger put into the file name.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) + "/operationLogs";
    // Other tests of the same process may have written other days: the logger's is the newest.
    const QStringList files = QDir(folder).entryList({"Lumo_*.txt"}, QDir::Files, QDir::Time);
    ASSERT_FALSE(files.isEmpty());
    // Skips the five characters of "Lumo_" and takes the ten of the date: "Lumo_2024-05-01.txt"
    // gives 2024-05-01.
    const QDate day = QDate::fromString(files.first().mid(5, 10), "yyyy-MM-dd");
    ASSERT_TRUE(day.isValid()) << files.first().toStdString();

    // Other tests of the same process may have logged plays too: look at ours only.
    HPlanLogRecords log(folder);
    log.ReadDay(day, WholeDay(day));
    QList<HPlanLogRecords::Record> ours;
    for (const HPlanLogRecords::Record &record : log.Records())
        if (record.id == "plan-1")
            ours.append(record);
    // The three lines come back in the order they were logged.
    ASSERT_EQ(ours.size(), 3);
    EXPECT_EQ(ours[0].play, "begin");
    EXPECT_EQ(ours[1].play, "end");
    EXPECT_EQ(ours[2].play, "fail");
    // The umlaut shows that the text keeps its encoding on the way through the file.
    EXPECT_EQ(ours[0].name, "Früh");
    EXPECT_FALSE(ours[0].offset.isEmpty()) << "the logger writes the offset from UTC";
    log.PairRecords();
    QList<HPlanLogRecords::PlayRow> ourRows;
    for (const HPlanLogRecords::PlayRow &row : log.PlayRows())
        if (row.id == "plan-1")
            ourRows.append(row);
    // Begin and end make the one row. The failure comes after that play is closed, so it finds no
    // open begin and adds none.
    ASSERT_EQ(ourRows.size(), 1);
    // Only the date is compared, as the time of the logging is not known here.
    EXPECT_EQ(ourRows[0].startTime.left(10), day.toString("yyyy-MM-dd"));
}

// Before the logger named each file by its own day, a day's lines up to 23:59
// sat in the file of the day before; they show under their own day, in order,
// beside the day's own file.
TEST(HPlanLogRecords, ADayShowsItsPlaysFromItsOwnFileAndTheOneBefore)
{
    QTemporaryDir folder;
    const QDate dec20(2026, 12, 20), dec21(2026, 12, 21);
    // Holds lines of two days: the last three belong to December 21 by their stamps.
    ASSERT_TRUE(PlanLogFiles::WriteDay(folder.path(), dec20, {
        Line("2026-12-20 10:00:00", "begin", "A", "Morning"),
        Line("2026-12-20 23:59:30", "end", "A", "Morning"),
        Line("2026-12-20 23:59:30", "begin", "B", "Night"),
        Line("2026-12-21 00:00:00", "end", "B", "Night"),
        Line("2026-12-21 00:00:00", "begin", "C", "Day"),
        Line("2026-12-21 08:00:00", "end", "C", "Day"),
    }));
    // The last line is stamped December 22 and must not show under December 21.
    ASSERT_TRUE(PlanLogFiles::WriteDay(folder.path(), dec21, {
        Line("2026-12-21 09:00:00", "begin", "C", "Day"),
        Line("2026-12-21 23:59:30", "end", "C", "Day"),
        Line("2026-12-22 00:00:10", "begin", "D", "Late"),
    }));
    HPlanLogRecords log(folder.path());
    log.ReadDay(dec21, WholeDay(dec21));
    log.PairRecords();
    // Night began at 23:59:30 on the day before, outside the filter, so only its end is left. The
    // first Day row comes from the earlier file and the second from the day's own, which shows
    // that the older file is read first.
    EXPECT_EQ(RowTexts(log), QStringList({"Night ..2026-12-21 00:00:00",
                                          "Day 2026-12-21 00:00:00..2026-12-21 08:00:00",
                                          "Day 2026-12-21 09:00:00..2026-12-21 23:59:30"}));

    // A range looks into the file before its first day as well: C is played once in each file, so
    // reading only the day's own file would count 1.
    log.ReadRange({dec21, dec21, true, {}, {}, {}});
    log.PairRecords();
    EXPECT_EQ(log.PlayCountPerId().value("C"), 2);
    EXPECT_FALSE(log.PlayCountPerId().contains("A")) << "a day before the range stays out";
}

// The hour the clock goes back comes twice: the stamps show their offsets, so
// that a play does not seem to end before it began.
TEST(HPlanLogRecords, ADayWithTwoOffsetsShowsThem)
{
    QTemporaryDir folder;
    const QDate oct25(2026, 10, 25);
    // Swaps the +02:00 that Line writes for the wanted offset.
    auto at = [](const QString &stamp, const QString &offset, const char *play) {
        return Line(stamp, play, "A", "Night").replace("+02:00", offset);
    };
    // In UTC the play runs from 00:59:50 to 01:00:10, twenty seconds, though the bare stamps seem
    // to run backwards by almost an hour.
    ASSERT_TRUE(PlanLogFiles::WriteDay(folder.path(), oct25, {
        at("2026-10-25 02:59:50", "+02:00", "begin"),
        at("2026-10-25 02:00:10", "+01:00", "end"),
    }));
    HPlanLogRecords log(folder.path());
    log.ReadDay(oct25, WholeDay(oct25));
    log.PairRecords();
    EXPECT_EQ(RowTexts(log), QStringList({"Night 2026-10-25 02:59:50 +02:00..2026-10-25 02:00:10 +01:00"}));
    // The offset is added only to the rows; the record's own time stays plain.
    EXPECT_EQ(log.Records().value(0).time, "2026-10-25 02:59:50");
}
