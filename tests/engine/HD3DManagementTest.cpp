/*
 * Drives HD3DManagement against declared outputs and a D3D11 device whose presented frames can be
 * read back. Timing rules are checked by calling one tick or monitor pass at a time, with a state
 * object carried from pass to pass; threading rules by starting the real threads and waiting for a
 * presented frame before the stop. Programs and projects go through files in a test folder, and
 * their effect is read from signals, the canvas's units and the outputs. Timer resolution counts
 * and the operation log outlive a single test, so they are compared by difference or searched for
 * freshly made ids.
 */
#include "ControllerFixtures.h"
#include "DeputyFixtures.h"
#include "HD3DH264Windows.h"
#include "HD3DMainScrollArea.h"
#include "MainCanvasFixtures.h"
#include "TodaysLog.h"
#include "area/HD3DDeputyAreaUnit.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HD3dWidget.h"
#include "HLogger.h"
#include "RecordingUnit.h"
#include "QtPrinters.h"
#include "RenderWindowFixtures.h"
#include "TestEnvironment.h"

#include <D3D11TestHooks.h>
#include <HD3DDeviceError.h>
#include <HMonotonicClock.h>
#include <HSysConfigInfo.h>
#include <HUpdateTextureHandle.h>
#include <timeapi.h>

#include <QDate>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QCoreApplication>
#include <QPointer>
#include <QUuid>
#include <gtest/gtest.h>

#include <cstdio>
#include <tuple>

using Lumo::HD3DMainWindows;
using Lumo::HD3DManagement;
using Lumo::HMonotonicClock;
using ControllerFixtures::ControllerDeputyTest;
using ControllerFixtures::ControllerTest;
using ControllerFixtures::FixtureAreaTest;
using ControllerFixtures::kPrimaryDevice;
using ControllerFixtures::TestController;
using ControllerFixtures::WaitUntil;

namespace {

// The clock of the tests that drive the tick thread's passes: each reading
// advances it by a chosen step, as time passes while a pass runs.
std::atomic<qint64> fakeNow{0};
std::atomic<qint64> fakeStep{0};
// Returns the time after the step, so a pass that reads the clock three times seems to last two
// steps: readings 2,000,000 apart make it 4,000,000 ns long. The values are atomic because the
// clock source may be read from more than one thread.
qint64 FakeClock()
{
    return fakeNow += fakeStep;
}

// Linux lists one folder per thread of the process there. The count therefore takes in helper
// threads that are not the controller's, and the tests can only compare it with an earlier count.
int ThreadCount()
{
    return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

} // namespace

TEST_F(ControllerTest, TheCanvasIsMadeOnThePrimaryOutput)
{
    auto controller = NewController();
    ASSERT_EQ(result, 0);
    ASSERT_NE(controller->mainCanvas, nullptr);
    EXPECT_EQ(QString::fromWCharArray(controller->mainCanvas->GetOutputDesc().DeviceName), kPrimaryDevice);
    EXPECT_EQ(controller->mainCanvas->GetWindowSize(), QSize(640, 360));
    EXPECT_TRUE(canvasWidget->acceptDrops());
    // The corner widget stands for the wiring of the view: it is there only when a canvas was
    // made, as the next two tests check from the other side.
    EXPECT_NE(scrollArea.cornerWidget(), nullptr);
}

TEST_F(ControllerTest, WithoutAnOutputOnThePrimaryScreenThereIsNoCanvasAndNothingHappens)
{
    // The only output is declared as not primary. This has to happen before the controller is
    // made, because that is when the output for the canvas is looked up.
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY9", QRect(0, 0, 640, 360), false}});
    auto controller = NewController();
    EXPECT_EQ(result, 0);
    EXPECT_EQ(controller->mainCanvas, nullptr);
    EXPECT_EQ(scrollArea.cornerWidget(), nullptr) << "nothing is connected or made";

    // Without a canvas the step is dropped, not stored for later: the index stays at 3 instead of
    // going to 5.
    controller->ApplyZoomStep(2);
    EXPECT_EQ(controller->GetZoomIndex(), 3);
    EXPECT_EQ(controller->EditResourceArea("any"), 0);
    controller->StartRenderThreads();
    // A save with a canvas names its own screenshot, the program path plus ".png". Here no picture
    // can be taken, so the name set by hand must reach the file unchanged and no .png may appear.
    controller->program.SetScreenshotFile("kept.png");
    ASSERT_TRUE(controller->SaveProgram(folder + "/plain.lmp"));
    EXPECT_FALSE(controller->modified);
    EXPECT_FALSE(QFile::exists(folder + "/plain.lmp.png"));
    Lumo::HD3DProgram saved;
    ASSERT_TRUE(saved.Load(folder + "/plain.lmp"));
    EXPECT_EQ(saved.GetScreenshotFile(), "kept.png");
}

TEST_F(ControllerTest, AFailedCanvasIsReturnedAndNotKept)
{
    // The next six device creations fail, so a second or third attempt inside the controller's
    // creation would fail as well. The error code has to come back unchanged in the result.
    D3D11Test::FailNextCalls("D3D11CreateDevice", E_OUTOFMEMORY, 6);
    auto controller = NewController();
    EXPECT_EQ(result, E_OUTOFMEMORY);
    EXPECT_EQ(controller->mainCanvas, nullptr);
    EXPECT_EQ(scrollArea.cornerWidget(), nullptr);
}

TEST_F(ControllerTest, ZoomStepsAreClampedAtBothEnds)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    EXPECT_EQ(controller->GetZoomIndex(), 3);
    EXPECT_FLOAT_EQ(controller->GetZoomValue(), 0.25f);
    QSignalSpy zooms(controller.get(), &HD3DManagement::UpdatedScaleStatusSignal);

    // From index 3 a step of -10 would give -7 and is held at 0, and the later +40 is held at 19,
    // the last index.
    controller->ApplyZoomStep(-10);
    EXPECT_FLOAT_EQ(controller->GetZoomValue(), 0.0625f);
    EXPECT_EQ(controller->zoomIndex, 0);
    controller->ApplyZoomStep(-1);
    EXPECT_FLOAT_EQ(controller->GetZoomValue(), 0.0625f);
    controller->ApplyZoomStep(40);
    EXPECT_FLOAT_EQ(controller->GetZoomValue(), 3.0f);
    EXPECT_EQ(controller->zoomIndex, 19);
    // Three calls, three signals: the step of -1 at the lower end changes nothing and is still
    // reported, so a receiver cannot take the signal as proof of a new value.
    ASSERT_EQ(zooms.count(), 3);
    EXPECT_FLOAT_EQ(zooms.last().at(0).toFloat(), 3.0f);
}

TEST_F(ControllerTest, SetZoomValueTakesOnlyFactorsOfTheTable)
{
    auto controller = NewController();
    // 0.3 is not in the table. It is ignored and not rounded to the nearest factor, so index and
    // value both stay as they were.
    controller->SetZoomValue(0.3f);
    EXPECT_EQ(controller->GetZoomIndex(), 3);
    EXPECT_FLOAT_EQ(controller->GetZoomValue(), 0.25f);
    controller->SetZoomValue(1.5f);
    EXPECT_EQ(controller->GetZoomIndex(), 16);
    EXPECT_FLOAT_EQ(controller->GetZoomValue(), 1.5f);
}

TEST(ControllerZoom, AFreshControllerIsAtStepThreeOfTwenty)
{
    TestController controller("unused");
    EXPECT_EQ(controller.GetZoomIndex(), 3);
    EXPECT_EQ(controller.maxZoomIndex, 19);
    // ZoomValueAt takes the index by reference and writes the clamped one back, -5 becoming 0 and
    // 25 becoming 19. That is why the asked value is copied first, for the message and for working
    // out the expected index.
    for (auto [index, factor] : {std::pair<int, float>{-5, 0.0625f}, {0, 0.0625f}, {15, 1.0f}, {19, 3.0f}, {25, 3.0f}}) {
        const int asked = index;
        EXPECT_FLOAT_EQ(controller.ZoomValueAt(index), factor) << asked;
        EXPECT_EQ(index, std::max(0, std::min(asked, 19)));
    }
}

