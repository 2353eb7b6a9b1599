#include "HReopeningSink.h"

#include "HDailyFileSink.h"
#include "SmallDisk.h"
#include "TestPatience.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/ostream_sink.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A file that cannot be opened until `opens`, and whose writes fail while
// `writesFail`; what reached it is in `written`, one message a line.
class FakeFile
{
public:
    class Sink : public spdlog::sinks::base_sink<std::mutex>
    {
    public:
        explicit Sink(FakeFile &file) : file_(file) {}

    protected:
        void sink_it_(const spdlog::details::log_msg &msg) override
        {
            if (file_.writesFail)
                throw spdlog::spdlog_ex("disk full");
            file_.written << std::string(msg.payload.data(), msg.payload.size()) << '\n';
        }
        void flush_() override {}

    private:
        FakeFile &file_;
    };

    spdlog::sink_ptr Open(std::string *reason)
    {
        ++attempts;
        if (!opens) {
            *reason = "no folder";
            return nullptr;
        }
        return std::make_shared<Sink>(*this);
    }

    std::atomic<bool> opens{false};
    std::atomic<bool> writesFail{false};
    int attempts = 0;
    std::ostringstream written;
};

struct Fixture
{
    Fixture()
    {
        fallbackSink = std::make_shared<spdlog::sinks::ostream_sink_mt>(fallback);
        fallbackSink->set_pattern("%v");
        sink = std::make_shared<HReopeningSink>(
            [this](std::string *reason) { return file.Open(reason); }, fallbackSink,
            [this](const std::string &reason) { reports.push_back(reason); }, [this] { return now; });
        logger = std::make_shared<spdlog::logger>("test", sink);
    }

    FakeFile file;
    std::ostringstream fallback;
    std::shared_ptr<spdlog::sinks::ostream_sink_mt> fallbackSink;
    std::vector<std::string> reports;
    std::chrono::steady_clock::time_point now{};
    std::shared_ptr<HReopeningSink> sink;
    std::shared_ptr<spdlog::logger> logger;
};

} // namespace

// The lines of a run that starts without its file reach the file, in order,
// at the first line after the pause once the file can be opened; until then
// they show on the fallback.
TEST(HReopeningSinkTest, KeptLinesGoIntoTheFileOnceItOpensAfterThePause)
{
    Fixture f;
    EXPECT_FALSE(f.sink->isOpen());
    f.logger->info("first");
    f.file.opens = true;
    f.now += HReopeningSink::RetryInterval - 1ms;
    f.logger->info("second");
    EXPECT_EQ(f.file.attempts, 1) << "tried again before the pause was over";
    EXPECT_EQ(f.file.written.str(), "");

    f.now += 1ms;
    f.logger->info("third");
    EXPECT_TRUE(f.sink->isOpen());
    EXPECT_EQ(f.file.written.str(), "first\nsecond\nthird\n");
    EXPECT_EQ(f.fallback.str(), "first\nsecond\n");
    EXPECT_EQ(f.reports, (std::vector<std::string>{"no folder", ""}));
}

// A file that stops taking lines keeps the failed line and the ones after it
// until it can be opened again.
TEST(HReopeningSinkTest, AFailedWriteKeepsTheLinesUntilTheFileIsOpenedAgain)
{
    Fixture f;
    f.file.opens = true;
    f.now += HReopeningSink::RetryInterval;
    f.logger->info("before");
    f.file.writesFail = true;
    f.logger->info("failed");
    EXPECT_FALSE(f.sink->isOpen());
    f.file.writesFail = false;
    f.logger->info("while closed");
    f.now += HReopeningSink::RetryInterval;
    f.sink->flush();
    EXPECT_TRUE(f.sink->isOpen());
    EXPECT_EQ(f.file.written.str(), "before\nfailed\nwhile closed\n");
    EXPECT_EQ(f.reports, (std::vector<std::string>{"no folder", "", "disk full", ""}));
}

// A file closed for long keeps only the newest lines, and says how many went.
TEST(HReopeningSinkTest, TooManyKeptLinesLoseTheOldestAndSaySo)
{
    Fixture f;
    const std::size_t logged = HReopeningSink::MaxKeptLines + 3;
    for (std::size_t line = 0; line < logged; ++line)
        f.logger->info("line {}", line);
    f.file.opens = true;
    f.now += HReopeningSink::RetryInterval;
    f.sink->flush();
    std::istringstream written(f.file.written.str());
    std::string first, second;
    std::getline(written, first);
    std::getline(written, second);
    EXPECT_EQ(first, "3 earlier lines were lost: the log file could not be written for so long");
    EXPECT_EQ(second, "line 3");
    EXPECT_NE(f.file.written.str().find("line " + std::to_string(logged - 1) + "\n"), std::string::npos);
}

