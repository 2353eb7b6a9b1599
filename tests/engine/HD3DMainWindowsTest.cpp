/*
 * Follows a canvas from construction to destruction: loading cursor images, setting up the device
 * while the GUI stays responsive, mapping canvas pixels onto the window, passing settings to
 * units, waiting for frames and deleting what it owns. Hooks make device creation fail on demand
 * and hand back the last presented frame for pixel checks. Where drawing does not matter, units
 * that record or count calls take the place of real areas. The paced waits that must sleep run on
 * a thread of their own, and the test acts only once that thread is blocked.
 */
#include "MainCanvasFixtures.h"
#include "HLogger.h"
#include "HSimulativeAreaUnit.h"
#include "RecordingUnit.h"
#include "RenderWindowFixtures.h"
#include "TestEnvironment.h"
#include "TestPatience.h"
#include "ThreadProbe.h"

#include <D3D11TestHooks.h>
#include <HSysConfigInfo.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace MainCanvasFixtures;
using namespace RenderWindowFixtures;
using Lumo::HD3DMainWindows;
using Lumo::IHD3DAreaUnit;

namespace {

// A unit that draws its background whatever its visible flag says.
class FilledUnit : public IHD3DAreaUnit
{
public:
    bool Visible() override { return true; }
};

// A simulated area that counts how often it lays its title out for a zoom.
class CountingArea : public Lumo::HSimulativeAreaUnit
{
public:
    // The title is switched on, as it is for the recording units, so that a new scale has
    // something to lay out.
    CountingArea() : HSimulativeAreaUnit(30001, "") { ShowAreaTitle(true); }
    void UpdateAreaTitleSize(int, int) override { ++titleLayouts; }
    int titleLayouts = 0;
};

} // namespace

TEST_F(MainCanvasTest, CursorImagesAreKeptOnlyWhenTheyLoad)
{
    EXPECT_TRUE(TestCanvas(appFolder).areaCursor.Images().empty());

    const QString cursors = appFolder + "/images/Cursor/";
    ASSERT_TRUE(QDir().mkpath(cursors));
    QImage arrows(32, 32, QImage::Format_ARGB32);
    arrows.fill(Qt::white);
    ASSERT_TRUE(arrows.save(cursors + "move_arrows.png"));
    ASSERT_TRUE(arrows.save(cursors + "rotate_arrows.png"));
    QFile broken(cursors + "size_arrows.png");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();

    TestCanvas canvas(appFolder);
    EXPECT_EQ(canvas.areaCursor.Images().size(), 2u);
    // Mode 2 belongs to the size image. A file that exists but cannot be decoded must leave no
    // entry, not an empty image, so that the system shape is used instead.
    EXPECT_EQ(canvas.areaCursor.Images().count(2), 0u);
    EXPECT_EQ(canvas.areaCursor.Images().at(1).size(), QSize(32, 32));
    EXPECT_EQ(canvas.areaCursor.Images().at(3).size(), QSize(32, 32));
}

TEST_F(MainCanvasTest, InitTakesTheOutputsSizeAndLaysTheAuxiliaryUnitsOut)
{
    TestCanvas canvas(appFolder);
    ASSERT_EQ(Init(canvas), S_OK) << "the effect is found in the application folder";
    EXPECT_EQ(canvas.GetWindowSize(), QSize(640, 360));
    EXPECT_EQ(QString::fromWCharArray(canvas.GetOutputDesc().DeviceName), "\\\\.\\DISPLAY1");
    EXPECT_NE(canvas.GetDevice(), nullptr);

    ASSERT_NE(canvas.rubberBand, nullptr);
    EXPECT_EQ(Corners(*canvas.rubberBand), Rectangle(0, 0, 640, 360));
    EXPECT_TRUE(canvas.rubberBand->EnabledDrawLine());
    for (IHD3DAreaUnit &guide : canvas.snapGuides) {
        // For a window of 640 by 360 each guide runs from (100, 0) to (640 + 100, 360 + 100).
        EXPECT_EQ(Corners(guide), Rectangle(100, 0, 740, 460));
        EXPECT_EQ(guide.GetState()->playFinishMode, 2);
        EXPECT_TRUE(guide.GetState()->playFinished) << "guides start hidden";
    }
    // The bounds begin at 300 on both axes and are 65535 wide and high, since 300 + 65535 = 65835.
    // Their left and top edges are the origin lines.
    EXPECT_EQ(Corners(canvas.canvasBounds), Rectangle(300, 300, 65835, 65835));
    EXPECT_FALSE(canvas.canvasBounds.EnabledDrawLine());
    EXPECT_FALSE(canvas.canvasBounds.EnabledBackgrounp());
    for (const auto &axis : canvas.axisUnits) {
        ASSERT_NE(axis, nullptr);
        EXPECT_TRUE(axis->EnabledBackgrounp());
        EXPECT_EQ(Corners(*axis), Rectangle(0, 0, 640, 360));
    }
}

