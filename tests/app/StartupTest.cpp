/*
 * Checks the decisions taken while the program starts: what the command line asks for, which
 * language applies, how the style sheet sets the palette, and whether to start again from the
 * program's folder. Most tests walk a table of cases, and SCOPED_TRACE names the one that failed.
 * Settings and style files are written below the test's temporary root. The restart test passes in
 * its own launcher, so no process is started, while the style tests work on the one shared
 * QApplication.
 */
#include "AppPaths.h"
#include "HConfigHelper.h"
#include "StartupArguments.h"
#include "StartupLanguage.h"
#include "StartupRestart.h"
#include "StartupStyle.h"
#include "TestEnvironment.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPalette>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Creates the parent folders first, because QFile::open does not. A failed ASSERT_TRUE returns
// from this helper only; the calling test carries on.
void WriteFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

} // namespace

TEST(StartupArguments, SwitchesAndTheProjectFile)
{
    struct Case { const char *name; QStringList arguments; bool singleInstance; QString project; };
    // The switch counts in any letter case and also after another argument. A project counts only
    // as the first argument and with the suffix in lower case.
    const Case cases[] = {
        {"nothing", {}, true, ""},
        {"switch", {"-noSingleInstance"}, false, ""},
        {"switch in capitals", {"-NOSINGLEINSTANCE"}, false, ""},
        {"switch in mixed case after -auto", {"-Auto", "-noSINGLEinstance"}, false, ""},
        {"-auto alone changes nothing", {"-auto"}, true, ""},
        {"project first", {"/shows/hall.lmpp", "-noSingleInstance"}, false, "/shows/hall.lmpp"},
        {"project after a switch is not opened", {"-auto", "/shows/hall.lmpp"}, true, ""},
        {"suffix in capitals is not a project", {"/shows/HALL.LMPP"}, true, ""},
        {"other suffix", {"/shows/hall.lmp"}, true, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const StartupArguments parsed = StartupArguments::Parse(c.arguments);
        EXPECT_EQ(parsed.singleInstance, c.singleInstance);
        EXPECT_EQ(parsed.ProjectToOpen(), c.project);
    }
}

TEST(StartupArguments, ARelativeProjectIsNamedFromTheStartingFolder)
{
    struct Case { const char *name; QStringList arguments; QStringList want; };
    // The joined path is also cleaned: "../other/hall.lmpp" from /home/op/shows becomes
    // /home/op/other/hall.lmpp. Arguments that would not be opened as a project come back
    // unchanged.
    const Case cases[] = {
        {"relative", {"hall.lmpp", "-auto"}, {"/home/op/shows/hall.lmpp", "-auto"}},
        {"relative with a folder", {"../other/hall.lmpp"}, {"/home/op/other/hall.lmpp"}},
        {"absolute stays", {"/x/hall.lmpp"}, {"/x/hall.lmpp"}},
        {"a switch first stays", {"-auto", "hall.lmpp"}, {"-auto", "hall.lmpp"}},
        {"not a project stays", {"hall.LMPP"}, {"hall.LMPP"}},
        {"nothing", {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(StartupArguments::WithAbsoluteProject(c.arguments, "/home/op/shows"), c.want);
    }
}

TEST(StartupLanguage, FirstRunTakesTheInstallersChoiceOnce)
{
    struct Case {
        const char *name;
        QByteArray configIni; // null: no file; "dir": a folder where the file should be
        QByteArray installer; // null: no file
        QString language;
        QString writtenLanguage; // null: not checked
    };
    // Code 2052 gives zh_CN and 1033 gives en; a missing or unknown code falls back to zh_CN and
    // records no language. In the last column "" is empty but not null, so it is still compared,
    // whereas QString() skips the check.
    const Case cases[] = {
        {"first run, Chinese installer", QByteArray(), "2052\n", "zh_CN", "zh_CN"},
        {"first run, English installer", QByteArray(), "1033", "en", "en"},
        {"first run, no installer record", QByteArray(), QByteArray(), "zh_CN", ""},
        {"first run, unknown installer code", QByteArray(), "1041", "zh_CN", ""},
        {"later run ignores the installer", "[GlobalInfo]\nFirstRun=false\nselectedLanguage=en\n", "2052", "en", "en"},
        {"later run without a language", "[GlobalInfo]\nFirstRun=false\n", "1033", "zh_CN", QString()},
        {"unreadable settings run the first-run branch", "dir", "1033", "en", QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new folder for each case, since Read writes FirstRun=false and a shared file would
        // turn the next case into a later run.
        QTemporaryDir folder(TestEnvironment::TempRoot() + "/language-XXXXXX");
        const QString ini = folder.filePath("configer/config.ini");
        const QString installer = folder.filePath("installer-language");
        // A folder at the file's path cannot be opened as a file, which gives unreadable settings
        // without relying on permissions.
        if (c.configIni == "dir")
            QDir().mkpath(ini);
        else if (!c.configIni.isNull())
            WriteFile(ini, c.configIni);
        if (!c.installer.isNull())
            WriteFile(installer, c.installer);

        EXPECT_EQ(StartupLanguage::Read(ini, installer), c.language);
        if (c.writtenLanguage.isNull())
            continue;
        Lumo::HConfigHelper written(ini);
        // Holds even when no language was found, so the installer's record is consulted on the
        // first run only.
        EXPECT_EQ(written.Get("GlobalInfo", "FirstRun").toString(), "false");
        EXPECT_EQ(written.Get("GlobalInfo", "selectedLanguage").toString(), c.writtenLanguage);
    }
}

TEST(StartupLanguage, TheMenuAndTheStartShareOneSettingsFile)
{
    EXPECT_TRUE(AppPaths::ConfigIniPath().endsWith("/configer/config.ini"));
    // Keeps tests that use this path away from the user's own settings.
    EXPECT_TRUE(AppPaths::ConfigIniPath().startsWith(TestEnvironment::TempRoot()));
}

TEST(StartupStyle, PaletteComesFromTheColourAtCharacterTwenty)
{
    // Counted from zero, "QWidget{" fills 0 to 7, "background:" 8 to 18 and the space 19, so the
    // "#" sits at 20. "QWidget{}" ends before that and gives an invalid colour.
    const QString sheet = "QWidget{background: #262B36; color: #E4E6E8;}";
    EXPECT_EQ(StartupStyle::PaletteColour(sheet), QColor("#262B36"));
    EXPECT_FALSE(StartupStyle::PaletteColour("QWidget{}").isValid());

    const QPalette before = QApplication::palette();
    const QString file = TestEnvironment::TempRoot() + "/style/darkstyle.css";
    WriteFile(file, sheet.toLatin1());
    ASSERT_TRUE(StartupStyle::Apply(*qApp, file));
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), QColor("#262B36"));
    EXPECT_EQ(qApp->styleSheet(), sheet);
    // Sheet and palette belong to the whole application; the next test expects an empty sheet.
    qApp->setStyleSheet(QString());
    QApplication::setPalette(before);
}

TEST(StartupStyle, AMissingSheetChangesNothing)
{
    const QColor button = QApplication::palette().color(QPalette::Button);
    EXPECT_FALSE(StartupStyle::Apply(*qApp, TestEnvironment::TempRoot() + "/no/darkstyle.css"));
    EXPECT_TRUE(qApp->styleSheet().isEmpty());
    EXPECT_EQ(QApplication::palette().color(QPalette::Button), button);
}

TEST(StartupRestart, StartsACopyOnlyFromAnotherFolder)
{
    const QString root = TestEnvironment::TempRoot() + "/restart";
    const QString program = root + "/bin";
    const QString elsewhere = root + "/documents";
    QDir().mkpath(program);
    QDir().mkpath(elsewhere);
    // The link has a different path but leads to the same folder, so comparing the paths as text
    // would launch a needless copy.
    QFile::link(program, root + "/link-to-bin");

    struct Launch { QString program; QStringList arguments; QString folder; };
    struct Case { const char *name; QString working; bool launchWorks; int launches; bool endHere; };
    // endHere is true only when a copy was launched and this process should give way to it. A
    // failed launch is tried once, and the program then goes on in the wrong folder rather than
    // not at all.
    const Case cases[] = {
        {"same folder", program, true, 0, false},
        {"same folder through a link", root + "/link-to-bin", true, 0, false},
        {"same folder with a trailing slash", program + "/", true, 0, false},
        {"other folder", elsewhere, true, 1, true},
        {"failed launch goes on here", elsewhere, false, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QList<Launch> launches;
        // Records each request and answers with the case's result.
        const auto launcher = [&](const QString &p, const QStringList &a, const QString &f) {
            launches << Launch{p, a, f};
            return c.launchWorks;
        };
        EXPECT_EQ(StartupRestart::FromProgramFolder(program, c.working, "Lumaris", {"-auto", "/x/a.lmpp"}, launcher),
                  c.endHere);
        // Fatal on a mismatch, because launches[0] is read below.
        ASSERT_EQ(launches.size(), c.launches);
        if (c.launches == 0)
            continue;
        EXPECT_EQ(launches[0].program, program + "/Lumaris");
        EXPECT_EQ(launches[0].arguments, (QStringList{"-auto", "/x/a.lmpp"}));
        // The copy starts in the program's folder, which is the first case of the table, so it
        // does not launch another.
        EXPECT_EQ(launches[0].folder, program);
    }
}
