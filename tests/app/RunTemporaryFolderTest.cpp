/*
 * Checks the temporary folder that each run of the program makes for itself: made with a lock
 * file, removed with its object, and cleared by a later start when a run ended without removing
 * it. The first two tests work on the class inside this process, with folders laid out by hand as
 * ended runs. The last one starts a helper program, since a real exit and a kill cannot be tried
 * within the test itself.
 */
#include "RunTemporaryFolder.h"

#include "AppFixturePrograms.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

const QString Name = QStringLiteral("Probe");

// Matches by name prefix only, so it also lists folders that the clean-up would leave alone. A
// missing parent gives an empty list.
QStringList FoldersIn(const QString &parent, const QString &name)
{
    return QDir(parent).entryList({name + "-*"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

// A folder as an ended run leaves it: its lock file, and a file it wrote.
void MakeEndedRun(const QString &folder)
{
    // A failed ASSERT in a helper returns from the helper only; the calling test goes on.
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char *file : {"/run.lock", "/kept.lmp"}) {
        QFile made(folder + file);
        ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    }
}

} // namespace

TEST(RunTemporaryFolderTest, IsMadeWithItsLockAndRemovedWithTheObject)
{
    QTemporaryDir parent(TestEnvironment::TempRoot() + "/runs-XXXXXX");
    QString path;
    {
        // The inner block ends the object's life before the last check, as its destructor is what
        // removes the folder.
        Lumo::RunTemporaryFolder folder(parent.path(), Name);
        path = folder.path();
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(FoldersIn(parent.path(), Name), QStringList{QDir(path).dirName()});
        EXPECT_TRUE(QFile::exists(path + "/run.lock"));
        // The folder must go even when files were written into it. Declared after `folder`, this
        // file is closed before the folder is removed.
        QFile written(path + "/plan.lmp");
        ASSERT_TRUE(written.open(QIODevice::WriteOnly));
    }
    EXPECT_FALSE(QDir(path).exists());
}

TEST(RunTemporaryFolderTest, AStartRemovesOnlyTheFoldersOfEndedRuns)
{
    QTemporaryDir parent(TestEnvironment::TempRoot() + "/runs-XXXXXX");
    const QString root = parent.path();
    // Stays alive across the clean-up, so its lock is held while the others are looked at.
    Lumo::RunTemporaryFolder live(root, Name);
    ASSERT_FALSE(live.path().isEmpty());
    MakeEndedRun(root + "/Probe-ended1");
    MakeEndedRun(root + "/Other-ended2");
    // The ending has eleven characters where "ended1" has six; despite its lock file the folder
    // does not count as one the program made.
    MakeEndedRun(root + "/Probe-toolongname");
    ASSERT_TRUE(QDir().mkpath(root + "/Probe-nolock"));
    ASSERT_TRUE(QDir().mkpath(root + "/elsewhere"));
    MakeEndedRun(root + "/elsewhere/target");
    // The link's name has a six-character ending and its target has a lock file, so being a link
    // is all that sets it apart. Following it would delete files outside the program's folders.
    ASSERT_TRUE(QFile::link(root + "/elsewhere/target", root + "/Probe-linked"));

    Lumo::RunTemporaryFolder::RemoveEndedRuns(root, Name);

    struct Case { const char *name; QString folder; bool kept; };
    const Case cases[] = {
        {"a live run's", live.path(), true},
        {"an ended run's", root + "/Probe-ended1", false},
        {"another program's", root + "/Other-ended2", true},
        {"a name not made by the program", root + "/Probe-toolongname", true},
        {"without a lock file", root + "/Probe-nolock", true},
        {"a link's target", root + "/elsewhere/target/kept.lmp", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(QFileInfo::exists(c.folder), c.kept);
    }
}

// The program's own way out (the frame's exit) and a kill, in a helper that
// starts as the program does: two starts that exit leave nothing; a start
// after a killed run removes that run's folder.
TEST(RunTemporaryFolderTest, ExitsLeaveNoFolderAndAStartClearsAKilledRunsFolder)
{
    QTemporaryDir tmp(TestEnvironment::TempRoot() + "/tmp-XXXXXX");
    // Starts the helper in the given mode and returns its exit code, or -1 when it did not end
    // normally.
    const auto run = [&](const char *mode) {
        QProcess probe;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Sends the helper's temporary folder into `tmp`, where nothing but these runs is counted.
        environment.insert("TMPDIR", tmp.path());
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        probe.setProcessEnvironment(environment);
        probe.start(appFixtureProgram("run_folder_probe"), {QString::fromLatin1(mode)});
        EXPECT_TRUE(probe.waitForFinished(TestPatience::EffectMs));
        const QByteArray output = probe.readAllStandardOutput();
        // Without this proof that a folder was made, a helper that made none would pass the checks
        // for an empty folder.
        EXPECT_TRUE(output.startsWith("made ")) << output.constData();
        return probe.exitStatus() == QProcess::NormalExit ? probe.exitCode() : -1;
    };
    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        EXPECT_EQ(run("exit"), 0);
        EXPECT_EQ(FoldersIn(tmp.path(), "run_folder_probe"), QStringList());
    }
    EXPECT_EQ(run("kill"), -1);
    // The killed run could not clean up, so its folder has to be here; otherwise the next start
    // would have nothing to clear.
    EXPECT_EQ(FoldersIn(tmp.path(), "run_folder_probe").size(), 1);
    // This start removes the killed run's folder and, on its way out, its own, which leaves none.
    EXPECT_EQ(run("exit"), 0);
    EXPECT_EQ(FoldersIn(tmp.path(), "run_folder_probe"), QStringList());
}
