// The program ending while a document conversion runs, by each way it can
// end: the conversion is cut between pages and leaves nothing of its own.
#include "AppFixturePrograms.h"
#include "DocumentFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

TEST(ExitDuringConversion, EachWayOutEndsTheProgramAndLeavesNoPagesNorItsRunFolder)
{
    // Written once and shared by the three ways, while each of them gets a fresh home folder.
    const QString pdf = DocumentFixtures::WritePdf(TestEnvironment::TempRoot() + "/long.pdf", 200);
    for (const char *way : {"exit", "close", "terminate"}) {
        SCOPED_TRACE(way);
        QTemporaryDir home(TestEnvironment::TempRoot() + "/home-XXXXXX");
        const QString output = home.path() + "/outputpath/Wps/Generate";
        QDir().mkpath(home.path() + "/tmp");
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Home, settings, data and temporary files all point into this folder, so a run starts
        // without leftovers and what it leaves can be checked.
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.path() + "/config");
        environment.insert("XDG_DATA_HOME", home.path() + "/data");
        environment.insert("TMPDIR", home.path() + "/tmp");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        probe.setProcessEnvironment(environment);
        // Error output goes to the test's own, so the lines read below come from standard output
        // alone.
        probe.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        probe.start(appFixtureProgram("exit_during_conversion_probe"), {pdf, output, way});
        // Also stops waiting when the probe has ended early; the size check below then fails at
        // once instead of after the full timeout.
        ASSERT_TRUE(QTest::qWaitFor([&] { return probe.canReadLine() || probe.state() == QProcess::NotRunning; },
                                    TestPatience::EffectMs));
        // Of the three words, the second is the run's folder and the third the name of its folder
        // under the output path.
        const QStringList converting = QString::fromUtf8(probe.readLine()).trimmed().split(' ');
        ASSERT_EQ(converting.size(), 3) << converting.join(' ').toStdString();
        // Only this way comes from outside; the probe must turn the signal into a regular exit, or
        // the status below would be a crash.
        if (QByteArray(way) == "terminate")
            probe.terminate();
        ASSERT_TRUE(probe.waitForFinished(TestPatience::EffectMs));
        EXPECT_EQ(probe.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(probe.exitCode(), 0);
        EXPECT_EQ(probe.readAll().trimmed().toStdString(), "ended")
            << "the conversion still ran as the process's statics went";
        // A folder that was never created lists as empty too, so it passes.
        EXPECT_EQ(QDir(output + '/' + converting[2]).entryList(QDir::Files), QStringList())
            << "a page or a part of one was left";
        EXPECT_FALSE(QDir(converting[1]).exists()) << "the run's folder was left";
    }
}
