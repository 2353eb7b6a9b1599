/*
 * Checks how projects and plans work with the playout window: the paths set up, the window's
 * creation and destruction, the screen and play mode settings, and resource drops on the canvas.
 * The tests act through the window's slots or the fixture's projects object, then compare the
 * settings file on disk, the emitted signals and the recorded commands. Several recreate the
 * playout window or remove the settings file midway, so the order of steps within a test matters.
 */
#include "ProjectsAndPlansFixture.h"

#include "StagecoreWindow.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <HSysConfigInfo.h>
#include <HSysSettingLoad.h>
#include <HTools.h>
#include <resources/IHResourceFile.h>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QFrame>
#include <QHBoxLayout>
#include <QTest>
#include <QToolButton>

#include <cstdint>

namespace {

// Collects the debug lines written while it lives.
class DebugLines
{
public:
    // Qt hands back the handler it replaces, and the destructor reinstalls it. In between,
    // messages do not reach that earlier handler, and those that are not debug messages are
    // dropped.
    DebugLines() { previous = qInstallMessageHandler(&DebugLines::Handle); }
    ~DebugLines() { qInstallMessageHandler(previous); }
    // Static because Qt takes a plain function pointer, which has no object to write to. The list
    // outlives each instance, so tests clear it before the step they watch.
    static QStringList lines;

private:
    static void Handle(QtMsgType type, const QMessageLogContext &, const QString &text)
    {
        if (type == QtDebugMsg)
            lines << text;
    }
    QtMessageHandler previous;
};
QStringList DebugLines::lines;

Lumo::HSysConfigInfo StoredSettings(const QString &path)
{
    // Read afresh from disk, so the checks see what was stored and not what the window holds in
    // memory. EXPECT is used because ASSERT cannot return from a function that gives a value.
    Lumo::HSysConfigInfo settings;
    EXPECT_TRUE(settings.Load(path));
    return settings;
}

} // namespace

TEST_F(ProjectsAndPlansTest, FoldersAndPathsLieUnderTheConfigurationFolder)
{
    MakeWindow();
    const QString base = Lumo::HTools::AppConfigLocation();
    for (const char *folder : {"/configer", "/program", "/resource", "/project", "/ShowImg"})
        EXPECT_TRUE(QDir(base + folder).exists()) << folder;
    EXPECT_EQ(M().configIniPath, base + "/configer/config.ini");
    EXPECT_EQ(M().recentProjectPath, base + "/configer/recentProjectFile.json");
    EXPECT_EQ(M().sysConfigPath, base + "/configer/sysconfig.json");
    // The three folder paths end in a slash, so a file name can be appended directly.
    EXPECT_EQ(M().programFolder, base + "/program/");
    EXPECT_EQ(M().resourceFolder, base + "/resource/");
    EXPECT_EQ(M().projectFolder, base + "/project/");
}

TEST_F(ProjectsAndPlansTest, WithoutAPlayoutWindowACommandGoesNowhereAndGivesZero)
{
    MakeWindow();
    ASSERT_EQ(M().playoutWindow, nullptr);
    Lumo::HSysSettingLoad command(M().sysConfigPath);
    // The qualified name switches off virtual dispatch, so the base class's own SendCommand runs
    // even if the fixture's object overrides it.
    EXPECT_EQ(projects->ProjectsAndPlans::SendCommand(&command), 0);
}