TEST_F(MainCanvasTest, AFailedDeviceCreationIsReturnedAndMakesNoAuxiliaryUnit)
{
    // Six calls are made to fail, so that a repeated attempt within the same Init fails as well.
    D3D11Test::FailNextCalls("D3D11CreateDevice", E_OUTOFMEMORY, 6);
    TestCanvas canvas(appFolder);
    EXPECT_EQ(Init(canvas), E_OUTOFMEMORY);
    EXPECT_EQ(canvas.GetDevice(), nullptr);
    EXPECT_EQ(canvas.rubberBand, nullptr);
    EXPECT_EQ(canvas.axisUnits[0], nullptr);
    EXPECT_EQ(canvas.axisUnits[1], nullptr);
    // The guides are members and exist even without a device. False here shows that Init returned
    // before the step that hides them.
    EXPECT_FALSE(canvas.snapGuides[0].GetState()->playFinished);
}

namespace {

// A canvas whose shader loading, on the set-up thread, waits until the GUI
// thread has run a timer: it can only finish when Init keeps the GUI running.
class WaitingCanvas : public TestCanvas
{
public:
    using TestCanvas::TestCanvas;
    std::atomic<bool> timerRan{false};
    std::atomic<bool> sawTimer{false};

protected:
    HRESULT CreateShaderFromFile(const wchar_t *file, const char *entry, const char *profile,
                                 ID3DBlob **result) override
    {
        // The wait has a deadline, so a GUI thread that is blocked makes the test fail instead of
        // hang.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestPatience::EffectMs);
        while (!timerRan && std::chrono::steady_clock::now() < end)
            std::this_thread::yield();
        // Shader loading can run more than once, so a success stays recorded.
        sawTimer = sawTimer || timerRan;
        return TestCanvas::CreateShaderFromFile(file, entry, profile, result);
    }
};

} // namespace

TEST_F(MainCanvasTest, TheGuiKeepsRunningWhileInitWaits)
{
    WaitingCanvas canvas(appFolder);
    // A timer of 0 ms fires only when events are processed, and between here and the check only
    // Init can do that.
    QTimer::singleShot(0, [&] { canvas.timerRan = true; });
    EXPECT_EQ(Init(canvas), S_OK);
    EXPECT_TRUE(canvas.sawTimer);
}

TEST_F(MainCanvasTest, ASetUpThatEndsBeforeTheLoopWaitsStillReturns)
{
    // A device that fails at once can let the set-up thread finish before Init has begun to wait.
    // An end reported too early would then be lost and Init would never return; a hundred runs
    // give that order a chance to occur.
    for (int run = 0; run < 100; ++run) {
        D3D11Test::FailNextCalls("D3D11CreateDevice", E_FAIL, 6);
        TestCanvas canvas(appFolder);
        ASSERT_EQ(Init(canvas), E_FAIL) << "run " << run;
    }
}

