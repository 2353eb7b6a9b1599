/*
 * Builds a MainWindow on recording doubles and checks its start-up, loading indicator, project
 * opening, closing, status bar and start page. MakeWindow hands the doubles' subsystems to the
 * window; what the window asks of them lands by name in doubles.calls, which the tests compare as
 * an ordered list. Widgets and flags are read, and sometimes set, through Members(). Part of the
 * start-up runs only from the event loop, so a test that depends on it calls LetContinuationRun
 * first. Tests that care only about later calls clear doubles.calls after construction, since the
 * constructor itself records many.
 */
#include "MainWindow.h"

#include "DeviceInfo.h"
#include "FramelessBar.h"
#include "HComputerRunningStateBase.h"
#include "HProjectListTableWidget.h"
#include "HLoading.h"
#include "HShowResInfoDialogBase.h"
#include "ISettingsAndSystemInfo.h"
#include "MainWindowDoubles.h"
#include "PlanSwitchGuard.h"
#include "StyleWindow.h"
#include "TestEnvironment.h"
#include "TestPatience.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDockWidget>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStatusBar>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Holds the doubles for one test. The windows are locals of the test bodies, so they are destroyed
// before the doubles they call into.
class MainWindowTest : public ::testing::Test
{
protected:
    // Every test starts with no saved settings file and with a last project that exists on disk. A
    // test that wants another start changes one of the two before MakeWindow.
    void SetUp() override
    {
        const QString folder = TestEnvironment::TempRoot() + "/configer";
        QDir().mkpath(folder);
        doubles.sysConfigPath = folder + "/sysconfig.json";
        // Settings saved by an earlier SaveAutoOpen would otherwise decide the start page of a
        // test that saves none.
        QFile::remove(doubles.sysConfigPath);
        doubles.lastProjectFile = TestEnvironment::TempRoot() + "/last.lmpp";
        // Opening for writing creates the file, and the destructor closes it. It stays empty: the
        // doubles record the opening by path, so its being there is enough.
        QFile project(doubles.lastProjectFile);
        project.open(QIODevice::WriteOnly);
    }

    // Must run before MakeWindow, because the constructor already chooses between start page and
    // edit page by this setting. A failing ASSERT here ends only this helper; the test goes on and
    // fails at its own checks.
    void SaveAutoOpen(bool on)
    {
        Lumo::HSysConfigInfo settings;
        settings.autoOpenProject = on;
        ASSERT_TRUE(settings.Save(doubles.sysConfigPath));
    }

    // A frame passed in must outlive the window, so tests declare the frame first and locals are
    // then destroyed in the right order. Without one the window stands alone.
    std::unique_ptr<MainWindow> MakeWindow(StyleWindow *frame = nullptr)
    {
        return std::make_unique<MainWindow>(false, frame, nullptr, doubles.Subsystems());
    }

    // Runs the event loop until the window's start-up continuation has run.
    static void LetContinuationRun(MainWindow &window)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.Members().startUpContinued; }, TestPatience::EffectMs));
    }

    // Sends the event directly instead of calling close(), so the widget is not hidden afterwards
    // and only the handler's decision counts. A QCloseEvent starts out accepted; a refusal
    // therefore shows only if the handler ignores it.
    static void SendClose(QWidget &widget, bool *accepted)
    {
        QCloseEvent event;
        QApplication::sendEvent(&widget, &event);
        *accepted = event.isAccepted();
    }

    MainWindowDoubles doubles;
};

// The calls of a start that stays on the start page, in exact order. Several tests compare against
// this list, and the automatic opening is checked as this list plus its extra steps, so a call
// added to or moved in the constructor has to be changed here too.
const QStringList ConstructionCalls = {
    "NewShowResInfoDialog(dialog)", "NewShowResInfoDialog(popup)", "InitConfigPaths",
    "NewComputerRunningState", "SetCpuLabel(cpuStateLabel)", "SetMemoryLabel(memoryStateLabel)",
    "SetDiskLabel(hardDiskStateLabel)", "SetGpuLabel(gpuStateLabel)", "SetFrameRateLabel(frameRateLabel)",
    "SetVideoMemoryLabel(videoMemoryLabel)", "SetVersionLabel(softwareVersionLabel)", "Start(1000)",
    "LoadRecentProjects", "RefreshProjectList", "on_toolButtonShowList_clicked"};

} // namespace

