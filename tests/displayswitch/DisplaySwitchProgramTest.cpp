/*
 * Runs the built DisplaySwitch program against a fake xrandr and compares its exit code and the
 * call it makes. The fake's folder goes first on the child's PATH, so the program's query and its
 * final call both reach the script. The script leaves that call in calls.txt, which the test reads
 * once the program has ended.
 */
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

#include <gtest/gtest.h>

namespace {

// An xrandr of the test's own, first on the PATH: it lists two outputs for
// --query and writes every other argument list into calls.txt, one per line.
QString FakeXrandrFolder()
{
    const QString folder = TestEnvironment::TempRoot() + "/fake-xrandr";
    QDir().mkpath(folder);
    QFile script(folder + "/xrandr");
    script.open(QIODevice::WriteOnly | QIODevice::Truncate);
    script.write("#!/bin/sh\n"
                 "if [ \"$1\" = --query ]; then\n"
                 "  echo 'Screen 0: minimum 8 x 8, current 3840 x 1080, maximum 32767 x 32767'\n"
                 "  echo 'DP-1 connected 1920x1080+1920+0 (normal) 527mm x 296mm'\n"
                 "  echo '   1920x1080     60.00*+'\n"
                 "  echo 'HDMI-1 connected primary 1920x1080+0+0 (normal) 0mm x 0mm'\n"
                 "  exit 0\n"
                 "fi\n"
                 "echo \"$*\" >> \"$(dirname \"$0\")/calls.txt\"\n");
    script.close();
    // A newly written file is not executable, and the script could not be started as a program
    // without this bit.
    script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    QFile::remove(folder + "/calls.txt");
    return folder;
}

} // namespace

TEST(DisplaySwitchProgram, RunsXrandrWithTheArgumentsOfTheMode)
{
    const QString folder = FakeXrandrFolder();
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", folder + ":" + environment.value("PATH"));
    struct Case { const char *mode; int exitCode; QByteArray call; };
    const Case cases[] = {
        {"/extend", 0, "--output HDMI-1 --auto --output DP-1 --auto --right-of HDMI-1\n"},
        {"/clone", 0, "--output HDMI-1 --auto --output DP-1 --auto --same-as HDMI-1\n"},
        {"/mirror", 2, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        // The script appends, so without this the /clone case would also read the line left by
        // /extend.
        QFile::remove(folder + "/calls.txt");
        QProcess program;
        program.setProcessEnvironment(environment);
        program.start(TestEnvironment::AppDir() + "/DisplaySwitch", {c.mode});
        ASSERT_TRUE(program.waitForFinished(TestPatience::EffectMs));
        EXPECT_EQ(program.exitCode(), c.exitCode);
        QFile calls(folder + "/calls.txt");
        // For /mirror no call is expected, so there may be no file to open; readAll then gives an
        // empty array, which equals the expected "".
        calls.open(QIODevice::ReadOnly);
        EXPECT_EQ(calls.readAll(), c.call);
    }
}