TEST_F(MainCanvasTest, TheViewScalesAndScrollsCanvasPixelsOntoTheWindow)
{
    TestCanvas canvas(appFolder);
    ASSERT_EQ(Init(canvas), S_OK);
    canvas.SetScale(2.0f);
    canvas.ScrollEvent(100, 50);

    FilledUnit marker;
    ASSERT_TRUE(marker.Init(nullptr, 640, 360, canvas.d3d.device, canvas.d3d.context, canvas.deviceLock, 0));
    // One corner per row, clockwise from the top left, with x and y in the first two columns: a
    // square of 10 by 10 canvas pixels.
    DirectX::XMFLOAT4X4 corners(150, 100, 0, 0, 160, 100, 0, 0, 160, 110, 0, 0, 150, 110, 0, 0);
    ASSERT_TRUE(marker.UpdateAreaSize(&corners, true, false));
    marker.UpdateBackColor(DirectX::XMFLOAT4(1.0f, 0.0f, 0.0f, 1.0f));
    marker.EnabledBackgrounp(true);
    // The device context is shared and does not allow use by several threads at once, so the frame
    // is drawn under the device lock.
    canvas.deviceLock->LockRun([&] { canvas.RenderFrame({&marker}, {}, 0, false); });

    const QImage frame = D3D11Test::LastPresentedFrame(TestWindowHandle());
    ASSERT_EQ(frame.size(), QSize(640, 360));
    const auto red = [&](int x, int y) { return frame.pixelColor(x, y).red() > 200; };
    EXPECT_TRUE(red(200, 150)) << "canvas (150, 100) lands on (150 x 2 - 100, 100 x 2 - 50)";
    // The far corner maps to (160 x 2 - 100, 110 x 2 - 50) = (220, 170), which is exclusive. The
    // last red pixel is therefore (219, 169), and (220, 170) already lies outside.
    EXPECT_TRUE(red(219, 169));
    EXPECT_FALSE(red(199, 149));
    EXPECT_FALSE(red(220, 170));
}

TEST_F(MainCanvasTest, ANewScaleReachesEveryAreaAndSimulatedAreaUnitAndTheSameOneNone)
{
    TestCanvas canvas(appFolder);
    std::vector<std::shared_ptr<UnitRecord>> records;
    Lumo::HD3DWindows::UnitList units;
    for (int id : {10000, 10001}) {
        auto *unit = new RecordingUnit(id);
        unit->ShowAreaTitle(true);
        // The record is shared, so the counts can be read without touching the unit, which the
        // canvas holds from now on.
        records.push_back(unit->record);
        units.push_back(unit);
    }
    canvas.SetUnitItems(units);
    auto *simulated = new CountingArea;
    canvas.simulativeAreaUnits.push_back(simulated);

    // A new canvas already has the scale 1, so setting it again must not cause any layout.
    canvas.SetScale(1.0f);
    EXPECT_EQ(records[0]->titleLayouts, 0);
    EXPECT_EQ(records[1]->titleLayouts, 0);
    EXPECT_EQ(simulated->titleLayouts, 0);

    canvas.SetScale(0.5f);
    EXPECT_EQ(records[0]->titleLayouts, 1);
    EXPECT_EQ(records[1]->titleLayouts, 1);
    EXPECT_EQ(simulated->titleLayouts, 1);
}

TEST_F(MainCanvasTest, SettingsReachEveryAreaUnit)
{
    TestCanvas canvas(appFolder);
    auto *unit = new RecordingUnit(10000);
    auto record = unit->record;
    canvas.SetUnitItems({unit});
    EXPECT_FALSE(canvas.IsGlobalLocked());
    canvas.UpdateGlobalLock(true);
    EXPECT_TRUE(canvas.IsGlobalLocked());
    EXPECT_TRUE(unit->GetState()->globalLocked);
    canvas.UpdateGlobalVolume(35);
    EXPECT_EQ(record->globalVolume, 35);
    canvas.UpdateMaxDesktopCount(20);
    EXPECT_EQ(record->desktopCount, 20);
}

namespace {

double MillisecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// A paced WaitFrame on a thread of its own, as the render thread makes it.
class BackgroundWait
{
public:
    // Starts the wait at once. The thread publishes its id first, so that the test can watch for
    // it to block.
    BackgroundWait(TestCanvas &canvas, std::condition_variable_any &tick)
        : thread([this, &canvas, &tick] {
            id = ThreadProbe::CurrentThreadId();
            const auto start = std::chrono::steady_clock::now();
            exit = canvas.WaitFrame(&tick, false);
            milliseconds = MillisecondsSince(start);
        })
    {
    }
    // A test can leave through a failed assertion before it calls Join, and destroying a
    // std::thread that is still joinable ends the program.
    ~BackgroundWait()
    {
        if (thread.joinable())
            thread.join();
    }
    // True once the wait sleeps on the tick.
    bool Sleeping()
    {
        // The id stays 0 until the new thread has run its first line.
        while (id == 0)
            std::this_thread::yield();
        return ThreadProbe::WaitUntilBlocked(id);
    }
    void Join() { thread.join(); }

