#include "AppFixturePrograms.h"

#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace {

constexpr int RunTimeoutMs = TestPatience::EffectMs;

struct CrashRun
{
    QProcess::ExitStatus status = QProcess::NormalExit;
    int exitCode = -1;
    QByteArray output;
    QByteArray errors;
};

// Starts the probe with the write end of a pipe as its standard input, which
// the restart it forks keeps (it closes every other descriptor) and hands on to
// the program it starts; and without core files, as a signalled restart would
// leave one.
class ProbeProcess : public QProcess
{
public:
    explicit ProbeProcess(int aliveWriteEnd)
        : aliveWriteEnd_(aliveWriteEnd)
    {
    }

protected:
    void setupChildProcess() override
    {
        dup2(aliveWriteEnd_, STDIN_FILENO);
        const rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
    }

private:
    int aliveWriteEnd_;
};

// Reads what /proc tells of a process that is not this test's child.
QByteArray procFile(pid_t pid, const char* name)
{
    QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString statusField(pid_t pid, const QString& field)
{
    for (const QByteArray& line : procFile(pid, "status").split('\n')) {
        if (line.startsWith(field.toLatin1() + ':'))
            return QString::fromLatin1(line.mid(field.size() + 1)).trimmed();
    }
    return QString();
}

QStringList descriptorsOf(pid_t pid)
{
    QStringList descriptors = QDir(QStringLiteral("/proc/%1/fd").arg(pid)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
    std::sort(descriptors.begin(), descriptors.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
    return descriptors;
}

// Gone, or a zombie that no one has reaped yet.
bool processEnded(pid_t pid)
{
    const QByteArray stat = procFile(pid, "stat");
    const int end = stat.lastIndexOf(')');
    return stat.isEmpty() || (end >= 0 && stat.mid(end + 2, 1) == "Z");
}

// Runs a copy of the crash probe from a folder of its own, so that the dump
// it writes beside itself lands where only this test looks. Every process of a
// run inherits the write end of a pipe as its standard input (the probe, the
// restart it forks and the program that restart starts), so the read end ends
// only when all of them did: after that no restart can still come.
class CrashProbe
{
public:
    CrashProbe()
        : root_(TestEnvironment::TempRoot() + QStringLiteral("/crash-XXXXXX"))
    {
        QDir().mkpath(programFolder());
        QFile::copy(appFixtureProgram(QStringLiteral("crash_probe")), programFolder() + QStringLiteral("/crash_probe"));
    }
    ~CrashProbe()
    {
        if (runAlive_ >= 0)
            close(runAlive_);
    }
    CrashProbe(const CrashProbe&) = delete;
    CrashProbe& operator=(const CrashProbe&) = delete;

    QString programFolder() const { return root_.path() + QStringLiteral("/bin"); }
    QString dumpFolder() const { return root_.path() + QStringLiteral("/config/dump"); }
    QString recordPath() const { return root_.path() + QStringLiteral("/restart.txt"); }
    QString recorder() const { return appFixtureProgram(QStringLiteral("restart_recorder")); }

    CrashRun run(const QStringList& arguments, int restartDelayMs = 100)
    {
        if (runAlive_ >= 0)
            close(runAlive_);
        int alive[2];
        EXPECT_EQ(pipe2(alive, O_CLOEXEC), 0);
        ProbeProcess process(alive[1]);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LUMARIS_CRASH_RESTART_DELAY_MS"), QString::number(restartDelayMs));
        environment.insert(QStringLiteral("LUMARIS_RESTART_RECORD"), recordPath());
        process.setProcessEnvironment(environment);
        process.start(programFolder() + QStringLiteral("/crash_probe"), arguments);
        close(alive[1]);
        runAlive_ = alive[0];
        EXPECT_TRUE(process.waitForFinished(RunTimeoutMs));
        return {process.exitStatus(), process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
    }

    QStringList dumpsBesideProgram() const
    {
        return QDir(programFolder()).entryList({QStringLiteral("*.dmp")}, QDir::Files);
    }

    QByteArray waitForRestartRecord() const
    {
        if (!everyProcessOfTheRunEnded())
            return QByteArray();
        QFile record(recordPath());
        record.open(QIODevice::ReadOnly);
        return record.readAll();
    }

    // The restart still waiting: a fork of the probe, so it shows the probe's
    // command line, which names this probe's own folder. 0 when there is none.
    pid_t waitingRestart() const
    {
        const QByteArray program = QFile::encodeName(programFolder() + QStringLiteral("/crash_probe"));
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            bool isPid = false;
            const pid_t pid = pid_t(entry.toInt(&isPid));
            if (isPid && procFile(pid, "cmdline").split('\0').value(0) == program && !processEnded(pid))
                return pid;
        }
        return 0;
    }

    bool restarted() const
    {
        EXPECT_TRUE(everyProcessOfTheRunEnded());
        return QFile::exists(recordPath());
    }

private:
    bool everyProcessOfTheRunEnded() const
    {
        pollfd end = {runAlive_, POLLIN, 0};
        char byte;
        while (poll(&end, 1, RunTimeoutMs) == 1) {
            if (read(runAlive_, &byte, 1) == 0)
                return true;
        }
        return false;
    }

    QTemporaryDir root_;
    int runAlive_ = -1;
};

QByteArray readFile(const QString& path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

QString utcStamp()
{
    return QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMddhhmmss"));
}

} // namespace

TEST(CrashHandlerTest, CrashWritesADumpBesideTheProgramAndRestartsIt)
{
    CrashProbe probe;
    const QString before = utcStamp();
    const CrashRun run = probe.run({QStringLiteral("own"), QStringLiteral("segv"), probe.recorder()});
    const QString after = utcStamp();

    EXPECT_EQ(run.output, QByteArray("installed:1 \n"));
    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0);
    const QStringList dumps = probe.dumpsBesideProgram();
    ASSERT_EQ(dumps.size(), 1);
    const QRegularExpressionMatch name = QRegularExpression(QStringLiteral("^crashDumpFile_(\\d{14})\\.dmp$")).match(dumps.first());
    ASSERT_TRUE(name.hasMatch()) << qPrintable(dumps.first());
    EXPECT_GE(name.captured(1), before);
    EXPECT_LE(name.captured(1), after);
    const QByteArray dump = readFile(probe.programFolder() + QLatin1Char('/') + dumps.first());
    EXPECT_TRUE(dump.contains(QStringLiteral("\nsignal: %1 SIGSEGV\n").arg(SIGSEGV).toLatin1()));
    EXPECT_TRUE(dump.contains("\naddress: 0x0000000000000000\n"));
    EXPECT_TRUE(dump.endsWith("\nend\n"));

    EXPECT_EQ(probe.waitForRestartRecord(), QByteArray("-auto\n-noSingleInstance\n"));
}

TEST(CrashHandlerTest, WithoutRestartTheProcessEndsByItsSignal)
{
    struct Case { const char* name; const char* kind; int signalNumber; const char* signalName; };
    const Case cases[] = {
        {"segmentation fault", "segv", SIGSEGV, "SIGSEGV"},
        {"abort", "abort", SIGABRT, "SIGABRT"},
        {"floating-point signal", "fpe", SIGFPE, "SIGFPE"},
        {"several threads at once", "threads", SIGSEGV, "SIGSEGV"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrashProbe probe;
        const CrashRun run = probe.run({QStringLiteral("own"), QString::fromLatin1(c.kind)});
        EXPECT_EQ(run.status, QProcess::CrashExit);
        EXPECT_EQ(run.exitCode, c.signalNumber);
        const QStringList dumps = probe.dumpsBesideProgram();
        ASSERT_EQ(dumps.size(), 1);
        const QByteArray dump = readFile(probe.programFolder() + QLatin1Char('/') + dumps.first());
        EXPECT_TRUE(dump.contains(QStringLiteral("\nsignal: %1 %2\n").arg(c.signalNumber).arg(QLatin1String(c.signalName)).toLatin1()));
        EXPECT_TRUE(dump.endsWith("\nend\n"));
        EXPECT_FALSE(probe.restarted());
    }
}

TEST(CrashHandlerTest, RestartThatCannotBePreparedIsReportedAndLeftOut)
{
    CrashProbe probe;
    const QString tooLong = QStringLiteral("/") + QString(5000, QLatin1Char('a'));
    const CrashRun run = probe.run({QStringLiteral("own"), QStringLiteral("segv"), tooLong});
    EXPECT_TRUE(run.output.startsWith("installed:0 crash restart not installed"));
    EXPECT_EQ(run.status, QProcess::CrashExit);
    EXPECT_EQ(probe.dumpsBesideProgram().size(), 1);
}

TEST(CrashHandlerTest, ReporterWritesOneUuidDumpIntoItsFolderAndDoesNotRestart)
{
    CrashProbe probe;
    const CrashRun run = probe.run({QStringLiteral("reporter"), QStringLiteral("segv"), probe.dumpFolder()});

    EXPECT_EQ(run.status, QProcess::CrashExit);
    EXPECT_EQ(run.exitCode, SIGSEGV);
    const QStringList dumps = QDir(probe.dumpFolder()).entryList(QDir::Files);
    ASSERT_EQ(dumps.size(), 1);
    const QRegularExpression uuidName(QStringLiteral("^[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.dmp$"));
    EXPECT_TRUE(uuidName.match(dumps.first()).hasMatch()) << qPrintable(dumps.first());
    const QString dumpPath = probe.dumpFolder() + QLatin1Char('/') + dumps.first();
    EXPECT_TRUE(readFile(dumpPath).contains(QStringLiteral("\nsignal: %1 SIGSEGV\n").arg(SIGSEGV).toLatin1()));
    EXPECT_TRUE(run.errors.contains("[breakpad] initialized\n"));
    EXPECT_TRUE(run.errors.contains("[breakpad] crash detected\n[breakpad] minidump generated: " + QFile::encodeName(dumpPath) + "\n"))
        << run.errors.constData();
    EXPECT_TRUE(probe.dumpsBesideProgram().isEmpty());
    EXPECT_FALSE(probe.restarted());
}

TEST(CrashHandlerTest, ReporterWithoutItsFolderSaysSoTwice)
{
    CrashProbe probe;
    // The program file stands where the folder's parent should be.
    const QString blocked = probe.programFolder() + QStringLiteral("/crash_probe/dump");
    const CrashRun run = probe.run({QStringLiteral("reporter"), QStringLiteral("segv"), blocked});

    EXPECT_EQ(run.status, QProcess::CrashExit);
    EXPECT_TRUE(run.errors.contains("[breakpad] failed to create crash directory\n"));
    EXPECT_TRUE(run.errors.contains("[breakpad] crash detected\nFailed to generate minidump.\n")) << run.errors.constData();
}

TEST(CrashHandlerTest, LockedOwnHandlerLeavesTheReporterWithoutEffect)
{
    CrashProbe probe;
    const CrashRun run = probe.run({QStringLiteral("both"), QStringLiteral("segv"), probe.recorder(), probe.dumpFolder()});

    EXPECT_EQ(run.status, QProcess::NormalExit);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(probe.dumpsBesideProgram().size(), 1);
    EXPECT_TRUE(QDir(probe.dumpFolder()).exists());
    EXPECT_TRUE(QDir(probe.dumpFolder()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(run.errors.contains("[breakpad] crash detected"));
    EXPECT_EQ(probe.waitForRestartRecord(), QByteArray("-auto\n-noSingleInstance\n"));
}

// Each thread needs an alternate stack of its own for the handler to run once
// its stack is used up; the program's threads come from std::thread and Qt alike.
TEST(CrashHandlerTest, AStackOverflowOnAnotherThreadStillWritesItsDumpAndRestarts)
{
    for (const char* kind : {"overflow", "qthread-overflow"}) {
        SCOPED_TRACE(kind);
        CrashProbe probe;
        const CrashRun run = probe.run({QStringLiteral("own"), QString::fromLatin1(kind), probe.recorder()});
        EXPECT_EQ(run.status, QProcess::NormalExit);
        EXPECT_EQ(run.exitCode, 0);
        const QStringList dumps = probe.dumpsBesideProgram();
        ASSERT_EQ(dumps.size(), 1);
        const QByteArray dump = readFile(probe.programFolder() + QLatin1Char('/') + dumps.first());
        EXPECT_TRUE(dump.contains(QStringLiteral("\nsignal: %1 SIGSEGV\n").arg(SIGSEGV).toLatin1()));
        EXPECT_EQ(probe.waitForRestartRecord(), QByteArray("-auto\n-noSingleInstance\n"));
    }
}

// A restart waiting after a crash holds nothing of the crashed program (its
// display connection would keep the last frame on screen) and handles no
// signal itself: one sent to it ends it, with no dump and no restart.
TEST(CrashHandlerTest, TheWaitingRestartHoldsNothingOfTheProgramAndEndsByASignal)
{
    CrashProbe probe;
    const CrashRun run = probe.run({QStringLiteral("own"), QStringLiteral("held-segv"), probe.recorder()}, 10 * 60 * 1000);
    ASSERT_EQ(run.output, QByteArray("installed:1 \nheld:1\n"));
    ASSERT_EQ(run.exitCode, 0);
    const pid_t restart = probe.waitingRestart();
    ASSERT_GT(restart, 0);
    struct EndAtLast
    {
        pid_t pid;
        ~EndAtLast()
        {
            if (!processEnded(pid))
                kill(pid, SIGKILL);
        }
    } endAtLast{restart};

    const QStringList standardStreamsOnly = {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2")};
    // The crash signals, as /proc shows signal sets: bit n - 1 for signal n.
    quint64 crashSignals = 0;
    for (int signalNumber : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT})
        crashSignals |= quint64(1) << (signalNumber - 1);
    const auto waitsClean = [&] {
        return descriptorsOf(restart) == standardStreamsOnly
            && (statusField(restart, QStringLiteral("SigCgt")).toULongLong(nullptr, 16) & crashSignals) == 0
            && statusField(restart, QStringLiteral("SigBlk")).toULongLong(nullptr, 16) == 0;
    };
    ASSERT_TRUE(TestPatience::Eventually(waitsClean))
        << "descriptors " << qPrintable(descriptorsOf(restart).join(QLatin1Char(' '))) << ", caught signals "
        << qPrintable(statusField(restart, QStringLiteral("SigCgt"))) << ", blocked " << qPrintable(statusField(restart, QStringLiteral("SigBlk")));

    ASSERT_EQ(kill(restart, SIGSEGV), 0);
    ASSERT_TRUE(TestPatience::Eventually([&] { return processEnded(restart); }));
    EXPECT_FALSE(probe.restarted());
    EXPECT_EQ(probe.dumpsBesideProgram().size(), 1);
}