// The last project exists here, so the setting alone keeps it closed. The list is compared twice:
// once for the constructor, once to show that the continuation adds no call.
TEST_F(MainWindowTest, AutoOpenOffStartsOnTheStartPageWhateverTheRecentProjectsSay)
{
    SaveAutoOpen(false);
    auto window = MakeWindow();
    EXPECT_EQ(doubles.calls, ConstructionCalls);
    EXPECT_EQ(window->Members().pageMode, 0);
    LetContinuationRun(*window);
    EXPECT_EQ(doubles.calls, ConstructionCalls);
    EXPECT_EQ(window->Members().pageMode, 0);
}

TEST_F(MainWindowTest, AutoOpenOnWithTheLastProjectGoneStaysOnTheStartPageWithoutAMessage)
{
    SaveAutoOpen(true);
    // Undoes what SetUp created, leaving a recent project whose file is missing.
    QFile::remove(doubles.lastProjectFile);
    auto window = MakeWindow();
    LetContinuationRun(*window);
    EXPECT_EQ(doubles.calls, ConstructionCalls);
    EXPECT_EQ(window->Members().pageMode, 0);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// Start-up falls into two parts: the edit page is built inside the constructor, while the project
// is opened later from the event loop. That is why the first comparison must not yet contain the
// opening.
TEST_F(MainWindowTest, AutoOpenOnWithTheLastProjectThereOpensItOnceAfterTheEditPageSteps)
{
    SaveAutoOpen(true);
    auto window = MakeWindow();
    EXPECT_EQ(doubles.calls, ConstructionCalls + QStringList({"InitLocalResourceMenus", "InitInputResourceMenus",
                                                              "InitCompositeResourceMenus", "CreatePlayoutWindow",
                                                              "AddPlanAddButtonItem"}));
    EXPECT_EQ(window->Members().pageMode, 1);
    const QString open = "OpenProjectByFilename(" + doubles.lastProjectFile + ")";
    ASSERT_TRUE(QTest::qWaitFor([&] { return doubles.calls.contains(open); }, TestPatience::EffectMs));
    // The opening has been seen by now; waiting for the continuation as well gives a second
    // opening the chance to show up in the count below.
    LetContinuationRun(*window);
    EXPECT_EQ(doubles.calls.count(open), 1);
    EXPECT_EQ(doubles.calls.last(), open);
}

// Leaves out the subsystems argument. The window must cope with having none: no resource dialog is
// made, and a request to open a project leaves the page as it was.
TEST_F(MainWindowTest, WithoutSubsystemsTheWindowStillStartsOnTheStartPage)
{
    MainWindow window(false, nullptr, nullptr);
    EXPECT_EQ(window.Members().pageMode, 0);
    EXPECT_EQ(window.Members().resourceInfoDialog, nullptr);
    window.OpenProjectByFilename("/nowhere/x.lmpp");
    LetContinuationRun(window);
    EXPECT_EQ(window.Members().pageMode, 0);
}

TEST_F(MainWindowTest, TheHoverPopupStartsHidden)
{
    auto window = MakeWindow();
    ASSERT_NE(window->Members().resourceInfoPopup, nullptr);
    // isHidden tells whether the widget itself was hidden. isVisible would also be false merely
    // because a parent is not shown.
    EXPECT_TRUE(window->Members().resourceInfoPopup->isHidden());
    EXPECT_NE(window->Members().resourceInfoDialog, nullptr);
}

// With a delay of 0 the indicator is created and shown inside the call, so no event loop is needed
// before the checks. It is placed in global coordinates, hence mapToGlobal for the window's
// centre.
TEST_F(MainWindowTest, StartLoadingWithoutDelayShowsTheIndicatorAtOnce)
{
    auto window = MakeWindow();
    window->StartLoading(0);
    ASSERT_NE(window->Members().loading, nullptr);
    EXPECT_TRUE(window->Members().loading->isVisible());
    EXPECT_EQ(window->Members().loading->geometry().center(), window->mapToGlobal(window->rect().center()));
    window->StopLoading();
    EXPECT_FALSE(window->Members().loading->isVisible());
}

TEST_F(MainWindowTest, StopLoadingBeforeTheDelayMeansTheIndicatorNeverShows)
{
    auto window = MakeWindow();
    window->StartLoading(50);
    window->StopLoading();
    // The delay ends either stopped or fired; only then can the check tell.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->Members().loadingTimer.isActive(); }, TestPatience::EffectMs));
    // Both outcomes are right: the indicator was never created, or it exists but is not shown.
    EXPECT_TRUE(window->Members().loading == nullptr || !window->Members().loading->isVisible());
}

TEST_F(MainWindowTest, StartLoadingWithADelayShowsTheIndicatorAfterIt)
{
    auto window = MakeWindow();
    QElapsedTimer clock;
    clock.start();
    // The clock is started before the delay, so the measured time cannot come out shorter than the
    // delay itself.
    window->StartLoading(50);
    EXPECT_EQ(window->Members().loading, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->Members().loading && window->Members().loading->isVisible(); },
                                TestPatience::EffectMs));
    // A coarse timer may fire 5 % early, which makes 47.5 ms out of 50; 45 leaves a little room
    // below that.
    EXPECT_GE(clock.elapsed(), 45);
}