    std::atomic<pid_t> id{0};
    // This and the duration are plain values written by the thread, so read them only after Join.
    bool exit = true;
    double milliseconds = 0;

private:
    // Declared last on purpose: members are initialised in this order, so the id, the result and
    // the duration exist before the thread starts to write them.
    std::thread thread;
};

} // namespace

TEST_F(MainCanvasTest, APacedWaitWithoutNotifierEndsAfterHalfASecondAndClearsTheDueFlag)
{
    TestCanvas canvas(appFolder);
    EXPECT_EQ(canvas.frameWaitLimit, std::chrono::milliseconds(500));
    std::condition_variable_any tick;
    BackgroundWait wait(canvas, tick);
    ASSERT_TRUE(wait.Sleeping());
    // Setting the flag wakes nobody, so the wait sleeps on until its limit of 500 ms.
    canvas.SetFrameDue(); // due, but nobody notifies
    wait.Join();
    // A little below the limit, to allow for coarse timing.
    EXPECT_GE(wait.milliseconds, 450.0) << "it waited out its limit";
    EXPECT_FALSE(wait.exit);
    EXPECT_FALSE(canvas.frameDue) << "cleared after the time-out too";
}

// The limit outlasts the test's time-out: only the notification ends the wait in time.
TEST_F(MainCanvasTest, ANotifiedWaitReturnsAtOnce)
{
    TestCanvas canvas(appFolder);
    canvas.frameWaitLimit = std::chrono::hours(24);
    std::condition_variable_any tick;
    BackgroundWait wait(canvas, tick);
    ASSERT_TRUE(wait.Sleeping());
    // Set before the notification, so that the woken wait finds a frame due; the other way round
    // it could look too early and go back to sleep.
    canvas.SetFrameDue();
    tick.notify_all();
    wait.Join();
    EXPECT_FALSE(wait.exit);
    EXPECT_FALSE(canvas.frameDue);
}

TEST_F(MainCanvasTest, AFreeRunReturnsTheExitFlagAtOnceAndLeavesTheDueFlag)
{
    TestCanvas canvas(appFolder);
    std::condition_variable_any tick;
    // A free run neither waits for this flag nor uses it up, so it is still set for the paced wait
    // further down.
    canvas.SetFrameDue();
    EXPECT_FALSE(canvas.WaitFrame(&tick, true));
    EXPECT_TRUE(canvas.frameDue);
    canvas.SetExitRequested(true);
    EXPECT_TRUE(canvas.IsExitRequested());
    EXPECT_TRUE(canvas.WaitFrame(&tick, true));
    // The limit outlasts the test's time-out: an exit request must end a paced
    // wait at once, also when no frame is due.
    canvas.frameWaitLimit = std::chrono::hours(24);
    // The frame set due at the start is still pending here and this call clears it. The next one
    // finds no frame due and can return only because of the exit request.
    EXPECT_TRUE(canvas.WaitFrame(&tick, false));
    EXPECT_FALSE(canvas.frameDue);
    EXPECT_TRUE(canvas.WaitFrame(&tick, false));
}

TEST_F(MainCanvasTest, TheFiguresStartAtTheirDefaults)
{
    TestCanvas canvas(appFolder);
    EXPECT_EQ(canvas.GetRenderFPS(), 60);
    EXPECT_EQ(canvas.GetUnitInitFailures(), 0);
}

// The canvas deletes what it owns; the area units go with the base, later.
TEST_F(MainCanvasTest, DestructionDeletesTheCanvasesOwnUnitsButNotTheAreaUnits)
{
    auto *canvas = new TestCanvas(appFolder);
    ASSERT_EQ(Init(*canvas), S_OK);
    auto *unit = new RecordingUnit(10000);
    auto record = unit->record;
    canvas->SetUnitItems({unit});
    // A QPointer becomes null when its object is deleted, so the test can see the deletion without
    // touching freed memory.
    QPointer<IHD3DAreaUnit> simulated(new CountingArea);
    canvas->simulativeAreaUnits.push_back(simulated);
    QPointer<IHD3DAreaUnit> band(canvas->rubberBand);
    delete canvas;
    EXPECT_TRUE(simulated.isNull());
    EXPECT_TRUE(band.isNull());
    EXPECT_FALSE(record->destroyed) << "handed to the event loop, not deleted by the canvas";
    // No event loop runs in this test, so the postponed deletion has to be delivered by hand. The
    // shared record outlives the unit and tells that it is gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(record->destroyed);
}