TEST_F(ControllerTest, LayoutFixesTheViewportAndSizesTheCanvasWidgetForTheZoom)
{
    DeclarePrimaryOutput(QSize(1920, 1080));
    auto controller = NewController(20);
    ASSERT_NE(controller->mainCanvas, nullptr);
    // Equal minimum and maximum sizes are what fixes a widget in a Qt layout, so both are checked
    // for the viewport and for the canvas widget.
    controller->LayoutCanvas();
    EXPECT_EQ(scrollArea.viewport()->minimumSize(), QSize(1920, 1080));
    EXPECT_EQ(scrollArea.viewport()->maximumSize(), QSize(1920, 1080));
    // The numbers hang together: 1920 x 20 x 0.25 = 9600 and 1080 x 20 x 0.25 = 5400 give the
    // canvas, with the 20 passed to NewController and the starting zoom of 0.25. The widget is 320
    // x 180 larger than that canvas, and the view is smaller than the viewport by the same 320 x
    // 180.
    EXPECT_EQ(canvasWidget->minimumSize(), QSize(9920, 5580));
    EXPECT_EQ(canvasWidget->maximumSize(), QSize(9920, 5580));
    EXPECT_EQ(canvasWidget->ViewSize(), QSize(1600, 900));
    EXPECT_EQ(canvasWidget->CanvasSize(), QSize(9600, 5400));
}

TEST(ControllerPacing, TheFramePeriodIsTheFrameTimeInWholeMicrosecondsLessOneMillisecond)
{
    // At 60 frames the frame time is cut to 16,666 whole microseconds, and less one millisecond
    // that leaves 15,666,000 ns. At 20 it is 50,000,000 - 1,000,000 = 49,000,000. A rate of 0
    // gives a period of 0 instead of a division by zero.
    for (auto [fps, period] : {std::pair<int, qint64>{20, 49000000}, {25, 39000000}, {60, 15666000}, {0, 0}})
        EXPECT_EQ(HD3DManagement::FramePeriodNs(fps), period) << fps;
}

TEST_F(ControllerTest, ATickTakesItsOwnTimeOutOfTheWaitAndAnOverrunWaitsAFullPeriod)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    // Pacing has to be switched on first: in a free run with idle deputies the pass returns a
    // fixed wait and does not look at the frame rate.
    controller->freeRun = false;
    controller->fps = 20;
    HMonotonicClock::SetSource(FakeClock);
    TestController::TickState state = controller->NewTickState();

    // A pass reads the clock at its start, for the frame time and at its end.
    fakeStep = 2000000;
    EXPECT_EQ(controller->TickPass(state), 49000 - 4000);
    EXPECT_EQ(state.periodNs, 49000000);
    // Two steps of 30 ms make a pass of 60 ms, longer than the 49 ms period. The wait must then be
    // the whole period, neither negative nor zero, which would let a slow pass run on without a
    // pause.
    fakeStep = 30000000;
    EXPECT_EQ(controller->TickPass(state), 49000) << "the pass overran: a whole period";
    fakeStep = 2000000;
    controller->fps = 25;
    EXPECT_EQ(controller->TickPass(state), 39000 - 4000) << "a new rate takes effect in the same pass";
}

TEST_F(ControllerTest, AFreeRunWithIdleDeputiesDoesNotTick)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    TestController::TickState state = controller->NewTickState();
    // The wait is in microseconds, so an idle pass sleeps for one second. A fresh controller is in
    // free run and has no outputs, which is the state needed here.
    EXPECT_EQ(controller->TickPass(state), 1000000);
}

TEST_F(ControllerTest, LeavingAndReenteringFreeRunRaisesAndLowersTheTimerResolutionOnce)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    LumoWin::TimerPeriodRecord &periods = LumoWin::ProcessTimerPeriods();
    // The record belongs to the process and other tests add to it, so only the differences from
    // these starting counts mean anything.
    const int begins = periods.begins;
    const int ends = periods.ends;
    TestController::TickState state = controller->NewTickState();
    // Each mode gets two passes in a row. The resolution may change only on the pass that sees the
    // mode change: a request on every paced pass would push the difference above 1 and leave
    // begins without their ends.
    controller->TickPass(state);
    controller->TickPass(state);
    controller->freeRun = false;
    controller->TickPass(state);
    controller->TickPass(state);
    controller->freeRun = true;
    controller->TickPass(state);
    controller->TickPass(state);
    EXPECT_EQ(periods.begins - begins, 1);
    EXPECT_EQ(periods.ends - ends, 1);
}

// The engine's pauses outlast the test's time-out: unless the stop wakes every
// thread, the reset below never returns.
TEST_F(ControllerTest, TheThreadsRenderPacedFramesAndAStopEndsThemQuickly)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    // Pacing and the endless pauses are set before the threads start, so that each thread finds
    // them from its first pass on.
    controller->freeRun = false;
    controller->MakePausesEndless();
    controller->StartRenderThreads();
    ASSERT_EQ(controller->engineThreads.size(), 3u);
    // Waiting for a presented frame shows that the threads really run. A stop straight after the
    // start could succeed without any thread having reached a pause.
    ASSERT_TRUE(WaitUntil([&] { return !D3D11Test::LastPresentedFrame(window).isNull(); }));
    // The device's own helpers run from its first frame on and stay.
    const int threadsBefore = ThreadCount() - 3;

    // Read before the reset, because the tick thread gives the raised resolution back while it
    // ends.
    const int periodsEndedBefore = LumoWin::ProcessTimerPeriods().ends;
    controller.reset();
    EXPECT_EQ(LumoWin::ProcessTimerPeriods().ends - periodsEndedBefore, 1) << "the tick thread lowers what it raised";
    // The canvas's and the device's own helpers may outlive the controller only
    // until they notice; the engine threads are gone at once.
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() <= threadsBefore; })) << ThreadCount() << " > " << threadsBefore;
}

// A subclass joins the threads in its own destructor: they call the controller's
// virtual operations, which must not meet a half-destroyed object.
TEST_F(ControllerTest, JoiningTheThreadsEndsEveryEngineThreadBeforeItReturns)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    controller->StartRenderThreads();
    ASSERT_EQ(controller->engineThreads.size(), 3u);
    ASSERT_TRUE(WaitUntil([&] { return !D3D11Test::LastPresentedFrame(window).isNull(); }));
    // Taken while the three engine threads run, so the count must be lower by at least three
    // afterwards. It is read at once, without WaitUntil, because a join has ended a thread by the
    // time it returns.
    const int threadsBefore = ThreadCount();

    controller->JoinRenderThreads();
    EXPECT_TRUE(controller->engineThreads.empty());
    EXPECT_LE(ThreadCount(), threadsBefore - 3) << "joined, not only asked to end";
    // A second call has to be harmless, since the controller's destruction can follow a subclass
    // that has already joined the threads.
    controller->JoinRenderThreads();
    EXPECT_TRUE(controller->engineThreads.empty());
}

TEST_F(ControllerTest, AFreeRunningCanvasRendersOnItsOwn)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    // Nothing is set to paced here, so the frame must come from the canvas's own loop and not from
    // a tick.
    controller->StartRenderThreads();
    ASSERT_TRUE(WaitUntil([&] { return !D3D11Test::LastPresentedFrame(window).isNull(); }));
}

TEST_F(ControllerTest, TheAutomaticSwitchAsksOnceForTheNextProgramUntilNewUnitsAreBuilt)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    controller->settings->autoSwitchMode = 1;
    QSignalSpy switches(controller.get(), &HD3DManagement::SwitchProgramSignal);
    TestController::MonitorState state;

    // A fresh controller starts suppressed, and LoadProgram lifts that even for a file that does
    // not exist. Without the suppression a start with no program would ask for a switch on its
    // first pass.
    controller->MonitorPass(state);
    EXPECT_EQ(switches.count(), 0) << "suppressed from the start";
    controller->LoadProgram(folder + "/empty.lmp", "", "");
    // The first of these passes asks and suppresses itself again. The other two show that an
    // unanswered request is not repeated on every pass.
    for (int pass = 0; pass < 3; ++pass)
        controller->MonitorPass(state);
    ASSERT_EQ(switches.count(), 1);
    EXPECT_EQ(switches.at(0).at(0).toString(), QString());

    controller->LoadProgram(folder + "/empty.lmp", "", "");
    controller->MonitorPass(state);
    EXPECT_EQ(switches.count(), 2) << "the next program's units were built";
}