// Threads that log while the file opens again: every line reaches the file
// once, and each thread's lines in the order it logged them.
TEST(HReopeningSinkTest, LinesFromSeveralThreadsArriveOnceWhileTheFileOpens)
{
    Fixture f;
    std::atomic<long long> clockMs{0};
    auto sink = std::make_shared<HReopeningSink>(
        [&f](std::string *reason) { return f.file.Open(reason); }, nullptr, nullptr,
        [&clockMs] { return std::chrono::steady_clock::time_point(std::chrono::milliseconds(clockMs.load())); });
    auto logger = std::make_shared<spdlog::logger>("threads", sink);
    constexpr int threadCount = 4, linesPerThread = 200;
    std::vector<std::thread> threads;
    for (int thread = 0; thread < threadCount; ++thread) {
        threads.emplace_back([&, thread] {
            for (int line = 0; line < linesPerThread; ++line) {
                if (thread == 0 && line == linesPerThread / 2) {
                    f.file.opens = true;
                    clockMs += 10000;
                }
                logger->info("{}:{}", thread, line);
            }
        });
    }
    for (std::thread &thread : threads)
        thread.join();
    sink->flush();
    std::istringstream written(f.file.written.str());
    std::vector<int> next(threadCount, 0);
    std::string line;
    int lines = 0;
    while (std::getline(written, line)) {
        const int thread = std::stoi(line.substr(0, line.find(':')));
        EXPECT_EQ(line, std::to_string(thread) + ":" + std::to_string(next[thread]));
        ++next[thread];
        ++lines;
    }
    EXPECT_EQ(lines, threadCount * linesPerThread);
}

namespace {

// The lines of the day files under folder, the oldest day first.
QStringList FileLines(const QString &folder)
{
    QStringList lines;
    for (const QString &name : QDir(folder).entryList({"plan_*.txt"}, QDir::Files, QDir::Name)) {
        QFile file(folder + "/" + name);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        lines += QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    }
    return lines;
}

} // namespace

// Lines logged while the disk is full, over the real daily file: none is lost
// with the file's buffer when the flush fails, none is there twice or cut short
// once the disk has room again, and lines beyond what can be kept are counted in
// the file where they are missing.
TEST(HReopeningSinkTest, AFullDiskLosesNoLineItCouldKeep)
{
    struct Case {
        const char *name;
        int linesWhileFull;
        int lost;
    };
    const int overCap = 30;
    for (const Case &c : {Case{"a while", 300, 0},
                          Case{"past the cap", int(HReopeningSink::MaxKeptLines) + overCap, overCap}}) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder;
        SmallDisk disk(folder.path().toStdString());
        const std::string base = folder.path().toStdString() + "/plan.txt";
        std::chrono::steady_clock::time_point now{};
        auto sink = std::make_shared<HReopeningSink>(
            [&base](std::string *reason) -> spdlog::sink_ptr {
                try {
                    return std::make_shared<HDailyFileSink>(base);
                } catch (const std::exception &error) {
                    *reason = error.what();
                    return nullptr;
                }
            },
            nullptr, nullptr, [&now] { return now; });
        sink->set_pattern("%v");
        spdlog::logger logger("plan", sink);
        // Lines as long as a play's, so that a few fill what the file's last block has left.
        const auto text = [](int line) { return QString("%1 ").arg(line, 5, 10, QChar('0')) + QString(60, 'x'); };
        const auto log = [&](int line) { logger.info(text(line).toStdString()); };
        int line = 0;
        for (; line < 50; ++line)
            log(line);
        disk.Fill(HDailyFileSink::DayFileName(base, spdlog::log_clock::now()));
        for (int n = 0; n < c.linesWhileFull; ++n, ++line) {
            log(line);
            if (n == c.linesWhileFull / 2)
                now += HReopeningSink::RetryInterval; // a retry on the still full disk
        }
        EXPECT_FALSE(sink->isOpen()) << "the disk never filled";
        disk.Free();
        now += HReopeningSink::RetryInterval;
        for (int n = 0; n < 50; ++n, ++line)
            log(line);
        sink->flush();
        EXPECT_TRUE(sink->isOpen());

        // Every line in order, once and whole; where some were dropped one line says how many.
        int expected = 0, notes = 0;
        const QRegularExpression note("^(\\d+) earlier lines were lost: the log file could not be written for so long$");
        for (const QString &written : FileLines(folder.path())) {
            if (const QRegularExpressionMatch dropped = note.match(written); dropped.hasMatch()) {
                ++notes;
                expected += dropped.captured(1).toInt();
                continue;
            }
            ASSERT_EQ(written, text(expected)) << "disk " << (disk.IsTmpfs() ? "tmpfs" : "file size limit");
            ++expected;
        }
        EXPECT_EQ(expected, line);
        EXPECT_EQ(notes, c.lost ? 1 : 0);
    }
}

