/*
 * Checks which of the three dated log files each line reaches, how the lines look, and that
 * logging holds up when the files cannot be opened or the process ends abruptly. Most checks log
 * through the process-wide HLogger, flush it, and read the day's files back with Dated and
 * ReadAll. Cases that need a logger not yet made, a changed environment or an exit run in the
 * child process of a death test, which reports through its exit code, its standard error or the
 * files it leaves. The retry case also replaces the logger's clock, so that pauses pass without
 * waiting.
 */
#include "HLogger.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// The dated file that the daily sink writes today for a base name.
QString Dated(const std::string &base)
{
    const QString path = QString::fromStdString(base);
    // Splitting at the last dot puts the date before the extension: "/x/Lumo.txt" becomes
    // "/x/Lumo_2026-05-01.txt" on that day. The base name therefore needs an extension.
    const int dot = path.lastIndexOf('.');
    return path.left(dot) + "_" + QDate::currentDate().toString("yyyy-MM-dd") + path.mid(dot);
}

// A file that cannot be opened reads as empty text, so a missing log shows up as a failed content
// check in the caller.
QString ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

TEST(HLogger, DatedFileNamesUnderTheConfigFolder)
{
    // Making the logger is enough to create the general file; the existence check at the end
    // relies on no line having been logged here.
    HLogger::Instance();
    const QString config = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    EXPECT_EQ(Dated(HLogger::GeneralLogPath()), config + "/logs/logging_tests_log_" + day + ".txt");
    EXPECT_EQ(Dated(HLogger::OperationLogPath()), config + "/operationLogs/Lumo_" + day + ".txt");
    EXPECT_EQ(Dated(HLogger::ManualLogPath()), config + "/manualLogs/Lumo_" + day + ".txt");
    EXPECT_TRUE(QFile::exists(Dated(HLogger::GeneralLogPath())));
}

TEST(HLogger, FirstGeneralLineMarksTheRun)
{
    HLogger::Instance()->flush();
    const QString general = ReadAll(Dated(HLogger::GeneralLogPath()));
    const QString first = general.section('\n', 0, 0);
    EXPECT_TRUE(first.endsWith("[info] /*****************************")) << first.toStdString();
}

TEST(HLogger, EachLevelReachesItsFiles)
{
    // The flags say which files must hold the line. An operation reaches all three, a manual line
    // skips the operation file, and a debug line is dropped everywhere.
    struct Case { const char *name; HLogLevel level; bool general, operation, manual; };
    const Case cases[] = {
        {"operation", HLogLevel::Operation, true, true, true},
        {"manual", HLogLevel::Manual, true, false, true},
        {"info", HLogLevel::Info, true, false, false},
        {"warning", HLogLevel::Warning, true, false, false},
        {"error", HLogLevel::Error, true, false, false},
        {"debug", HLogLevel::Debug, false, false, false},
    };
    HLogger *logger = HLogger::Instance();
    for (const Case &c : cases)
        logger->log(c.level, "marker-{}-{}", c.name, 42);
    // Lines may still sit in a buffer, so the files are read only after a flush.
    logger->flush();

    const QString general = ReadAll(Dated(HLogger::GeneralLogPath()));
    const QString operation = ReadAll(Dated(HLogger::OperationLogPath()));
    const QString manual = ReadAll(Dated(HLogger::ManualLogPath()));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // arg() replaces both places of %1, so "info" gives "[info] marker-info-42". The case
        // names must therefore equal the level labels the logger writes.
        const QString line = QString("[%1] marker-%1-42").arg(c.name);
        EXPECT_EQ(general.contains(line), c.general);
        EXPECT_EQ(operation.contains(line), c.operation);
        EXPECT_EQ(manual.contains(line), c.manual);
    }
}

TEST(HLogger, GeneralLinePattern)
{
    HLogger::Instance()->log(HLogLevel::Info, "[Test],[Pattern={}]", 7);
    HLogger::Instance()->flush();
    const QString general = ReadAll(Dated(HLogger::GeneralLogPath()));
    // Nine digits follow the seconds after a colon, then come two numbers in brackets, the level
    // and the text. A matching line is "[2026-05-01 10:00:00:123456789][12:34][info]
    // [Test],[Pattern=7]".
    const QRegularExpression pattern(
        R"(\[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d:\d{9}\]\[\d+:\d+\]\[info\] \[Test\],\[Pattern=7\])");
    EXPECT_TRUE(pattern.match(general).hasMatch()) << general.toStdString();
}

