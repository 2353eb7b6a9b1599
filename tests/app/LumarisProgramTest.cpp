// The built program, started as a user would: from its own folder, with its
// per-user folders in a temporary directory.
#include "SingleApplication.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString FirstLine(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readLine());
}

class LumarisProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        program = TestEnvironment::AppDir() + "/Lumaris";
        if (!QFile::exists(program))
            GTEST_SKIP() << program.toStdString() << " is not built";
        // A home of each test's own: the first line of a log left by an earlier
        // test would be taken for the new instance's. Its path stays short, as
        // the local socket's path in it must.
        ASSERT_TRUE(homeFolder.isValid());
        const QString home = homeFolder.path();
        configFolder = home + "/config/Lumaris";
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.insert("XDG_CONFIG_HOME", home + "/config");
        environment.insert("XDG_DATA_HOME", home + "/data");
        environment.insert("XDG_CACHE_HOME", home + "/cache");
        // The single-instance lock and socket live in the temporary folder.
        environment.insert("TMPDIR", home + "/tmp");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        QDir().mkpath(home + "/tmp");
    }

    void Start(QProcess &process, QProcess::ProcessChannelMode channels = QProcess::ForwardedErrorChannel)
    {
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(TestEnvironment::AppDir());
        process.setProcessChannelMode(channels);
        process.start(program, QStringList());
        ASSERT_TRUE(process.waitForStarted(TestPatience::EffectMs));
    }

    // Started, and running as the one instance once its log has begun.
    void StartFirst(QProcess &process)
    {
        Start(process);
        ASSERT_TRUE(QTest::qWaitFor([&] { return FirstLine(GeneralLog()).contains("/*****************************"); },
                                    TestPatience::EffectMs))
            << GeneralLog().toStdString();
    }

    QString GeneralLog() const
    {
        return configFolder + "/logs/Lumaris_log_" + QDate::currentDate().toString("yyyy-MM-dd") + ".txt";
    }

    bool AcknowledgesAHandOver() const
    {
        const bool hadTmp = qEnvironmentVariableIsSet("TMPDIR");
        const QByteArray tmp = qgetenv("TMPDIR");
        qputenv("TMPDIR", environment.value("TMPDIR").toLocal8Bit());
        // Each try keeps the program's own deadlines; a machine that stalls
        // the running instance past them gets another try, not a failure.
        const bool acknowledged = QTest::qWaitFor(
            [] { return SingleApplication::sendMessage("Lumaris", QString(), TestPatience::EffectMs); },
            TestPatience::EffectMs);
        if (hadTmp)
            qputenv("TMPDIR", tmp);
        else
            qunsetenv("TMPDIR");
        return acknowledged;
    }

    QTemporaryDir homeFolder{TestEnvironment::TempRoot() + "/home-XXXXXX"};
    QString program;
    QString configFolder;
    QProcessEnvironment environment;
};

} // namespace

TEST_F(LumarisProgram, RunsOnceAndHandsASecondStartOver)
{
    QProcess first;
    StartFirst(first);
    for (const char *folder : {"/logs", "/manualLogs", "/operationLogs"})
        EXPECT_TRUE(QDir(configFolder + folder).exists()) << folder;

    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForFinished(TestPatience::EffectMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    // A second start ends with 0 also when its message got nowhere: the
    // running instance acknowledging a hand-over as the second start sends it
    // shows that it still serves them.
    EXPECT_TRUE(AcknowledgesAHandOver());

    first.terminate();
    ASSERT_TRUE(first.waitForFinished(TestPatience::EffectMs));
}

// A second start ends once it has handed over, however long closing the
// window system would take: here its font configuration is a pipe that no one
// ever writes.
TEST_F(LumarisProgram, ASecondStartEndsWithoutWaitingForTheWindowSystemToClose)
{
    QProcess first;
    StartFirst(first);
    const QString neverWritten = TestEnvironment::TempRoot() + "/fonts-never-written.conf";
    ASSERT_EQ(::mkfifo(QFile::encodeName(neverWritten).constData(), 0600), 0);

    QProcess second;
    environment.insert("FONTCONFIG_FILE", neverWritten);
    Start(second);
    ASSERT_TRUE(second.waitForFinished(TestPatience::EffectMs));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(TestPatience::EffectMs));
}