// The signal is emitted on a thread other than the window's, so the hiding is queued and happens
// only once the event loop runs. That is why the check waits instead of looking at once.
TEST_F(MainWindowTest, StopLoadingSignalFromAnotherThreadHidesTheIndicator)
{
    auto window = MakeWindow();
    window->StartLoading(0);
    // join ends the thread before the test goes on, so the emit cannot outlast the window it
    // refers to.
    std::thread([&window] { emit window->StopLoadingSignal(); }).join();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window->Members().loading->isVisible(); }, TestPatience::EffectMs));
}

// Unlike StartLoading with a delay, which leaves the pointer null until the delay is over, this
// creates the indicator at once and keeps it hidden. The pointer can therefore be fetched before
// the wait.
TEST_F(MainWindowTest, OpeningAProjectShowsItsLoadingTextsAfterTheDelay)
{
    auto window = MakeWindow();
    window->ShowOpenProjectLoading();
    Lumo::HLoading *loading = window->Members().loading;
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->isVisible());
    EXPECT_TRUE(QTest::qWaitFor([&] { return loading->isVisible(); }, TestPatience::EffectMs));
}

// Runs the completion of a project opening twice on the same window, with different display
// settings. The steps taken inside the call are compared first, then the two display steps that
// follow about a second later.
TEST_F(MainWindowTest, TheOpenCompletionTakesItsStepsInOrderAndLeavesTheProjectReady)
{
    StyleWindow frame(nullptr);
    auto window = MakeWindow(&frame);
    // The start-up has to be over before the recording matters, or its continuation could mix into
    // the compared steps.
    LetContinuationRun(*window);
    window->InitEditPage();
    MainWindowMembers &m = window->Members();
    m.recentProjectPath = TestEnvironment::TempRoot() + "/configer/recentProjectFile.json";
    QFile::remove(m.recentProjectPath);
    // Replaces the starting of programs, so that the test does not switch the machine's displays.
    // Only the program's file name is recorded, without its folder, which gives entries such as
    // "DisplaySwitch /extend".
    m.startDetached = [this](const QString &program, const QStringList &arguments) {
        doubles.Record(QFileInfo(program).fileName() + " " + arguments.join(' '));
        return true;
    };
    // Recording the signal in the same list as the calls fixes its place among them: after the
    // plan marks are refreshed and before the timing timer is updated.
    QObject::connect(window.get(), &MainWindow::StopLoadingSignal, [this] { doubles.Record("StopLoadingSignal"); });
    // Disabled beforehand so that the check below shows the completion enabling it.
    m.menuCanvas->setEnabled(false);
    const QString file = TestEnvironment::TempRoot() + "/shows/Hall.lmpp";

    struct Case { const char *name; int displayMode; bool screenOn; QStringList later; };
    const Case cases[] = {
        {"extend, screen on", Lumo::HSysConfigInfo::ExtendDisplays, true, {"DisplaySwitch /extend", "ScreenOnSlot"}},
        {"clone, screen off", Lumo::HSysConfigInfo::CloneDisplays, false, {"DisplaySwitch /clone", "ScreenOffSlot"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        m.sysConfig.displayMode = c.displayMode;
        m.sysConfig.screenOn = c.screenOn;
        // Both flags start as true, so finding them false later proves that the completion cleared
        // them.
        m.projectModified = m.planModified = true;
        doubles.calls.clear();
        QElapsedTimer clock;
        clock.start();
        window->CompleteProjectOpening(file);
        EXPECT_EQ(doubles.calls,
                  QStringList({"AddPlanAddButtonItem", "CreatePlayoutWindow", "LoadProject(" + file + ")",
                               "AddRecentOpenRecord(" + file + ",)", "RefreshPlanList", "UpdateRecentOpenMenu",
                               "SendProjectLoadCommands", "SendLanguageSetCommand", "RefreshPlanCheckedMarks",
                               "StopLoadingSignal", "UpdatePlanTimingTimer"}));
        EXPECT_EQ(m.loading->Text(), "Update Resource data to list");
        // The file is named Hall.lmpp; the title carries the name without folder and suffix.
        EXPECT_EQ(window->windowTitle(), "Lumaris ( Hall )");
        QFile records(m.recentProjectPath);
        ASSERT_TRUE(records.open(QIODevice::ReadOnly));
        EXPECT_TRUE(records.readAll().contains(file.toUtf8())) << "the record file is written with the new record";
        EXPECT_TRUE(m.menuCanvas->isEnabled());
        EXPECT_FALSE(m.projectModified);
        EXPECT_FALSE(m.planModified);

        // The display settings wait a second (a coarse timer may fire 5 % early).
        doubles.calls.clear();
        // Waits for two entries, since each case expects one display switch and one screen call.
        ASSERT_TRUE(QTest::qWaitFor([&] { return doubles.calls.size() >= 2; }, TestPatience::EffectMs));
        EXPECT_EQ(doubles.calls, c.later);
        EXPECT_GE(clock.elapsed(), 950);
    }
}

// Each row gives a machine and the exact text wanted. The hints are joined without a separator in
// the order system, memory, bits. The rows also mark the limits: 0x0080 brings the system hint
// while 0x0090 does not, and 3.9 GB brings the memory hint while 8 GB does not.
TEST_F(MainWindowTest, SystemHintsFollowTheMachine)
{
    const QString version = "Recommended to use win7 and above system.";
    const QString memory = "Recommended memory is greater than 4G.";
    const QString bits = "Recommended for 64-bit systems.";
    struct Case { const char *name; int version; double memoryGB; bool is64Bit; QString want; };
    const Case cases[] = {
        {"none", 0x00a0, 16, true, ""},
        {"old system", 0x0080, 16, true, version},
        {"small memory", 0x0090, 3.9, true, memory},
        {"32-bit", 0x00a0, 8, false, bits},
        {"all three in order", 0x0060, 2, false, version + memory + bits},
        {"Windows 7, 2 GB, 32-bit", 0x0090, 2, false, memory + bits},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Lumo::DeviceInfo info;
        info.windowsVersion = c.version;
        info.memoryGB = c.memoryGB;
        info.is64Bit = c.is64Bit;
        EXPECT_EQ(MainWindow::SystemHints(info), c.want);
    }
}

// Checks the static function that forms the title, then the method that applies it to projectInfo.
// An empty project name must give the bare program name, without empty brackets.
TEST_F(MainWindowTest, TheTitleNamesTheProject)
{
    EXPECT_EQ(MainWindow::WindowTitle(""), "Lumaris");
    EXPECT_EQ(MainWindow::WindowTitle("Hall"), "Lumaris ( Hall )");
    auto window = MakeWindow();
    window->Members().projectInfo.projectName = "Hall";
    window->SetProjectWindowTitle();
    EXPECT_EQ(window->windowTitle(), "Lumaris ( Hall )");
    window->Members().projectInfo.projectName.clear();
    window->SetProjectWindowTitle();
    EXPECT_EQ(window->windowTitle(), "Lumaris");
}

// With nothing modified there is no question to answer, so no reply is prepared, and destroying
// the playout window is the one recorded step.
TEST_F(MainWindowTest, CloseWithoutChangesDestroysThePlayoutWindow)
{
    auto window = MakeWindow();
    doubles.calls.clear();
    bool accepted = false;
    SendClose(*window, &accepted);
    EXPECT_TRUE(accepted);
    EXPECT_EQ(doubles.calls, QStringList{"DestroyPlayoutWindow"});
}

// The answers are 1 for yes, 2 for no and 3 for cancel. Only yes saves, and the save comes before
// the playout window is destroyed. The modified flag stays set in each row, because the recorded
// save does not clear it and neither does closing.
TEST_F(MainWindowTest, CloseWithChangesFollowsTheAnswer)
{
    struct Case { const char *name; int answer; bool accepted; QStringList calls; bool modifiedAfter; };
    const Case cases[] = {
        {"yes saves", 1, true, {"SaveProject", "DestroyPlayoutWindow"}, true},
        {"no drops the changes", 2, true, {"DestroyPlayoutWindow"}, true},
        {"cancel stays", 3, false, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto window = MakeWindow();
        window->Members().projectModified = true;
        // A visible indicator at the time of closing has to be gone afterwards, even when the
        // close is cancelled; the last check of the loop looks for that.
        window->StartLoading(0);
        doubles.calls.clear();
        // Has to be prepared before the close is sent, because SendClose returns only after the
        // question has been answered.
        AnswerNextMessageBox(c.answer);
        // Starts as the opposite of the expected result, so the comparison cannot pass on the
        // initial value.
        bool accepted = !c.accepted;
        SendClose(*window, &accepted);
        EXPECT_EQ(accepted, c.accepted);
        EXPECT_EQ(doubles.calls, c.calls);
        EXPECT_EQ(window->Members().projectModified, c.modifiedAfter);
        EXPECT_FALSE(window->Members().planModified);
        EXPECT_EQ(window->Members().loading, nullptr);
    }
}

// The order matters to whoever listens to CloseSig: by then the playout window and the monitor are
// already gone. The monitor's end is visible because its destructor is recorded as
// "~HComputerRunningState".
TEST_F(MainWindowTest, ExitDestroysThePlayoutWindowAndTheMonitorBeforeCloseSig)
{
    auto window = MakeWindow();
    window->Members().runningState = doubles.Subsystems().settings(*window)->NewComputerRunningState(window.get());
    window->Members().planModified = true;
    QObject::connect(window.get(), &MainWindow::CloseSig, [this] { doubles.Record("CloseSig"); });
    doubles.calls.clear();
    AnswerNextMessageBox(2);
    window->ExitSlot();
    EXPECT_EQ(doubles.calls, (QStringList{"DestroyPlayoutWindow", "~HComputerRunningState", "CloseSig"}));
    EXPECT_EQ(window->Members().runningState, nullptr);
}

// Cancel must stop the exit before its first step: no playout window destroyed, no CloseSig sent.
TEST_F(MainWindowTest, ExitCancelledKeepsEverything)
{
    auto window = MakeWindow();
    window->Members().projectModified = true;
    QObject::connect(window.get(), &MainWindow::CloseSig, [this] { doubles.Record("CloseSig"); });
    doubles.calls.clear();
    AnswerNextMessageBox(3);
    window->ExitSlot();
    EXPECT_TRUE(doubles.calls.isEmpty());
}

// The frame can be closed by a close event or by the button in its title bar. Both ways must lead
// to the window's question, so each gets its own prepared answer.
TEST_F(MainWindowTest, ClosingTheFrameAsksAndStaysOnCancel)
{
    StyleWindow frame(nullptr);
    auto window = MakeWindow(&frame);
    window->Members().projectModified = true;
    doubles.calls.clear();
    AnswerNextMessageBox(3);
    bool accepted = true;
    SendClose(frame, &accepted);
    EXPECT_FALSE(accepted);
    AnswerNextMessageBox(3);
    frame.GetTitleBar()->findChild<QToolButton *>("closeToolButton")->click();
    EXPECT_TRUE(doubles.calls.isEmpty());
}

// Closing the frame ends the process, so this runs as a death test in a child process. The
// "threadsafe" style runs the test binary anew for the child instead of going on in a forked copy.
TEST_F(MainWindowTest, ClosingTheFrameEndsTheProgramAfterThePlayoutWindowIsGone)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            doubles.echo = true;
            StyleWindow frame(nullptr);
            auto window = MakeWindow(&frame);
            bool accepted = true;
            SendClose(frame, &accepted);
        },
        ::testing::ExitedWithCode(0), "DestroyPlayoutWindow");
}