TEST_F(ControllerTest, TheAutomaticSwitchWaitsForUnsavedChangesAndForPlayingUnits)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    controller->settings->autoSwitchMode = 2;
    // The suppression is lifted by hand so that it cannot be the reason for the silence. The first
    // pass runs before modified is cleared and the second after it, when only the playing unit is
    // left to hold the switch back.
    controller->autoSwitchSuppressed = false;
    auto *playing = new RecordingUnit(10000);
    controller->mainCanvas->SetUnitItems({playing});
    QSignalSpy switches(controller.get(), &HD3DManagement::SwitchProgramSignal);
    QSignalSpy states(controller.get(), &HD3DManagement::AreaStateChangedSignal);
    TestController::MonitorState state;

    controller->MonitorPass(state);
    controller->modified = false;
    controller->MonitorPass(state);
    EXPECT_EQ(switches.count(), 0) << "a unit still plays";
    // The area's state goes out once per pass, whether or not a switch is due.
    ASSERT_EQ(states.count(), 2);
    EXPECT_EQ(states.at(0).at(0).toInt(), 10000);
}

namespace {

// One monitor pass on a thread of its own, as the engine runs it.
void MonitorPassOnItsThread(TestController &controller)
{
    // The receivers live on the test's thread, so signals sent from this other thread are queued
    // and arrive only when the test's thread handles events. The join ends the pass before the
    // function returns, which leaves the caller a moment between sending and delivery to change
    // the canvas in.
    TestController::MonitorState state;
    std::thread monitor([&] { controller.MonitorPass(state); });
    monitor.join();
}

} // namespace

TEST_F(ControllerTest, AReportedAreaStateIsACopyTheAreaNoLongerChanges)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    auto *unit = new RecordingUnit(10000);
    controller->mainCanvas->SetUnitItems({unit});
    int reports = 0;
    bool changedUnderTheReceiver = false;
    // The context object ties the handler to the test's thread. Without it the lambda would run
    // directly on the monitor's thread and there would be no queued delivery to test.
    QObject row;
    QObject::connect(controller.get(), &HD3DManagement::AreaStateChangedSignal, &row,
                     [&](int, Lumo::IHAreaStateModel *state, Lumo::IHAreaStateModel *restore) {
                         ++reports;
                         // Both values are read before the live area is changed. If the signal
                         // carried pointers to the area's own records, the flipped lock or the
                         // raised alpha would show up in the second reading.
                         const bool locked = state->globalLocked;
                         const int alpha = restore->alpha;
                         // The area goes on while the receiver reads.
                         unit->SetGlobalLocked(!locked);
                         unit->GetRestoreState()->alpha = alpha + 1;
                         changedUnderTheReceiver = state->globalLocked != locked || restore->alpha != alpha;
                     });

    MonitorPassOnItsThread(*controller);
    ASSERT_TRUE(WaitUntil([&] { return reports == 1; }));
    EXPECT_FALSE(changedUnderTheReceiver);
}

namespace {

// A kind's own record, as the video and playlist kinds extend the common one.
struct ExtendedRecord : Lumo::IHAreaStateModel {
    // The copy is made from the derived type, so it keeps the added field. Copying through the
    // common base would cut the object down to the base's part, and volume would be lost.
    std::unique_ptr<Lumo::IHAreaStateModel> Clone() const override
    {
        return std::make_unique<ExtendedRecord>(*this);
    }
    // Starts at 0, so a test that wants to see the value survive must use another one, such as 45.
    int volume = 0;
};

class ExtendedRecordUnit : public RecordingUnit
{
public:
    ExtendedRecordUnit(int id, int volume)
        : RecordingUnit(id)
    {
        // Puts the kind's record in place of the one the base constructor left. The volume is set
        // first, because the pointer is empty once it has been moved.
        auto record = std::make_unique<ExtendedRecord>();
        record->volume = volume;
        state = std::move(record);
    }
};

} // namespace

TEST_F(ControllerTest, AReportedAreaStateCarriesTheKindsWholeRecord)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    controller->mainCanvas->SetUnitItems({new ExtendedRecordUnit(10000, 45)});
    // Three outcomes stay apart: -1 means no report has arrived yet, 0 that the record came
    // without its own type, and 45 that it came whole. The wait below ends on anything but -1, so
    // a wrong copy fails at the comparison and not by a time-out.
    int reportedVolume = -1;
    QObject row;
    QObject::connect(controller.get(), &HD3DManagement::AreaStateChangedSignal, &row,
                     [&](int, Lumo::IHAreaStateModel *state, Lumo::IHAreaStateModel *) {
                         const auto *extended = dynamic_cast<ExtendedRecord *>(state);
                         reportedVolume = extended ? extended->volume : 0;
                     });

    MonitorPassOnItsThread(*controller);
    ASSERT_TRUE(WaitUntil([&] { return reportedVolume != -1; }));
    EXPECT_EQ(reportedVolume, 45) << "0: the copy lost the kind's part of the record";
}

TEST_F(ControllerTest, AnAreaRemovedRightAfterAMonitorPassIsNotReported)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    auto *leaving = new RecordingUnit(10000);
    auto *staying = new RecordingUnit(10001);
    controller->mainCanvas->SetUnitItems({leaving, staying});
    std::vector<int> reported;
    double readPositions = 0.0;
    QObject row;
    QObject::connect(controller.get(), &HD3DManagement::AreaStateChangedSignal, &row,
                     [&](int id, Lumo::IHAreaStateModel *state, Lumo::IHAreaStateModel *restore) {
                         reported.push_back(id);
                         // Reads through both pointers, so a record that died with its area would
                         // be touched here. The sum goes into the failure message, which keeps the
                         // reads from being unused.
                         readPositions += state->position + restore->position;
                     });

    MonitorPassOnItsThread(*controller);
    // The pass has already queued a report for both areas. Taking the area off and deleting it
    // before events are handled recreates a removal between sending and delivery; SetUnitItems
    // leaves the deletion of a dropped unit to the caller.
    controller->mainCanvas->SetUnitItems({staying});
    delete leaving;
    // Reports arrive in the order of the areas, so once 10001 is here a report for 10000 would
    // have arrived before it. That makes its absence certain without waiting for a fixed time.
    ASSERT_TRUE(WaitUntil([&] { return !reported.empty() && reported.back() == 10001; }));
    EXPECT_EQ(reported, std::vector<int>({10001})) << readPositions;
}

TEST_F(FixtureAreaTest, TheMonitorReportsTheAreasWhileTheCanvasPlaysThem)
{
    const int id = Add(100, 100);
    ASSERT_GT(id, 0);
    // Filled by the handler on the test's thread while events are handled, so it needs no lock
    // although the reports start on the monitor's thread.
    std::vector<int> reported;
    double readPositions = 0.0;
    QObject row;
    QObject::connect(controller.get(), &HD3DManagement::AreaStateChangedSignal, &row,
                     [&](int areaId, Lumo::IHAreaStateModel *state, Lumo::IHAreaStateModel *restore) {
                         reported.push_back(areaId);
                         // The render thread advances the area's position meanwhile.
                         readPositions += state->position + restore->position;
                     });

    controller->StartRenderThreads();
    ASSERT_TRUE(WaitUntil([&] { return reported.size() >= 2; }));
    // Compares with a list of the same length made of the one id, because the number of passes
    // that fit into the wait varies from run to run.
    EXPECT_EQ(reported, std::vector<int>(reported.size(), id)) << readPositions;
}

TEST_F(ControllerTest, TheCanvasFrameRateIsReportedWhenItChangesAndOtherwiseOnThe102ndPass)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    QSignalSpy rates(controller.get(), &HD3DManagement::RenderFPSSignal);
    TestController::MonitorState state;
    // Starts from the canvas's current rate, so the first pass sees no change and only the pass
    // count can cause a report. With any other value a report could come on pass 1.
    state.lastCanvasRate = controller->mainCanvas->GetRenderFPS();
    for (int pass = 1; pass <= 101; ++pass)
        controller->MonitorPass(state);
    EXPECT_EQ(rates.count(), 0);
    controller->MonitorPass(state);
    ASSERT_EQ(rates.count(), 1);
    // The signal's first argument is 0 for the canvas and its second is the rate.
    EXPECT_EQ(rates.at(0).at(0).toInt(), 0);
    EXPECT_EQ(rates.at(0).at(1).toInt(), controller->mainCanvas->GetRenderFPS());
}