TEST_F(ProjectsAndPlansTest, ASecondCreationChangesNothingAndARecreatedWindowsButtonsActOnce)
{
    MakeEditPageWithPlayoutWindow();
    Lumo::StagecoreWindow *first = M().playoutWindow;
    EXPECT_EQ(first->parentWidget(), M().simulativeScreenWidget);
    EXPECT_TRUE(first->windowFlags() & Qt::FramelessWindowHint);
    window->CreatePlayoutWindow();
    EXPECT_EQ(M().playoutWindow, first);
    // A second creation that added another widget would make this 2. After destroying and
    // recreating it is 1 again, so the old window has left the layout.
    EXPECT_EQ(M().horizontalLayout->count(), 1);

    window->DestroyPlayoutWindow();
    EXPECT_EQ(M().playoutWindow, nullptr);
    window->CreatePlayoutWindow();
    ASSERT_NE(M().playoutWindow, nullptr);
    EXPECT_EQ(M().horizontalLayout->count(), 1);

    // A settings file that can be neither read nor written: every run of either
    // slot signals, so a doubled connection shows as a second signal.
    M().sysConfigPath = root + "/missing/sysconfig.json";
    QSignalSpy on(window.get(), &MainWindow::ScreenOnSignal);
    QSignalSpy off(window.get(), &MainWindow::ScreenOffSignal);
    M().toolStripButtons.value("ScreenOnBtn")->click();
    EXPECT_EQ(on.count(), 1);
    EXPECT_TRUE(M().toolStripButtons.value("ScreenOnBtn")->isChecked());
    M().toolStripButtons.value("ScreenOffBtn")->click();
    EXPECT_EQ(off.count(), 1);
    EXPECT_FALSE(M().toolStripButtons.value("ScreenOnBtn")->isChecked());
    EXPECT_TRUE(M().toolStripButtons.value("ScreenOffBtn")->isChecked());
}

TEST_F(ProjectsAndPlansTest, TheScreenNameActionComesBackAsStoredAndAClickIsStored)
{
    MakeEditPageWithPlayoutWindow();
    ASSERT_TRUE(screenTitles);
    EXPECT_TRUE(M().actionShowScreenName->isChecked());
    ASSERT_EQ(screenTitles->count(), 1);
    // The first index picks the emission, the second its argument: the creation itself announced
    // the stored title state.
    EXPECT_EQ(screenTitles->at(0).at(0).toBool(), true);

    projects->ActionShowScreenNameClick(false);
    EXPECT_EQ(screenTitles->count(), 2);
    EXPECT_FALSE(StoredSettings(M().sysConfigPath).showScreenName);

    window->DestroyPlayoutWindow();
    window->CreatePlayoutWindow();
    EXPECT_FALSE(M().actionShowScreenName->isChecked());
    // The count stood at 2 before the window was destroyed. It starts over with the new window and
    // holds just the announcement made on creation, now false as stored.
    ASSERT_EQ(screenTitles->count(), 1);
    EXPECT_EQ(screenTitles->at(0).at(0).toBool(), false);

    window->DestroyPlayoutWindow();
    // Asks for true, so a flag that is still false shows the click had no effect while no playout
    // window exists.
    projects->ActionShowScreenNameClick(true);
    EXPECT_FALSE(M().sysConfig.showScreenName) << "stored without a playout window";
}

TEST_F(ProjectsAndPlansTest, DisplayOnSignalsOnlyWhenTheStoredFlagIsOffAndOffAlwaysSignals)
{
    MakeEditPageWithPlayoutWindow();
    QSignalSpy on(window.get(), &MainWindow::ScreenOnSignal);
    QSignalSpy off(window.get(), &MainWindow::ScreenOffSignal);
    Lumo::HSysConfigInfo settings;
    // The flag is put into the file alone, and On then stays silent: the slot decides by the
    // stored value. Off writes false, which is why the next On signals.
    settings.screenOn = true;
    ASSERT_TRUE(settings.Save(M().sysConfigPath));

    window->ScreenOnSlot();
    EXPECT_EQ(on.count(), 0);
    window->ScreenOffSlot();
    EXPECT_EQ(off.count(), 1);
    EXPECT_FALSE(StoredSettings(M().sysConfigPath).screenOn);
    window->ScreenOnSlot();
    EXPECT_EQ(on.count(), 1);
    EXPECT_TRUE(StoredSettings(M().sysConfigPath).screenOn);

    // An unreadable file is left alone by Off, which still signals.
    QFile::remove(M().sysConfigPath);
    window->ScreenOffSlot();
    EXPECT_EQ(off.count(), 2);
    EXPECT_FALSE(QFile::exists(M().sysConfigPath));

    // The file is still missing here, a state in which both slots signal on the edit page. The
    // unchanged counts therefore come from the start page being shown.
    window->ShowStartPage();
    window->ScreenOnSlot();
    window->ScreenOffSlot();
    EXPECT_EQ(on.count(), 1);
    EXPECT_EQ(off.count(), 2);
}