TEST_F(MainWindowTest, APlanSwitchDuringTheCoolDownKeepsTheIndicatorUntilTheFlagClears)
{
    auto window = MakeWindow();
    PlanSwitchGuard *guard = window->Members().planSwitchGuard;
    guard->SetStepMs(10);
    // Notes the guard's flag at the moment of each stop. Looking at it only at the end would miss
    // a stop that came while the guard was still busy.
    QList<bool> busyAtStop;
    QObject::connect(window.get(), &MainWindow::StopLoadingSignal, [&] { busyAtStop << guard->IsBusy(); });
    guard->SetBusy(true);
    guard->StartCoolDown();
    // The second switch comes five steps into the cool-down.
    QTimer::singleShot(50, window.get(), [&] {
        window->StartLoading(0);
        guard->StartWait();
    });
    // Two starts, the cool-down and the wait begun during it, have to bring two stops, each with
    // the flag already cleared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return busyAtStop.size() == 2; }, TestPatience::EffectMs)) << busyAtStop.size();
    EXPECT_EQ(busyAtStop, (QList<bool>{false, false}));
    EXPECT_FALSE(window->Members().loading->isVisible());
}

// Nothing may reach the listener once the window is gone, although the cool-down was still running
// when it was destroyed.
TEST_F(MainWindowTest, AWindowDestroyedDuringTheCoolDownGetsNoLaterCall)
{
    auto window = MakeWindow();
    int stops = 0;
    QObject::connect(window.get(), &MainWindow::StopLoadingSignal, qApp, [&stops] { ++stops; });
    window->Members().planSwitchGuard->SetStepMs(5);
    window->Members().planSwitchGuard->SetBusy(true);
    window->Members().planSwitchGuard->StartCoolDown();
    window.reset();

    // Serves as a clock: a second guard with the same 5 ms step starts after the first one, so
    // when it reports its end, the cool-down of the destroyed window would have ended too.
    PlanSwitchGuard later(nullptr);
    later.SetStepMs(5);
    QSignalSpy done(&later, &PlanSwitchGuard::StopLoadingRequested);
    later.StartCoolDown();
    ASSERT_TRUE(done.wait(TestPatience::EffectMs));
    EXPECT_EQ(stops, 0);
}