namespace {

// An area as a program file keeps it.
RecordingUnit *StoredUnit(int id, const QString &name, float left)
{
    // Gives every stored property a known value so that a lost one is noticed after a save. Only
    // id 10001 gets a group, which lets one test cover linked and unlinked areas together.
    auto *unit = new RecordingUnit(id);
    unit->SetUniqUuid("{uniq-" + name + "}");
    unit->SetAliasName(name);
    unit->SetRelateUuid(id == 10001 ? "{master}" : "");
    // One corner per row, clockwise from the top left: (left, 10), (left + 100, 10), (left + 100,
    // 60), (left, 60). Row 2 is the bottom right one, so m[2][0] is the right edge, 300 for a left
    // of 200.
    DirectX::XMFLOAT4X4 corners(left, 10, 0, 1, left + 100, 10, 0, 1, left + 100, 60, 0, 1, left, 60, 0, 1);
    unit->UpdateAreaSize(&corners, true, false);
    unit->Alignment(2);
    unit->Dazzle(1);
    unit->DisableStretch(1);
    return unit;
}

} // namespace

TEST_F(ControllerTest, ASavedProgramLoadsAgainEqual)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    auto *leaving = StoredUnit(10002, "leaving", 500);
    // Marks the third area as being deleted while it is still on the canvas. The save must skip
    // it, or it would come back with the next load.
    leaving->DelayDeletedState(1);
    controller->mainCanvas->SetUnitItems({StoredUnit(10000, "first", 0), StoredUnit(10001, "second", 200), leaving});
    const QString path = folder + "/plans/a.lmp";
    ASSERT_TRUE(QDir().mkpath(folder + "/plans"));

    ASSERT_TRUE(controller->SaveProgram(path));
    EXPECT_FALSE(controller->modified);
    EXPECT_EQ(controller->program.GetScreenshotFile(), path + ".png");
    EXPECT_TRUE(QFile::exists(path + ".png"));
    // The serialised text is kept as the yardstick: comparing it with that of a freshly loaded
    // program covers every stored property at once.
    const QString saved = controller->program.Serialize();
    const QList<Lumo::HArea> areas = controller->program.GetAreas();
    ASSERT_EQ(areas.size(), 2) << "an area being deleted is left out";
    EXPECT_EQ(areas[0].aliasName, "first");
    EXPECT_EQ(areas[1].relateUuid, "{master}");
    EXPECT_FLOAT_EQ(areas[1].vertex.matrix.m[2][0], 300.0f);
    EXPECT_FALSE(areas[0].scaleVertices);
    EXPECT_TRUE(areas[0].disableStretch);
    EXPECT_EQ(areas[0].alignment, 2);
    EXPECT_EQ(areas[0].dazzle, 1);

    Lumo::HD3DProgram loaded;
    ASSERT_TRUE(loaded.Load(path));
    EXPECT_EQ(loaded.Serialize(), saved);

    // With the file gone, the load below can only succeed if the save without a path wrote it
    // anew.
    std::remove(path.toLocal8Bit().constData());
    ASSERT_TRUE(controller->SaveProgram());
    Lumo::HD3DProgram again;
    ASSERT_TRUE(again.Load(path));
    EXPECT_EQ(again.Serialize(), saved) << "an empty path saves to the current program";
}

TEST_F(ControllerTest, AFailedSaveLeavesTheScreenshotOfAnotherProgram)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    controller->mainCanvas->SetUnitItems({StoredUnit(10000, "first", 0)});
    const QString earlier = folder + "/earlier.lmp";
    // A good save first, so that there is a current program with a screenshot which the failing
    // save could damage.
    ASSERT_TRUE(controller->SaveProgram(earlier));
    ASSERT_TRUE(QFile::exists(earlier + ".png"));

    // Tests may run as root, for whom no folder is read-only: a path under a
    // regular file can be written by nobody.
    QFile blocker(folder + "/blocker");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // Set by hand, because the save above cleared it. A failed save must leave it set, or the
    // unsaved changes would be taken for stored ones.
    controller->modified = true;
    EXPECT_FALSE(controller->SaveProgram(folder + "/blocker/b.lmp"));
    EXPECT_TRUE(controller->modified);
    EXPECT_TRUE(QFile::exists(earlier + ".png"));
    EXPECT_EQ(controller->program.GetScreenshotFile(), earlier + ".png");

    // Now there is neither a given path nor a current one, so the save has nowhere to write and
    // must fail without touching the earlier screenshot.
    controller->programPath.clear();
    EXPECT_FALSE(controller->SaveProgram());
    EXPECT_TRUE(QFile::exists(earlier + ".png"));
}

TEST_F(ControllerTest, AFailedSaveRemovesTheScreenshotItWrote)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    controller->mainCanvas->SetUnitItems({StoredUnit(10000, "first", 0)});
    // The program path is a folder: the screenshot beside it can be written, the
    // program cannot.
    const QString path = folder + "/taken.lmp";
    ASSERT_TRUE(QDir().mkpath(path));
    EXPECT_FALSE(controller->SaveProgram(path));
    // The failed save has to clean up after itself, or a picture would remain beside a program
    // that was never written.
    EXPECT_FALSE(QFile::exists(path + ".png"));
}

TEST_F(ControllerTest, LoadingProgramsWritesTheirEndAndBeginInOrder)
{
    auto controller = NewController();
    // Fresh ids on every run, because the log collects a whole day and lines of earlier runs must
    // not match.
    const QString id1 = QUuid::createUuid().toString();
    const QString id2 = QUuid::createUuid().toString();
    controller->LoadProgram(folder + "/missing.lmp", "", "");
    controller->LoadProgram(folder + "/p1.lmp", id1, "P1");
    controller->LoadProgram(folder + "/p2.lmp", id2, "P2");

    const QString log = TodaysLog(HLogger::OperationLogPath());
    // Rebuilds the line character for character, including the spaces after the commas and before
    // the last brace. A reader that matches the text depends on this exact form.
    const auto line = [](const char *play, const QString &id, const char *name) {
        return QString("{\"objectType\":\"program\",\"data\":{\"play\":\"%1\", \"id\":\"%2\", \"name\":\"%3\"} }")
            .arg(play, id, name);
    };
    const int begin1 = log.indexOf(line("begin", id1, "P1"));
    const int fail1 = log.indexOf(line("fail", id1, "P1"));
    const int end1 = log.indexOf(line("end", id1, "P1"));
    const int begin2 = log.indexOf(line("begin", id2, "P2"));
    // indexOf gives -1 for a missing line. Once the first position is known to be at least 0, each
    // later comparison also proves that its own line was found, since -1 could not be larger.
    ASSERT_GE(begin1, 0) << log.toStdString();
    EXPECT_LT(begin1, fail1) << "the file is missing";
    EXPECT_LT(fail1, end1);
    EXPECT_LT(end1, begin2);
    EXPECT_EQ(log.count("\"id\":\"\""), 0) << "an empty id writes no line";
}

TEST_F(ControllerTest, TheLastProgramOfASessionEndsWithTheLineOfAProgramSwitch)
{
    auto controller = NewController();
    const QString id = QUuid::createUuid().toString();
    controller->LoadProgram(folder + "/last.lmp", id, "Last");
    // No further program is loaded, so the end line can only come from the controller's
    // destruction. A session would otherwise leave its last program open in the log.
    controller.reset();
    const QString end = QString("{\"objectType\":\"program\",\"data\":{\"play\":\"end\", \"id\":\"%1\", \"name\":\"Last\"} }").arg(id);
    EXPECT_TRUE(TodaysLog(HLogger::OperationLogPath()).contains(end)) << TodaysLog(HLogger::OperationLogPath()).toStdString();
}

TEST_F(ControllerTest, AMissingProgramLeavesNoAreas)
{
    auto controller = NewController();
    // One area is planted, so the empty list afterwards is the work of the load and not merely the
    // starting state.
    controller->program.SetAreas({Lumo::HArea()});
    controller->LoadProgram("", "", "");
    EXPECT_TRUE(controller->program.GetAreas().isEmpty());
    EXPECT_TRUE(RenderWindowFixtures::EngineLog().contains("LoadProgram(QString filePath) is empty !"));
}