TEST(HLogger, FreeFunctionsLogAtTheirLevels)
{
    HLogger::Instance();
    LogManual("[Test],[Manual={}]", 5);
    LogWarning("free-warning");
    LogError("[Test],[Error={}]", "e");
    LogInfo("[Test],[Pair={}:{}]", 1, std::string("x"));
    // The free functions write to the same shared logger, so flushing the instance covers their
    // lines as well.
    HLogger::Instance()->flush();
    const QString general = ReadAll(Dated(HLogger::GeneralLogPath()));
    EXPECT_TRUE(general.contains("[manual] [Test],[Manual=5]"));
    EXPECT_TRUE(general.contains("[warning] free-warning"));
    EXPECT_TRUE(general.contains("[error] [Test],[Error=e]"));
    EXPECT_TRUE(general.contains("[info] [Test],[Pair=1:x]"));
}

TEST(HLogger, BadFormatIsNotThrown)
{
    // Two placeholders with one argument fail only when the text is formatted. That failure has to
    // stay inside the logger, or a faulty message would unwind the code that logs it.
    EXPECT_NO_THROW(LogManual("[Test],[Broken={}{}]", 1));
}

TEST(HLoggerDeathTest, ManualLineSurvivesAbruptExit)
{
    const std::string marker = "abrupt-manual-line";
    // _exit skips destructors and the flushing of stdio buffers. The line can only be in the file
    // if it was handed to the system before LogManual returned, and the parent reads it after the
    // child has ended.
    EXPECT_EXIT(
        {
            HLogger::Instance();
            LogManual("[Test],[{}]", marker);
            _exit(3);
        },
        ::testing::ExitedWithCode(3), "");
    const QString manual = ReadAll(Dated(HLogger::ManualLogPath()));
    EXPECT_TRUE(manual.contains("[manual] [Test],[abrupt-manual-line]")) << manual.toStdString();
}

namespace {

// Standard error of a logger whose files cannot be opened: the run's first line,
// one warning naming what could not be opened, then the lines logged.
class OneWarningThenTheLines : public ::testing::MatcherInterface<const std::string &>
{
public:
    // The warning must occur exactly once, so a repeat for each file or each line fails. The other
    // texts need only be present, and their order is not checked.
    bool MatchAndExplain(const std::string &output, ::testing::MatchResultListener *) const override
    {
        const QString text = QString::fromStdString(output);
        return text.count("[warning] Log files not opened") == 1 && text.contains("[info] /*****************************")
            && text.contains("[manual] [Test],[still-logged]") && text.contains("[operation] [Test],[played]");
    }
    void DescribeTo(std::ostream *os) const override
    {
        *os << "one warning about the log files, then the logged lines";
    }
};

} // namespace

TEST(HLoggerDeathTest, UnopenableFilesLeaveTheLoggerOnStandardErrorWithOneWarning)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: its logger is not made yet
    // The changed environment stays in the child, so the other tests keep their configuration
    // folder. The Matcher takes ownership of the object made with new.
    EXPECT_EXIT(
        {
            // A configuration folder under a plain file can never be made, not even by root.
            QFile blocker(QDir::tempPath() + "/lumo-logging-blocker-" + QString::number(getpid()));
            blocker.open(QIODevice::WriteOnly);
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName() + "/config"));
            HLogger::Instance();
            LogManual("[Test],[{}]", "still-logged");
            HLogger::Instance()->log(HLogLevel::Operation, "[Test],[{}]", "played");
            blocker.remove();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), ::testing::Matcher<const std::string &>(new OneWarningThenTheLines));
}