TEST_F(ProjectsAndPlansTest, APlayModeIsStoredLoggedAndSentOnlyWhenItChanges)
{
    MakeEditPageWithPlayoutWindow();
    struct Case {
        int index;
        int mode;
        const char *line;
    };
    // The list's index is not the stored mode: index 1 stores 0, index 2 stores 2 and index 0
    // stores 1. The order makes each case differ from the one before.
    const Case cases[] = {{1, 0, "[MainWindow],[Repeat once]"},
                          {2, 2, "[MainWindow],[Shuffle play]"},
                          {0, 1, "[MainWindow],[Repeat all]"}};
    for (const Case &c : cases) {
        projects->sent.clear();
        projects->OnComboBoxIndexChanged(c.index);
        EXPECT_EQ(StoredSettings(M().sysConfigPath).playMode, c.mode) << c.line;
        EXPECT_EQ(SentCodes(), QList<int>({15})) << c.line;
        EXPECT_EQ(Sent(0).value("settingsFile").toString(), M().sysConfigPath);
        EXPECT_TRUE(ManualLog().contains(c.line)) << c.line;
    }

    QFile::remove(M().sysConfigPath);
    projects->sent.clear();
    // Index 0 repeats the mode 1 left by the last case, and 3 and -1 lie outside the three known
    // entries. With the file removed first, a write by one of them would bring it back.
    projects->OnComboBoxIndexChanged(0);
    projects->OnComboBoxIndexChanged(3);
    projects->OnComboBoxIndexChanged(-1);
    EXPECT_TRUE(projects->sent.isEmpty());
    EXPECT_FALSE(QFile::exists(M().sysConfigPath));
}

TEST_F(ProjectsAndPlansTest, AResourceDroppedOnTheCanvasFrameIsAddedWhereItFell)
{
    MakeEditPageWithPlayoutWindow();
    window->resize(1600, 900);
    window->show();
    // The frame gets its real geometry only once the window is laid out and shown, and the drop
    // positions are computed from it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get(), TestPatience::EffectMs));
    QFrame *screens = M().simulativeScreenWidget;
    ASSERT_FALSE(screens->geometry().isEmpty());
    const QPoint origin = M().canvasDock->mapToGlobal(QPoint(0, 0));
    // Global position of the dock, plus the frame's corner within it, plus (12, 34). The command
    // must carry the point relative to the frame, so exactly 12 and 34 come back.
    const QPoint inside = origin + screens->geometry().topLeft() + QPoint(12, 34);
    const QString file = WriteResource("dropped", "plain rows");
    Lumo::IHResourceFile resource;
    ASSERT_TRUE(resource.Load(file));

    DebugLines debug;
    DebugLines::lines.clear();
    window->DragItemReleaseSlot(inside, &resource);
    ASSERT_EQ(SentCodes(), QList<int>({2}));
    EXPECT_EQ(Sent(0).value("filePath").toString(), file);
    EXPECT_EQ(Sent(0).value("point").toObject(), QJsonObject({{"x", 12}, {"y", 34}}));
    EXPECT_TRUE(DebugLines::lines.contains("MainWindow::DragItemReleaseSlot   End "));

    projects->sent.clear();
    DebugLines::lines.clear();
    // bottomRight() is the last pixel inside the frame, so 5 more each way is outside. The trace
    // still appears, unlike for a drop without a record.
    const QPoint outside = origin + screens->geometry().bottomRight() + QPoint(5, 5);
    window->DragItemReleaseSlot(outside, &resource);
    EXPECT_TRUE(projects->sent.isEmpty());
    EXPECT_TRUE(DebugLines::lines.contains("MainWindow::DragItemReleaseSlot   End "));

    // No record: the drop ends at once, without the trace.
    DebugLines::lines.clear();
    window->DragItemReleaseSlot(inside, nullptr);
    // A pointer with all bits set is not null, so it has to be turned away by its value before it
    // is dereferenced.
    window->DragItemReleaseSlot(inside, reinterpret_cast<void *>(UINTPTR_MAX));
    EXPECT_TRUE(projects->sent.isEmpty());
    EXPECT_FALSE(DebugLines::lines.contains("MainWindow::DragItemReleaseSlot   End "));
}