namespace {

using DeputyFixtures::Testable;
using DeputyOutput = std::shared_ptr<Lumo::HD3DDeputyWindows>;

// A 4 x 4 red picture in a texture other devices can open.
HANDLE SharedRedTexture(ID3D11Device *device, Microsoft::WRL::ComPtr<ID3D11Texture2D> &texture)
{
    // Format_ARGB32 keeps its 32-bit pixels as blue, green, red, alpha in memory on a
    // little-endian machine, which is the byte order of the B8G8R8A8 texture. The pixels can
    // therefore be handed over without conversion, with 4 x 4 = 16 bytes to a row.
    QImage pixels(4, 4, QImage::Format_ARGB32);
    pixels.fill(QColor(255, 0, 0));
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = desc.Height = 4;
    desc.MipLevels = desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    // Without this flag GetSharedHandle gives no handle that another device could open.
    desc.MiscFlags = D3D11_RESOURCE_MISC_SHARED;
    const D3D11_SUBRESOURCE_DATA initial = {pixels.bits(), UINT(pixels.bytesPerLine()), 0};
    if (FAILED(device->CreateTexture2D(&desc, &initial, texture.ReleaseAndGetAddressOf())))
        return nullptr;
    // The handle is not an owner: it is good only while the texture lives, so the caller keeps the
    // texture in its own pointer. A null return stands for a failure at any of the steps.
    Microsoft::WRL::ComPtr<IDXGIResource> resource;
    HANDLE handle = nullptr;
    if (SUCCEEDED(texture->QueryInterface(__uuidof(IDXGIResource), reinterpret_cast<void **>(resource.GetAddressOf()))))
        resource->GetSharedHandle(&handle);
    return handle;
}

// A mirror of area 7 over the output's whole screen, waiting for its texture.
void AddMirror(Lumo::HD3DDeputyWindows &output)
{
    // Screen and mirror get the same corners, 640 x 360 with the canvas margin of 300 added, so
    // the mirror fills the output and the middle pixel is sure to lie on it.
    output.SetSimulativeScreen(DeputyFixtures::Corners(300, 300, 940, 660), false, false, 0, 0);
    // The 7 has to match the area id given with the texture later, because that is how a frame
    // finds its mirrors. A failing ASSERT here leaves only this helper, not the test that called
    // it.
    const Lumo::HD3DDeputyWindows::Mirror mirror = output.CreateDeputyAreaUnit(7, 0);
    ASSERT_NE(mirror, nullptr);
    // Only the format and size are announced, without pixels. They match the 4 x 4 texture that
    // follows, so the mirror is ready to take it.
    Lumo::CBItemFrame block;
    block.textureFormat = Lumo::TextureArgb32;
    block.textureWidth = block.textureHeight = 4;
    mirror->SyncCBItemFrame(&block);
    DirectX::XMFLOAT4X4 corners = DeputyFixtures::Corners(300, 300, 940, 660);
    mirror->UpdateAreaSize(&corners);
    mirror->Visible(true);
    output.AddUnits({mirror}, -1, true);
}

bool RedAt(HWND window, int x, int y)
{
    // The bounds are loose because drawing may round a colour. Before the first frame the picture
    // is null and yields an invalid colour whose red is 0, so the answer is false and not an
    // error.
    const QColor color = D3D11Test::LastPresentedFrame(window).pixelColor(x, y);
    return color.red() > 200 && color.green() < 50 && color.blue() < 50;
}

} // namespace

TEST_F(ControllerDeputyTest, ASharedHandleFrameReachesTheMirrorOnEveryOutput)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const auto first = StartedOutput<Lumo::HD3DH264Windows>(10000);
    const auto second = StartedOutput<Lumo::HD3DH264Windows>(10001);
    for (const auto &output : {first, second})
        AddMirror(*output.first);
    controller->deputies = {first.first, second.first};

    Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
    Lumo::HUpdateTextureHandle record;
    record.format = Lumo::TextureArgb32;
    record.handles[0] = SharedRedTexture(controller->mainCanvas->GetDevice(), texture);
    ASSERT_NE(record.handles[0], nullptr);

    // The callback gets its controller as a plain pointer, so null is tried first, while the
    // mirrors are still without a picture. Done after the real call, the red would already be
    // there and the check could prove nothing.
    HD3DManagement::OnSyncTextureSharedHandle(nullptr, 7, &record, 4, 4, 1, 0, 0);
    first.first->UpdateFrame(1000000000, false);
    EXPECT_FALSE(RedAt(first.second, 320, 180)) << "a null user hands nothing over";

    HD3DManagement::OnSyncTextureSharedHandle(controller.get(), 7, &record, 4, 4, 1, 0, 0);
    EXPECT_TRUE(controller->deputiesIdle);
    for (const auto &output : {first, second}) {
        // The hand-over alone presents nothing: each output shows the texture with its own next
        // frame. The point 320, 180 is the middle of the 640 x 360 output.
        output.first->UpdateFrame(1000000000, false);
        EXPECT_TRUE(RedAt(output.second, 320, 180));
    }
}

// The engine's pauses outlast the test's time-out: the reset below returns only
// when the destruction wakes every thread and ends the outputs' threads.
TEST_F(ControllerDeputyTest, DestroyingTheControllerEndsAndJoinsTheDeputyThreads)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const auto first = StartedOutput<Lumo::HD3DDeputyWindows>(10000);
    const auto second = StartedOutput<Lumo::HD3DDeputyWindows>(10001);
    // A QPointer turns null when its object is destroyed. The test still owns the output through
    // its shared pointer, so the controller may only give up its share and must not delete the
    // output itself.
    QPointer<Lumo::HD3DDeputyWindows> firstAlive(first.first.get());
    controller->deputies = {first.first, second.first};
    controller->freeRun = false;
    controller->MakePausesEndless();
    controller->StartRenderThreads();
    // Both outputs must have presented before the teardown, so that their threads are known to be
    // running and not still on their way to the first frame.
    ASSERT_TRUE(WaitUntil([&] {
        return !D3D11Test::LastPresentedFrame(first.second).isNull()
            && !D3D11Test::LastPresentedFrame(second.second).isNull();
    })) << "both outputs render on their threads";
    // Five threads belong to the controller here, three of the engine and one for each of the two
    // outputs. The rest are helpers, which may need a moment to end, hence the wait below.
    const int threadsBefore = ThreadCount() - 5;

    controller.reset();
    EXPECT_TRUE(WaitUntil([&] { return ThreadCount() <= threadsBefore; })) << ThreadCount() << " > " << threadsBefore;
    EXPECT_TRUE(firstAlive) << "the test still holds it";
}

TEST_F(ControllerTest, AProgramsAreasBecomeUnitsAndAreSavedAsTheyWereLoaded)
{
    InstallFixturePlugin();
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const QString red = WriteFixtureResource("red", QSize(40, 30), Qt::red);
    const QString blue = WriteFixtureResource("blue", QSize(20, 20), Qt::blue);
    QList<Lumo::HArea> areas;
    // Both areas carry the margin of 300 in their corners: the first runs from 300 to 400 across,
    // the second from 800 to 900, and both from 300 to 380 down.
    for (const auto &[file, uniq, left] : {std::make_tuple(red, "{one}", 0.0f), std::make_tuple(blue, "{two}", 500.0f)}) {
        Lumo::HArea area;
        area.lmprFile = file;
        area.uniqUuid = uniq;
        area.aliasName = uniq;
        area.scaleVertices = false;
        area.vertex.matrix = MainCanvasFixtures::Quad(left + 300, 300, left + 400, 380);
        areas.append(area);
    }
    Lumo::HD3DProgram stored;
    stored.SetAreas(areas);
    const QString path = folder + "/two.lmp";
    ASSERT_TRUE(stored.Save(path));
    // The signal's arguments are read by position below: 1 is the area's unique id and 2 its
    // resource file.
    QSignalSpy added(controller.get(), &HD3DManagement::AddAreaStateSignal);

    controller->LoadProgram(path, "", "");
    ASSERT_EQ(added.count(), 2);
    EXPECT_EQ(added.at(0).at(1).toString(), "{one}");
    EXPECT_EQ(added.at(1).at(2).toString(), blue);
    EXPECT_EQ(MainCanvasFixtures::UnitIds(*controller->mainCanvas), (std::vector<int>{10000, 10001}));
    // Building units from a file is no change by the user, so the program must not count as
    // unsaved afterwards.
    EXPECT_FALSE(controller->modified);

    ASSERT_TRUE(controller->SaveProgram(folder + "/again.lmp"));
    const QList<Lumo::HArea> saved = controller->program.GetAreas();
    ASSERT_EQ(saved.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(saved[i].lmprFile, areas[i].lmprFile);
        EXPECT_EQ(saved[i].uniqUuid, areas[i].uniqUuid);
        EXPECT_EQ(saved[i].aliasName, areas[i].aliasName);
        // Only x and y of the four corners are compared; the remaining columns carry no position
        // on the canvas.
        for (int corner = 0; corner < 4; ++corner) {
            EXPECT_FLOAT_EQ(saved[i].vertex.matrix.m[corner][0], areas[i].vertex.matrix.m[corner][0]);
            EXPECT_FLOAT_EQ(saved[i].vertex.matrix.m[corner][1], areas[i].vertex.matrix.m[corner][1]);
        }
    }
}