namespace {

// A sink over the real daily file at `base` that tries to open the file again
// at every line while it is closed.
std::shared_ptr<HReopeningSink> DailySinkRetryingAtOnce(const std::string &base)
{
    auto ticks = std::make_shared<std::atomic<int>>(0);
    auto sink = std::make_shared<HReopeningSink>(
        [base](std::string *reason) -> spdlog::sink_ptr {
            try {
                return std::make_shared<HDailyFileSink>(base);
            } catch (const std::exception &error) {
                *reason = error.what();
                return nullptr;
            }
        },
        nullptr, nullptr,
        [ticks] { return std::chrono::steady_clock::time_point(HReopeningSink::RetryInterval * ++*ticks); });
    sink->set_pattern("%v");
    return sink;
}

} // namespace

// Two sinks append to one file from two threads, as every module's sink does to
// the operation and manual files, while the disk fills and frees again: each
// line of each writer is in the file once, whole and on a line of its own,
// wherever the disk filled, in the order its writer logged them. The writers
// and the disk go in phases, so that the disk fills in the middle of the
// writers' lines however busy the machine is.
TEST(HReopeningSinkTest, TwoSinksOnOneFileCutNoLineWhereTheDiskFills)
{
    QTemporaryDir folder;
    SmallDisk disk(folder.path().toStdString());
    const std::string base = folder.path().toStdString() + "/plan.txt";
    constexpr int writers = 2, phases = 60;
    // More than a 4 KiB block holds, so that every full phase meets the block's end.
    constexpr int linesPerPhase = 40;
    const auto text = [](int writer, int line) {
        return QString("w%1 line %2 ").arg(writer).arg(line, 5, 10, QChar('0')) + QString(60, 'x');
    };
    std::atomic<int> allowed{linesPerPhase};
    std::atomic<int> logged[writers] = {{0}, {0}};
    std::atomic<bool> stalled{false};
    std::vector<std::shared_ptr<HReopeningSink>> sinks;
    for (int writer = 0; writer < writers; ++writer)
        sinks.push_back(DailySinkRetryingAtOnce(base));
    // The file exists before the disk first fills.
    spdlog::logger("first", sinks[0]).info("start");
    std::vector<std::thread> threads;
    for (int writer = 0; writer < writers; ++writer) {
        threads.emplace_back([&, writer] {
            spdlog::logger logger("writer", sinks[writer]);
            for (int line = 0; line < phases * linesPerPhase; ++line) {
                if (!TestPatience::Within(TestPatience::EffectMs, [&] { return line < allowed || stalled; })
                    || stalled)
                    return;
                logger.info(text(writer, line).toStdString());
                ++logged[writer];
            }
        });
    }
    const std::string day = HDailyFileSink::DayFileName(base, spdlog::log_clock::now());
    for (int phase = 1; phase <= phases && !stalled; ++phase) {
        // The even phases write on a full disk.
        if (phase % 2 == 0)
            disk.Fill(day);
        const bool done = TestPatience::Within(TestPatience::EffectMs, [&] {
            return logged[0] >= phase * linesPerPhase && logged[1] >= phase * linesPerPhase;
        });
        disk.Free();
        if (!done)
            stalled = true;
        allowed += linesPerPhase;
    }
    for (std::thread &thread : threads)
        thread.join();
    ASSERT_FALSE(stalled) << "the writers did not log";
    for (int writer = 0; writer < writers; ++writer) {
        spdlog::logger logger("last", sinks[writer]);
        logger.info(text(writer, phases * linesPerPhase).toStdString());
        EXPECT_TRUE(sinks[writer]->isOpen()) << writer;
    }

    const QStringList lines = FileLines(folder.path());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), "start");
    int next[writers] = {0, 0};
    const QRegularExpression whole("^w(\\d) line (\\d{5}) x{60}$");
    for (int index = 1; index < lines.size(); ++index) {
        const QRegularExpressionMatch match = whole.match(lines[index]);
        ASSERT_TRUE(match.hasMatch()) << "line " << index << " cut or glued: " << lines[index].toStdString()
                                      << "; disk " << (disk.IsTmpfs() ? "tmpfs" : "file size limit");
        const int writer = match.captured(1).toInt();
        ASSERT_LT(writer, writers);
        ASSERT_EQ(match.captured(2).toInt(), next[writer]) << "line " << index << " of writer " << writer;
        ++next[writer];
    }
    for (int writer = 0; writer < writers; ++writer)
        EXPECT_EQ(next[writer], phases * linesPerPhase + 1) << writer;
}