// Threads that log first at the same time share one logger, which marks the
// run once.
TEST(HLoggerDeathTest, ThreadsLoggingFirstAtOnceShareOneLogger)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: its logger is not made yet
    // The child exits with 0 only if all eight pointers are equal and the run is marked once. The
    // count takes in the day's whole general file, so the folder must not hold the mark of an
    // earlier run.
    EXPECT_EXIT(
        {
            constexpr int threadCount = 8;
            std::atomic<int> ready{0};
            std::vector<HLogger *> made(threadCount, nullptr);
            std::vector<std::thread> threads;
            for (int i = 0; i < threadCount; ++i) {
                // The index is captured by value because the loop variable changes while the
                // threads run. Each thread spins until all eight are counted, so that their first
                // calls to Instance() fall as close together as possible.
                threads.emplace_back([&, i] {
                    ++ready;
                    while (ready < threadCount) {
                    }
                    // Each thread writes only its own slot and the vector never grows, so no lock
                    // is needed; the joins come before the slots are read.
                    made[i] = HLogger::Instance();
                });
            }
            for (std::thread &thread : threads)
                thread.join();
            HLogger::Instance()->flush();
            const int marks = ReadAll(Dated(HLogger::GeneralLogPath())).count("/*****************************");
            const bool shared = std::all_of(made.begin(), made.end(), [&](HLogger *l) { return l == made[0]; });
            std::exit(shared && marks == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

namespace {

// Seconds added to the real steady clock. The test only ever raises it, so the shifted time never
// runs backwards.
std::atomic<int> g_clockShiftSeconds{0};

// A plain function without captures, handed to the logger by address, which is why the shift lives
// in a global.
std::chrono::steady_clock::time_point ShiftedNow()
{
    return std::chrono::steady_clock::now() + std::chrono::seconds(g_clockShiftSeconds.load());
}

} // namespace

// A run started while its configuration folder cannot be made: the operator is
// told once, and once the folder can be made the next line after the pause
// puts every line of the run into the day's files.
TEST(HLoggerDeathTest, AStartWithoutItsFolderWritesEveryLineOnceTheFolderCanBeMade)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe"); // a fresh process: its logger is not made yet
    // The second line comes ten seconds on while the blocker still stands, so its retry fails and
    // the pause starts again. The third comes after the blocker is gone but with no more time
    // added, so the reasons must still be there. Ten more seconds let the fourth line open the
    // files, and the three held back must appear with it. The pause can thus be no longer than ten
    // seconds.
    EXPECT_EXIT(
        {
            // A configuration folder under a plain file can never be made, not even by root.
            QFile blocker(QDir::tempPath() + "/lumo-logging-blocker-" + QString::number(getpid()));
            blocker.open(QIODevice::WriteOnly);
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName() + "/config"));
            HLogger::SetRetryClock(&ShiftedNow);
            HLogger *logger = HLogger::Instance();
            int notices = 0;
            std::string told;
            logger->setUnopenedListener([&](const std::string &reasons) {
                // The failed retry must not call the listener again, so the count has to end at
                // one. The captured locals stay alive for as long as the logger can call back,
                // because the child leaves through _exit.
                ++notices;
                told = reasons;
            });
            logger->log(HLogLevel::Operation, "[Test],[{}]", "played-unwritable");
            g_clockShiftSeconds += 10;
            logger->log(HLogLevel::Operation, "[Test],[{}]", "played-after-a-failed-retry");
            blocker.remove();
            logger->log(HLogLevel::Operation, "[Test],[{}]", "played-before-the-pause-ended");
            const bool waitedForThePause = !logger->unopenedReasons().empty();
            g_clockShiftSeconds += 10;
            logger->log(HLogLevel::Operation, "[Test],[{}]", "played-writable");
            logger->flush();

            const QString operation = ReadAll(Dated(HLogger::OperationLogPath()));
            const QString general = ReadAll(Dated(HLogger::GeneralLogPath()));
            bool everyPlay = true;
            for (const char *play : {"played-unwritable", "played-after-a-failed-retry", "played-before-the-pause-ended",
                                     "played-writable"})
                everyPlay = everyPlay && operation.contains(QString("[operation] [Test],[%1]").arg(play));
            const bool ok = everyPlay && waitedForThePause && notices == 1
                && told.find("/operationLogs/") != std::string::npos && logger->unopenedReasons().empty()
                && general.section('\n', 0, 0).endsWith("/*****************************");
            if (!ok)
                std::fprintf(stderr, "notices %d, told '%s', waited %d\noperation file:\n%s\ngeneral file:\n%s\n", notices,
                             told.c_str(), int(waitedForThePause), qPrintable(operation), qPrintable(general));
            std::fflush(nullptr);
            _exit(ok ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