namespace {

Lumo::HSimulativeScreen Screen(const QString &device, const QString &name, const QString &edid = QString())
{
    // The corners are given without the canvas margin, as a project keeps them. The controller
    // adds the 300, so the right edge of 640 appears at 940 on the canvas.
    Lumo::HSimulativeScreen screen;
    screen.deviceName = device;
    screen.name = name;
    screen.edid = edid;
    screen.vertex.matrix = DeputyFixtures::Corners(0, 0, 640, 360);
    return screen;
}

std::vector<int> DeputyIds(TestController &controller)
{
    // Keeps the order of the outputs, so a comparison checks their sequence as well as their ids.
    std::vector<int> ids;
    for (const auto &output : controller.deputies)
        ids.push_back(output->GetId());
    return ids;
}

QString ScreenUnitName(TestController &controller, int id)
{
    Lumo::HSimulativeScreenUnit *unit = controller.mainCanvas->FindSimulativeScreenUnit(id);
    // A missing unit becomes a readable text, so the comparison fails with a message and a null
    // pointer is never followed.
    return unit ? unit->GetName() : QString("(none)");
}

const QString kSecondDevice = "\\\\.\\DISPLAY9";

} // namespace

TEST_F(ControllerDeputyTest, AnOutputIsMadeForEachDisplayAVisibleScreenNames)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    controller->project.screens = {Screen(kSecondDevice, "second")};
    controller->ResetSimulativeScreen(0, false, false, true);
    ASSERT_EQ(DeputyIds(*controller), std::vector<int>{10000}) << "the primary display is named by no screen";
    Lumo::HSimulativeScreenUnit *unit = controller->mainCanvas->FindSimulativeScreenUnit(10000);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->GetName(), "second");
    EXPECT_FLOAT_EQ(unit->GetVertex().m[2][0], 940.0f) << "the canvas margin is added";
    EXPECT_EQ(controller->mainCanvas->GetSimulativeScreenUnits().size(), 1u);

    // Hiding the screen has to take away both halves, the output that renders and the screen drawn
    // on the canvas.
    controller->project.screens[0].visible = false;
    controller->ResetSimulativeScreen(0, false, false, true);
    EXPECT_TRUE(controller->deputies.empty());
    EXPECT_TRUE(controller->mainCanvas->GetSimulativeScreenUnits().empty());

    controller->project.screens = {Screen(kPrimaryDevice, "main"), Screen("H264", "stream")};
    controller->ResetSimulativeScreen(0, false, false, true);
    // The ids fit one being spent on each of the two displays at every reset, used or not: 10000
    // and 10001, then 10002 and 10003, then 10004 for the unused second display and 10005 for the
    // primary. The stream follows with 10006.
    ASSERT_EQ(DeputyIds(*controller), (std::vector<int>{10005, 10006}));
    // The device name H264 belongs to no display. It makes an output of its own kind, which
    // borrows the primary display and the screen bound to it.
    EXPECT_NE(dynamic_cast<Lumo::HD3DH264Windows *>(controller->deputies[1].get()), nullptr);
    DXGI_OUTPUT_DESC desc = {};
    controller->deputies[1]->GetOutputDesc(&desc);
    EXPECT_EQ(QString::fromWCharArray(desc.DeviceName), kPrimaryDevice) << "bound to the primary display's screen";
    EXPECT_EQ(ScreenUnitName(*controller, 10006), "main");
}

TEST_F(ControllerDeputyTest, APortWhoseDisplayIsMissingIsToldOnceUntilItHasBeenBack)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    QSignalSpy told(controller.get(), &Lumo::HD3DManagement::DisplaysMissingSignal);
    const QString gone = "\\\\.\\DISPLAY2";
    Lumo::HSimulativeScreen hidden = Screen("\\\\.\\DISPLAY8", "hidden");
    hidden.visible = false;
    // Six ports, of which one may be reported. The hidden one has no display either but is not
    // wanted, and the two unbinding texts and the empty name ask for no display at all.
    controller->project.screens = {Screen(kPrimaryDevice, "main"), Screen(gone, "second"), hidden,
                                   Screen("Cancel the binding", "unbound"), Screen(QString(), "nameless"),
                                   Screen(QString::fromUtf8("取消绑定"), "unbound too")};
    const QString second = "second (" + gone + ")";
    for (int load = 0; load < 3; ++load)
        controller->ResetSimulativeScreen(0, false, false, true);
    ASSERT_EQ(told.count(), 1) << "told once, not at every load";
    EXPECT_EQ(told.at(0).at(0).toStringList(), QStringList{second});
    EXPECT_TRUE(RenderWindowFixtures::EngineLog().contains("the display of port " + second + " is missing"));
    EXPECT_EQ(DeputyIds(*controller).size(), 1u) << "the main port's output goes on";

    // Back, then gone again.
    D3D11Test::DeclareOutputs({{kSecondDevice, QRect(-640, 0, 640, 360), false},
                               {kPrimaryDevice, QRect(0, 0, 640, 360), true},
                               {gone, QRect(640, 0, 640, 360), false}});
    // The display is there, so nothing is told, but the controller also has to forget that it
    // told. Only then does the loss after the next declaration count as a new one and raise the
    // count to 2.
    controller->ResetSimulativeScreen(0, false, false, true);
    EXPECT_EQ(told.count(), 1);
    DeclarePrimaryOutput(QSize(640, 360));
    controller->ResetSimulativeScreen(0, false, false, true);
    EXPECT_EQ(told.count(), 2);
}

TEST_F(ControllerDeputyTest, OnlyTheOutputsOfDisplaysTakeTheSimulatedAreasToMap)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    // The stream is written in lower case here and in capitals in another test, so the name is
    // matched without regard to case.
    controller->project.screens = {Screen(kPrimaryDevice, "main"), Screen("h264", "stream")};
    controller->project.areas = {DeputyFixtures::Region(0, 0, 320, 240)};
    controller->project.mappingAreas = {DeputyFixtures::Region(0, 0, 320, 240)};
    controller->ResetSimulativeScreen(0, true, false, true);
    ASSERT_EQ(controller->deputies.size(), 2u);
    EXPECT_EQ(static_cast<DeputyFixtures::TestDeputy &>(*controller->deputies[0]).sourceAreas.size(), 1);
    EXPECT_TRUE(static_cast<DeputyFixtures::TestH264 &>(*controller->deputies[1]).sourceAreas.isEmpty())
        << "the h264 output draws every mirror and maps nothing";
}

TEST_F(ControllerDeputyTest, OfTwoScreensOnOneDeviceTheFirstBindsUnlessTheOthersEdidNamesTheMonitorsDevice)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    // As the screen manager stores it: the device name of an output with a monitor.
    controller->project.screens = {Screen(kSecondDevice, "one"), Screen(kSecondDevice, "two", "\\\\.\\display9")};
    // No display information has been given yet, so the second screen's edid has nothing to match
    // and the order of the project decides.
    controller->ResetSimulativeScreen(0, false, false, true);
    EXPECT_EQ(ScreenUnitName(*controller, 10000), "one") << "no monitor: no identity";

    // The two texts differ on purpose: the second screen's edid equals the device name apart from
    // case, while edidIdentity is something else. The second screen wins, so it is the device name
    // that is compared, without regard to case.
    Lumo::DisplayInfo monitor;
    monitor.deviceName = kSecondDevice;
    monitor.edidIdentity = "ABC0";
    controller->displays.displays = {monitor};
    controller->ResetSimulativeScreen(0, false, false, true);
    EXPECT_EQ(ScreenUnitName(*controller, 10002), "two");
    EXPECT_EQ(controller->deputies[0]->GetName(), kSecondDevice) << "the identity is the device name";

    // Now the edid equals the monitor's identity text and not the device name. That is no match,
    // and the first screen binds again.
    controller->project.screens = {Screen(kSecondDevice, "one"), Screen(kSecondDevice, "two", "ABC0")};
    controller->ResetSimulativeScreen(0, false, false, true);
    EXPECT_EQ(ScreenUnitName(*controller, 10004), "one") << "the monitor's own EDID text binds nothing";
}