TEST_F(MainWindowTest, TheStatusBarHoldsItsLabelsInOrderWithTheHintHidden)
{
    auto window = MakeWindow();
    QWidget *custom = window->findChild<QWidget *>("statusCustomWidget");
    ASSERT_NE(custom, nullptr);
    EXPECT_EQ(window->statusBar()->objectName(), "statusBar");
    EXPECT_EQ(window->statusBar()->minimumHeight(), 35);
    QStringList order;
    // Direct children come in the order in which they were added; anything nested inside
    // hintWidget is left out of this list.
    for (QWidget *child : custom->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        order << child->objectName();
    EXPECT_EQ(order, (QStringList{"softwareVersionLabel", "hintWidget", "frameRateLabel", "cpuStateLabel",
                                  "memoryStateLabel", "gpuStateLabel", "videoMemoryLabel", "hardDiskStateLabel"}));
    EXPECT_EQ(window->findChild<QWidget *>("hintWidget")->width(), 300);
    EXPECT_TRUE(window->Members().hintIcon->isHidden());
    EXPECT_TRUE(window->Members().hintLabel->isHidden());
    // This search goes through all levels, so nested labels are checked as well. They are empty
    // because the doubles only record the labels they are given.
    for (QLabel *label : custom->findChildren<QLabel *>())
        EXPECT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
}

// The labels belong to the window and exist without the monitor that would fill them.
TEST_F(MainWindowTest, WithoutTheMonitorTheFiguresStayEmpty)
{
    MainWindow window(false, nullptr, nullptr);
    EXPECT_EQ(window.Members().runningState, nullptr);
    EXPECT_NE(window.Members().cpuStateLabel, nullptr);
}

// Follows one tip through its life: dropped on the start page, shown on the edit page, kept when a
// second one arrives, then hidden and its text cleared by time alone.
TEST_F(MainWindowTest, TipsShowOnlyOnTheEditPageAndOneAtATime)
{
    auto window = MakeWindow();
    MainWindowMembers &m = window->Members();
    window->ShowTips([] { return QString("Project has been saved"); });
    EXPECT_TRUE(m.hintLabel->isHidden());

    window->ShowEditPage();
    window->ShowTips([] { return QString("Project has been saved"); });
    EXPECT_FALSE(m.hintIcon->isHidden());
    EXPECT_FALSE(m.hintLabel->isHidden());
    // The first tip is still showing, so this one is dropped, neither replacing the text nor
    // waiting for its turn.
    window->ShowTips([] { return QString("Other"); });
    EXPECT_EQ(m.hintLabel->text(), "Project has been saved");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m.hintLabel->isHidden(); }, TestPatience::EffectMs));
    EXPECT_TRUE(m.hintIcon->isHidden());
    EXPECT_TRUE(m.hintLabel->text().isEmpty());
}