// A running instance that does not answer (stopped here): a second start says
// why it did not hand over, and ends.
TEST_F(LumarisProgram, ASecondStartThatCannotHandOverSaysSoAndEnds)
{
    QProcess first;
    StartFirst(first);
    ASSERT_EQ(::kill(pid_t(first.processId()), SIGSTOP), 0);

    QProcess second;
    Start(second, QProcess::SeparateChannels);
    const bool ended = second.waitForFinished(TestPatience::EffectMs);
    ::kill(pid_t(first.processId()), SIGCONT);
    ASSERT_TRUE(ended);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(second.readAllStandardError().contains("did not take over this start")) << "no reason given";
    first.terminate();
    ASSERT_TRUE(first.waitForFinished(TestPatience::EffectMs));
}

// A fresh account whose configuration folder cannot be made: the program runs
// on, its log lines on standard error after one warning.
TEST_F(LumarisProgram, RunsWithoutAWritableConfigFolder)
{
    const QString blocker = TestEnvironment::TempRoot() + "/config-is-a-file";
    QFile file(blocker);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    environment.insert("XDG_CONFIG_HOME", blocker + "/config");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(TestEnvironment::AppDir());
    program.start(this->program, QStringList());
    ASSERT_TRUE(program.waitForStarted(TestPatience::EffectMs));
    QByteArray errors;
    const auto seen = [&](const char *text) {
        return QTest::qWaitFor([&] { return (errors += program.readAllStandardError()).contains(text); },
                               TestPatience::EffectMs);
    };
    ASSERT_TRUE(seen("/*****************************")) << errors.toStdString();
    // The warning is a write of its own that may still be in the pipe.
    ASSERT_TRUE(seen("Log files not opened")) << errors.toStdString();
    // The start page is up once the second start is handed over to this one.
    QProcess second;
    Start(second);
    ASSERT_TRUE(second.waitForFinished(TestPatience::EffectMs));
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(program.state(), QProcess::Running) << errors.toStdString();
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(TestPatience::EffectMs));
    errors += program.readAllStandardError();
    // Once for the program's own files; each plug-in's module says so once for its own.
    int programWarnings = 0;
    for (const QByteArray &line : errors.split('\n'))
        programWarnings += line.contains("Log files not opened") && line.contains("/Lumaris_log_") ? 1 : 0;
    EXPECT_EQ(programWarnings, 1) << errors.toStdString();
}

// Started in the project's folder with the project's bare name, the program hands
// over to a copy in its own folder; that copy must still open the project.
TEST_F(LumarisProgram, ARelativeProjectFromAnotherFolderIsOpened)
{
    const QString shows = TestEnvironment::TempRoot() + "/shows";
    ASSERT_TRUE(QDir().mkpath(shows));
    QFile project(shows + "/hall.lmpp");
    ASSERT_TRUE(project.open(QIODevice::WriteOnly));
    project.write(R"({"projectBaseInfo":{"id":"hall-id","name":"Hall"},"planList":[]})");
    project.close();

    QProcess starter;
    starter.setProcessEnvironment(environment);
    starter.setWorkingDirectory(shows);
    starter.start(program, {"hall.lmpp"});
    ASSERT_TRUE(starter.waitForFinished(TestPatience::EffectMs));
    EXPECT_EQ(starter.exitCode(), 0) << "handed over to the program folder";

    const QString recent = configFolder + "/configer/recentProjectFile.json";
    const auto opened = [&] {
        QFile file(recent);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains((shows + "/hall.lmpp").toUtf8());
    };
    EXPECT_TRUE(QTest::qWaitFor(opened, TestPatience::EffectMs));

    // The copy was started detached: its lock file names it.
    const QString tmp = environment.value("TMPDIR");
    for (const QString &lock : QDir(tmp).entryList({"*.lock"}, QDir::Files)) {
        QFile file(tmp + "/" + lock);
        if (file.open(QIODevice::ReadOnly))
            ::kill(file.readLine().trimmed().toInt(), SIGTERM);
    }
}

// A start removes the temporary folders that crashed or killed runs left, and
// keeps those of runs still going.
TEST_F(LumarisProgram, AStartRemovesTheTemporaryFoldersOfEndedRuns)
{
    const QString tmp = environment.value("TMPDIR");
    const QString ended = tmp + "/Lumaris-ended0", live = tmp + "/Lumaris-living";
    for (const QString &folder : {ended, live}) {
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile lock(folder + "/run.lock");
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    }
    const int held = ::open(QFile::encodeName(live + "/run.lock").constData(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    QProcess program;
    StartFirst(program);
    EXPECT_FALSE(QDir(ended).exists());
    EXPECT_TRUE(QDir(live).exists());
    ::close(held);
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(TestPatience::EffectMs));
}