// Paced without a tick, the outputs' threads wait for a frame longer than the
// test's time-out: the rebuild joins them in time only when it wakes them.
TEST_F(ControllerDeputyTest, ARebuildGivesFreshIdsAndRetiresEveryEarlierOutput)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    controller->freeRun = false;
    controller->MakePausesEndless();
    controller->project.screens = {Screen(kSecondDevice, "second"), Screen(kPrimaryDevice, "main")};
    controller->ResetSimulativeScreen(0, true, false, true);
    ASSERT_EQ(DeputyIds(*controller), (std::vector<int>{10000, 10001}));
    EXPECT_EQ(controller->deputyThreads.size(), 2u);
    // A weak pointer does not keep the output alive. It expires only when the last owner is gone,
    // so it shows that neither the controller nor a joined thread still holds the earlier output.
    std::weak_ptr<Lumo::HD3DDeputyWindows> earlier = controller->deputies[0];

    controller->ResetSimulativeScreen(0, true, false, true);
    // The ids go on from the last ones and are not used again, so a late reference to 10000 cannot
    // reach a new output by mistake.
    EXPECT_EQ(DeputyIds(*controller), (std::vector<int>{10002, 10003}));
    EXPECT_EQ(controller->deputyThreads.size(), 2u) << "the earlier threads were joined";
    EXPECT_TRUE(earlier.expired()) << "and their outputs deleted";
}

TEST_F(ControllerDeputyTest, AnOutputRendersWhileTheProjectIsReloadedTwoHundredTimes)
{
    InstallFixturePlugin();
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    controller->SetZoomValue(1.0f);
    ASSERT_GT(controller->AddItem(WriteFixtureResource("red", QSize(40, 30), Qt::red), POINTF{320, 320}, true), 0);
    Lumo::HD3DProject stored;
    // Unnamed: a screen's title is a large texture to make on every reload.
    stored.screens = {Screen(kSecondDevice, "")};
    // Simulated and mapping area both cover the whole 640 x 360 screen, so the picture on the
    // canvas has a place on the output.
    stored.areas = {DeputyFixtures::Region(0, 0, 640, 360)};
    stored.mappingAreas = {DeputyFixtures::Region(0, 0, 640, 360)};
    const QString projectFile = folder + "/reloaded.lmpp";
    ASSERT_TRUE(stored.Save(projectFile));
    Lumo::HSysConfigInfo config;
    config.deputyThreadsEnabled = true;
    config.frameRateUnset = true; // the outputs render without waiting for a tick
    const QString configFile = folder + "/config.ini";
    ASSERT_TRUE(config.Save(configFile));

    // The project is loaded before the threads start, so the monitor thread finds an output from
    // its first pass on.
    controller->LoadProject(projectFile, configFile, 0);
    controller->StartRenderThreads();
    for (int i = 0; i < 200; ++i) {
        controller->ReloadProject(0);
        // The monitor re-places the outputs after a zoom, on its next pass.
        controller->ApplyZoomStep(i % 2 == 0 ? -1 : 1);
        // Events are handled in every round, because signals queued by the engine's threads are
        // delivered only then.
        QCoreApplication::processEvents();
    }
    // One screen gives one output, whatever the number of reloads. A second one would be left over
    // from an earlier round.
    ASSERT_EQ(controller->deputies.size(), 1u);
    EXPECT_EQ(controller->deputyThreads.size(), 1u) << "every earlier output's thread was joined";
    EXPECT_EQ(controller->deputies[0]->GetUnitItems().size(), 1u) << "the area is mirrored on the last output";
}

TEST_F(ControllerDeputyTest, PushingUnitsTouchesTheIdleFlagOnlyWithOutputs)
{
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    controller->deputiesIdle = false;
    controller->PushUnitsToDeputies({}, -1, 0);
    EXPECT_FALSE(controller->deputiesIdle) << "no outputs: untouched";

    controller->project.screens = {Screen(kSecondDevice, "second")};
    // Threads for the outputs are turned off in the settings, so the one thread found below must
    // come from ScreenOn itself.
    controller->settings->deputyThreadsEnabled = false;
    controller->ScreenOn();
    ASSERT_EQ(controller->deputies.size(), 1u);
    EXPECT_EQ(controller->deputyThreads.size(), 1u) << "screen on starts the render threads whatever the setting";
    // Set back by hand, as building the outputs may have pushed units already. The same call that
    // left the flag alone without outputs has to set it now, even with an empty list of units.
    controller->deputiesIdle = false;
    controller->PushUnitsToDeputies({}, -1, 5);
    EXPECT_TRUE(controller->deputiesIdle);

    // Outputs and threads have to go together: a thread left over would go on rendering an output
    // the controller no longer knows.
    controller->RetireDeputyWindows();
    EXPECT_TRUE(controller->deputies.empty());
    EXPECT_TRUE(controller->deputyThreads.empty());
}

namespace {

// A drop of local files at a widget position; the data lives as long as the test.
std::shared_ptr<QDropEvent> Drop(QMimeData &data, const QStringList &files, QPoint at)
{
    QList<QUrl> urls;
    for (const QString &file : files)
        urls.append(QUrl::fromLocalFile(file));
    data.setUrls(urls);
    return std::make_shared<QDropEvent>(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
}

} // namespace

TEST_F(ControllerTest, ADropAddsAtThePointOrReplacesTheUnlockedAreaUnderIt)
{
    InstallFixturePlugin();
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    // At a zoom of 1.0 a widget position equals a canvas position, so a drop at 400, 400 puts the
    // area's corner exactly there.
    controller->SetZoomValue(1.0f);
    const QString red = WriteFixtureResource("red", QSize(40, 30), Qt::red);
    const QString blue = WriteFixtureResource("blue", QSize(20, 20), Qt::blue);
    ASSERT_TRUE(QFile::copy(red, root + "/upper.LMPR"));
    ASSERT_TRUE(QFile::copy(root + "/red.png", root + "/upper.png"));
    QSignalSpy added(controller.get(), &HD3DManagement::AddAreaStateSignal);
    QSignalSpy removed(controller.get(), &HD3DManagement::RemoveAreaStateSignal);
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);

    QMimeData first;
    // No area lies under the point, so the picture is added in its own size: 400 + 40 = 440 and
    // 400 + 30 = 430.
    controller->DropFile(Drop(first, {root + "/upper.LMPR"}, QPoint(400, 400)));
    ASSERT_EQ(added.count(), 1) << "an upper-case extension is a resource file too";
    EXPECT_EQ(MainCanvasFixtures::Corners(*controller->mainCanvas->GetUnitItem(10000)),
              MainCanvasFixtures::Rectangle(400, 400, 440, 430));
    EXPECT_EQ(events.count(), 1) << "the plan changed";

    QMimeData second;
    // The point 410, 410 lies inside the first area, 400 to 440 by 400 to 430. The new area takes
    // over those corners although its picture is only 20 x 20, and the old one is reported as
    // removed.
    controller->DropFile(Drop(second, {blue}, QPoint(410, 410)));
    ASSERT_EQ(added.count(), 2);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), 10000);
    EXPECT_EQ(MainCanvasFixtures::Corners(*controller->mainCanvas->GetUnitItem(10001)),
              MainCanvasFixtures::Rectangle(400, 400, 440, 430)) << "the replaced area's corners";

    // With the lock the same point counts as free: the drop adds a third area in its own size,
    // from 410, 410 to 450, 440, and lets it overlap the locked one.
    controller->mainCanvas->GetUnitItem(10001)->SetLocked(true);
    QMimeData third;
    controller->DropFile(Drop(third, {red}, QPoint(410, 410)));
    ASSERT_EQ(added.count(), 3);
    EXPECT_EQ(removed.count(), 1) << "a locked area stays";
    EXPECT_EQ(MainCanvasFixtures::Corners(*controller->mainCanvas->GetUnitItem(10002)),
              MainCanvasFixtures::Rectangle(410, 410, 450, 440));

    // The global lock refuses even a drop on an empty spot. The point 10, 10 is clear of the
    // areas, so the refusal cannot come from a single area's lock.
    controller->mainCanvas->UpdateGlobalLock(true);
    QSignalSpy refused(controller.get(), &HD3DManagement::ProhibitSignal);
    QMimeData fourth;
    controller->DropFile(Drop(fourth, {red}, QPoint(10, 10)));
    ASSERT_EQ(refused.count(), 1);
    EXPECT_EQ(refused.at(0).at(0).toInt(), 0);
    EXPECT_EQ(added.count(), 3);
}