TEST_F(MainWindowTest, TheStartPageOpensInListMode)
{
    auto window = MakeWindow();
    MainWindowMembers &m = window->Members();
    ASSERT_NE(m.projectDock, nullptr);
    EXPECT_EQ(m.projectDock->objectName(), "projectDockWidget");
    EXPECT_FALSE(m.projectDock->isHidden());
    EXPECT_EQ(window->dockWidgetArea(m.projectDock), Qt::TopDockWidgetArea);
    EXPECT_TRUE(m.toolButtonShowList->isChecked());
    EXPECT_FALSE(m.toolButtonShowPreview->isChecked());
    EXPECT_EQ(m.stackedWidgetProject->currentWidget(), m.pageProShowList);
    EXPECT_EQ(m.stackedWidgetProject->currentWidget()->objectName(), "pageProShowList");
    EXPECT_TRUE(m.listWidgetProjectListMode->verticalHeader()->isHidden());
    EXPECT_TRUE(m.listWidgetProjectListMode->hasMouseTracking());
    EXPECT_EQ(m.listWidgetProjectListMode->columnWidth(0), 120);
    EXPECT_EQ(m.listWidgetProjectListMode->columnWidth(3), 120);
    // Columns 0 and 3 keep 120 pixels, while column 1 takes up the width that is left.
    EXPECT_EQ(m.listWidgetProjectListMode->horizontalHeader()->sectionResizeMode(1), QHeaderView::Stretch);

    // A second call must not build the page again; one dock widget in the window proves it.
    window->InitStartPage();
    EXPECT_EQ(window->findChildren<QDockWidget *>().size(), 1);
}

