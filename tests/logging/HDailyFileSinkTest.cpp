#include "HDailyFileSink.h"

#include "HLoggerSinks.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QStringList>
#include <QTemporaryDir>

#include <QtPrinters.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>

namespace {

// The process's time zone for one test; the one before is put back.
class TimeZone
{
public:
    explicit TimeZone(const char *zone)
    {
        if (const char *before = std::getenv("TZ"))
            previous = before;
        hadOne = std::getenv("TZ") != nullptr;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~TimeZone()
    {
        if (hadOne)
            setenv("TZ", previous.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string previous;
    bool hadOne = false;
};

spdlog::log_clock::time_point Instant(const QString &utc)
{
    QDateTime time = QDateTime::fromString(utc, "yyyy-MM-dd hh:mm:ss");
    time.setTimeSpec(Qt::UTC);
    return spdlog::log_clock::time_point(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

void Log(HDailyFileSink &sink, const QString &utc, const std::string &text)
{
    const spdlog::details::log_msg msg(Instant(utc), spdlog::source_loc{}, "test", spdlog::level::info, text);
    sink.log(msg);
}

} // namespace

// Lines written across midnight, both summer-time nights and a clock set back
// and forward each land in the file of the day their stamp shows, with the
// offset of their own time.
TEST(HDailyFileSink, EachLineGoesIntoTheFileOfItsOwnDay)
{
    const TimeZone berlin("Europe/Berlin");
    QTemporaryDir folder;
    const std::string base = QDir(folder.path()).filePath("Lumo.txt").toStdString();
    HDailyFileSink sink(base);
    sink.set_formatter(MakeLevelFormatter("[%Y-%m-%d %H:%M:%S %z] %v"));

    struct Line { const char *name; QString utc; QString stamp; };
    const Line lines[] = {
        {"spring: last second of winter time", "2026-03-29 00:59:59", "2026-03-29 01:59:59 +01:00"},
        {"spring: first of summer time", "2026-03-29 01:00:00", "2026-03-29 03:00:00 +02:00"},
        {"autumn: second pass begins", "2026-10-25 00:59:55", "2026-10-25 02:59:55 +02:00"},
        {"autumn: hour again", "2026-10-25 01:00:03", "2026-10-25 02:00:03 +01:00"},
        {"before the minute of rotation", "2026-12-20 22:58:59", "2026-12-20 23:58:59 +01:00"},
        {"in the minute of rotation", "2026-12-20 22:59:30", "2026-12-20 23:59:30 +01:00"},
        {"midnight", "2026-12-20 23:00:00", "2026-12-21 00:00:00 +01:00"},
        {"next morning", "2026-12-21 07:00:00", "2026-12-21 08:00:00 +01:00"},
        {"clock set back", "2026-03-29 00:59:58", "2026-03-29 01:59:58 +01:00"},
        {"set back, summer time", "2026-03-29 01:00:02", "2026-03-29 03:00:02 +02:00"},
        {"clock set forward", "2026-12-21 07:00:01", "2026-12-21 08:00:01 +01:00"},
    };
    for (const Line &line : lines)
        Log(sink, line.utc, line.name);
    sink.flush();

    QMap<QString, QStringList> expected; // file date -> lines in order
    for (const Line &line : lines)
        expected[line.stamp.left(10)] << "[" + line.stamp + "] " + line.name;
    // The file of the day the sink was made on is opened at once; it stays empty.
    QStringList files;
    for (const QFileInfo &file : QDir(folder.path()).entryInfoList(QDir::Files, QDir::Name))
        if (file.size() > 0)
            files << file.fileName();
    QStringList wantFiles;
    for (const QString &day : expected.keys())
        wantFiles << "Lumo_" + day + ".txt";
    EXPECT_EQ(files, wantFiles);
    for (const QString &day : expected.keys()) {
        SCOPED_TRACE(day.toStdString());
        QFile file(folder.filePath("Lumo_" + day + ".txt"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QStringList written = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(written, expected.value(day));
    }
}

TEST(HDailyFileSink, NamesTheFileAsSpdlogsDailyFiles)
{
    const TimeZone berlin("Europe/Berlin");
    EXPECT_EQ(HDailyFileSink::DayFileName("/x/operationLogs/Lumo.txt", Instant("2024-04-30 22:30:00")),
              "/x/operationLogs/Lumo_2024-05-01.txt");
    EXPECT_EQ(HDailyFileSink::DayFileName("/x/logs/Lumaris_log.txt", Instant("2024-05-01 21:59:59")),
              "/x/logs/Lumaris_log_2024-05-01.txt");
}

// A line never goes onto the end of a line another writer left cut (a crash, a
// full disk): it starts on a line of its own, and a whole file gets no blank line.
TEST(HDailyFileSink, ALineStartsOnALineOfItsOwn)
{
    const TimeZone utc("UTC");
    struct Case { const char *name; QByteArray before; QByteArray after; };
    const Case cases[] = {
        {"empty file", "", "play\n"},
        {"whole lines", "one\n", "one\nplay\n"},
        {"a cut line", "{\"objectType\":\"prog", "{\"objectType\":\"prog\nplay\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        const std::string base = QDir(folder.path()).filePath("Lumo.txt").toStdString();
        QFile day(QString::fromStdString(HDailyFileSink::DayFileName(base, Instant("2026-05-01 10:00:00"))));
        ASSERT_TRUE(day.open(QIODevice::WriteOnly));
        ASSERT_EQ(day.write(c.before), c.before.size());
        day.close();
        HDailyFileSink sink(base);
        sink.set_formatter(MakeLevelFormatter("%v"));
        Log(sink, "2026-05-01 10:00:00", "play");
        ASSERT_TRUE(day.open(QIODevice::ReadOnly));
        EXPECT_EQ(day.readAll(), c.after);
    }
}