TEST_F(ControllerTest, ACloneIsALinkedCopyOnTopAndSelected)
{
    InstallFixturePlugin();
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const int source = controller->AddItem(WriteFixtureResource("red", QSize(40, 30), Qt::red), POINTF{100, 100}, true);
    ASSERT_EQ(source, 10000);
    // The offset is added to the source's corner: 100 + 15 = 115 and 100 + 25 = 125, with the size
    // of 40 x 30 kept.
    const int copy = controller->CloneItem(source, 15, 25);
    ASSERT_EQ(copy, 10001);
    Lumo::IHD3DAreaUnitBase *unit = controller->mainCanvas->GetUnitItem(copy);
    EXPECT_EQ(MainCanvasFixtures::Corners(*unit), MainCanvasFixtures::Rectangle(115, 125, 155, 155));
    EXPECT_EQ(unit->GetRelateId(), source);
    // Checked for text first, because two empty ids would also compare as equal. The link rests on
    // both areas carrying the same id, so cloning gives one to the source too.
    EXPECT_FALSE(unit->GetRelateUuid().isEmpty());
    EXPECT_EQ(unit->GetRelateUuid(), controller->mainCanvas->GetUnitItem(source)->GetUuid());
    EXPECT_TRUE(unit->GetSelected());
    EXPECT_EQ(MainCanvasFixtures::UnitIds(*controller->mainCanvas), (std::vector<int>{10000, 10001}));

    QSignalSpy removed(controller.get(), &HD3DManagement::RemoveAreaStateSignal);
    // The -1 is handed on as it stands and reported with a single signal, so receivers must be
    // ready for it in place of an area's id.
    controller->RemoveItem(-1, 0, true);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), -1);
    EXPECT_TRUE(controller->modified);
}

TEST_F(ControllerTest, AProgramLoadGivesUpAfterMoreThanFiftyFailingUnitsInARow)
{
    InstallFixturePlugin();
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const QString good = WriteFixtureResource("good", QSize(20, 20), Qt::red);
    const QString broken = WriteFixtureResource("broken", QSize(20, 20), Qt::blue);
    // The resource file stays and only its picture goes, so the area is read from the program
    // without trouble and fails when its unit is initialised.
    ASSERT_TRUE(QFile::remove(root + "/broken.png")) << "its unit cannot be initialised";
    // Writes a program with the given number of areas that all fail. The count is the only
    // difference between the two loads, which places the limit between 50 and 51.
    const auto programOf = [&](int failing, const QString &path) {
        QList<Lumo::HArea> areas;
        for (int i = 0; i < failing; ++i) {
            Lumo::HArea area;
            area.lmprFile = broken;
            area.scaleVertices = false;
            areas.append(area);
        }
        Lumo::HD3DProgram stored;
        stored.SetAreas(areas);
        EXPECT_TRUE(stored.Save(path));
        return path;
    };
    controller->AddItem(good, POINTF{0, 0}, true);
    QSignalSpy events(controller.get(), &HD3DManagement::GeneralCommandSignal);

    // The 51st failure in a row is the first beyond 50. The load stops with a device error and
    // leaves the old units alone, so the canvas does not go blank over a failing device.
    controller->LoadProgram(programOf(51, root + "/many.lmp"), "", "");
    ASSERT_EQ(events.count(), 1);
    EXPECT_EQ(Lumo::HD3DDeviceError().Serialize(), events.at(0).at(0).toString());
    EXPECT_EQ(MainCanvasFixtures::UnitIds(*controller->mainCanvas), std::vector<int>{10000}) << "the old units stay";
    EXPECT_EQ(controller->mainCanvas->GetUnitItem(10000)->DelayDeletedState(), 0);

    // A unit that initialises ends the run of failures.
    ASSERT_GT(controller->AddItem(good, POINTF{0, 0}, true), 0);
    events.clear();
    // Fifty failures are still allowed: the load goes through although it yields no unit, and the
    // old area is faded out as on any other switch.
    controller->LoadProgram(programOf(50, root + "/fifty.lmp"), "", "");
    EXPECT_EQ(events.count(), 0) << "no event";
    EXPECT_NE(controller->mainCanvas->GetUnitItem(10000)->DelayDeletedState(), 0) << "the old unit fades out";
}

TEST_F(ControllerTest, ADropPrefersTheSelectedAreaAndTakesASimulatedAreasCorners)
{
    InstallFixturePlugin();
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    const QString red = WriteFixtureResource("red", QSize(40, 30), Qt::red);
    const int lower = controller->AddItem(red, POINTF{400, 400}, true);
    // Locked, the lower area is not replaced by the upper one's drop.
    controller->mainCanvas->GetUnitItem(lower)->SetLocked(true);
    const int upper = controller->AddItem(red, POINTF{410, 410}, true);
    // Unlocked again before the drop. A locked area is not replaced, so the selection could not
    // win otherwise.
    controller->mainCanvas->GetUnitItem(lower)->SetLocked(false);
    controller->SelectItem(lower, true);
    QSignalSpy removed(controller.get(), &HD3DManagement::RemoveAreaStateSignal);
    // The point 420, 420 lies on both areas, the lower from 400, 400 to 440, 430 and the upper
    // from 410, 410 to 450, 440. By position alone the upper one would be hit first.
    controller->AddItem(red, POINTF{420, 420}, true);
    ASSERT_EQ(removed.count(), 1);
    EXPECT_EQ(removed.at(0).at(0).toInt(), lower) << "the selected lower area is replaced";
    EXPECT_EQ(controller->mainCanvas->GetUnitItem(upper)->DelayDeletedState(), 0);

    // A region of 200 x 100 at the origin lies from 300, 300 to 500, 400 once the margin is added.
    // The drop at 350, 350 falls into it and meets no area, so the 40 x 30 picture is stretched to
    // the region.
    Lumo::HSimulativeArea region;
    region.vertex.matrix = MainCanvasFixtures::Quad(0, 0, 200, 100);
    controller->project.areas = {region};
    // Changing the project alone does not reach the canvas; this call carries the regions over
    // before the drop looks for one.
    controller->ResetSimulativeArea();
    const int placed = controller->AddItem(red, POINTF{350, 350}, true);
    EXPECT_EQ(MainCanvasFixtures::Corners(*controller->mainCanvas->GetUnitItem(placed)),
              MainCanvasFixtures::Rectangle(300, 300, 500, 400)) << "the simulated area's corners, with the margin";
}

TEST_F(FixtureAreaTest, ADropOntoAnIndependentAreaLeavesTheAreasSharingItsProducerAlone)
{
    const QString blue = WriteFixtureResource("blue", QSize(20, 20), Qt::blue);
    const int dropTarget = Add(400, 400);
    const int sharing = Add(600, 400);
    // As a second area on one input becomes: it shows the first one's producer,
    // without a linked group.
    controller->mainCanvas->GetUnitItem(sharing)->SetRelateId(dropTarget);

    const int dropped = controller->AddItem(blue, POINTF{410, 410}, true);
    ASSERT_GT(dropped, 0);
    Lumo::IHD3DAreaUnitBase *other = controller->mainCanvas->GetUnitItem(sharing);
    ASSERT_NE(other, nullptr);
    // The related id alone does not make a group. Replacing a group's master would rebuild its
    // members, so this neighbour has to keep its id, its resource and its place.
    EXPECT_EQ(other->GetRelateId(), dropTarget);
    EXPECT_EQ(other->GetLmprFile(), red);
    EXPECT_EQ(other->DelayDeletedState(), 0) << "not rebuilt from the dropped resource";
    Lumo::IHD3DAreaUnitBase *added = controller->mainCanvas->GetUnitItem(dropped);
    EXPECT_TRUE(added->GetUuid().isEmpty()) << "no group master";
    EXPECT_EQ(added->GetRelateId(), 0);
}

TEST_F(ControllerTest, ADroppedProgramIsLoaded)
{
    InstallFixturePlugin();
    auto controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    Lumo::HArea area;
    area.lmprFile = WriteFixtureResource("red", QSize(40, 30), Qt::red);
    area.scaleVertices = false;
    area.vertex.matrix = MainCanvasFixtures::Quad(300, 300, 340, 330);
    Lumo::HD3DProgram stored;
    stored.SetAreas({area});
    ASSERT_TRUE(stored.Save(root + "/dropped.lmp"));
    QMimeData data;
    // The extension decides: a .lmp file is loaded as the current program, and its area keeps its
    // stored place whatever the drop point is. A resource file dropped there would become a new
    // area instead.
    controller->DropFile(Drop(data, {root + "/dropped.lmp"}, QPoint(10, 10)));
    EXPECT_EQ(controller->programPath, root + "/dropped.lmp");
    EXPECT_EQ(MainCanvasFixtures::UnitIds(*controller->mainCanvas), std::vector<int>{10000});
}