TEST_F(MainWindowTest, StartPageButtonsReachTheirSubsystems)
{
    auto window = MakeWindow();
    MainWindowMembers &m = window->Members();
    // Needed because construction already records on_toolButtonShowList_clicked, which would pass
    // for a click.
    doubles.calls.clear();
    m.pushButtonNewProject->click();
    m.pushButtonOpenProject->click();
    m.toolButtonShowPreview->click();
    m.toolButtonShowList->click();
    EXPECT_EQ(doubles.calls, (QStringList{"on_pushButtonNewProject_clicked", "on_pushButtonOpenProject_clicked",
                                          "on_toolButtonShowPreview_clicked", "on_toolButtonShowList_clicked"}));
}

// Without subsystems nothing could answer these buttons, so they are disabled, yet the list page
// is still the current one.
TEST_F(MainWindowTest, StartPageEntriesOfMissingSubsystemsAreDisabled)
{
    MainWindow window(false, nullptr, nullptr);
    MainWindowMembers &m = window.Members();
    for (QAbstractButton *button : std::initializer_list<QAbstractButton *>{
             m.pushButtonNewProject, m.pushButtonOpenProject, m.toolButtonShowList, m.toolButtonShowPreview})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
    EXPECT_EQ(m.stackedWidgetProject->currentWidget(), m.pageProShowList);
}

// The start page's dock is hidden while pageMode is 1 and comes back with pageMode 0.
TEST_F(MainWindowTest, ThePageSwitchTouchesOnlyWhatExists)
{
    auto window = MakeWindow();
    MainWindowMembers &m = window->Members();
    window->ShowEditPage();
    EXPECT_EQ(m.pageMode, 1);
    EXPECT_TRUE(m.projectDock->isHidden());
    window->ShowStartPage();
    EXPECT_EQ(m.pageMode, 0);
    EXPECT_FALSE(m.projectDock->isHidden());
}

// The bar changes its parent: it ends up inside the widget that the window uses as its menu area,
// and its custom part then carries the program name and the menu bar.
TEST_F(MainWindowTest, TheFramesTitleBarMovesIntoTheWindowsTitleArea)
{
    StyleWindow frame(nullptr);
    auto window = MakeWindow(&frame);
    FramelessBar *bar = frame.GetTitleBar();
    ASSERT_NE(window->menuWidget(), nullptr);
    EXPECT_EQ(bar->parentWidget(), window->menuWidget());
    auto *appName = bar->GetCustomWidget()->findChild<QLabel *>("AppName");
    ASSERT_NE(appName, nullptr);
    EXPECT_EQ(appName->text(), "Lumaris");
    EXPECT_NE(bar->GetCustomWidget()->findChild<QWidget *>("menuBar"), nullptr);
}
