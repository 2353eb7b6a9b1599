/*
 * Drives the screen arrangement controller on a real canvas inside a scroll area, with declared
 * display outputs and a display discovery that the test fills in. The fixture makes the scroll
 * area and its widget, Start makes the controller and lets InitPreview build the canvas, and the
 * tests then call the controller's handlers and compare units, signals and log lines. Mouse
 * positions are view pixels while units use canvas coordinates, so the zoom lies between them. The
 * later tests run the render thread beside the test's thread and lower the render flag before they
 * destroy the controller.
 */
#include "ChineseCatalogues.h"
#include "HD3DDScreenManagement.h"
#include "HD3DMainScrollArea.h"
#include "HD3dWidget.h"
#include "HScreenSplitWidget.h"
#include "HLogger.h"
#include "TodaysLog.h"
#include "ScreenCanvasFixtures.h"
#include "TestPatience.h"

#include <D3D11TestHooks.h>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

#include <chrono>
#include <stdexcept>
#include <thread>

using namespace ScreenCanvasFixtures;
using Lumo::HSimulativeArea;
using Lumo::HSimulativeScreen;
using Lumo::HSimulativeSubScreen;
using Lumo::IHD3DAreaUnit;

namespace {

// A controller whose canvas reads the test's application folder and whose
// display discovery lists the monitors the test gives it.
class TestController : public HD3DDScreenManagement
{
public:
    TestController(const QString &applicationFolder, QString projectFile = QString())
        : HD3DDScreenManagement(nullptr, std::move(projectFile))
        , applicationFolder(applicationFolder)
    {
    }

    using HD3DDScreenManagement::desktopCount_;
    using HD3DDScreenManagement::restBetweenFrames_;
    using HD3DDScreenManagement::scale_;
    using HD3DDScreenManagement::scaleIndex_;
    using HD3DDScreenManagement::splitStrip_;

    Lumo::DisplayInfos monitors;

protected:
    Lumo::HD3DScreenWindows *NewCanvas() override
    {
        // Takes the zoom in force when the canvas is made. A call from the base constructor would
        // not reach this override, so the folder is set by the time it is read.
        return new Lumo::HD3DScreenWindows(this, scale_, applicationFolder);
    }
    Lumo::DisplayInfos DiscoverDisplays() override { return monitors; }

private:
    QString applicationFolder;
};

std::shared_ptr<QMouseEvent> Mouse(QEvent::Type type, QPointF at)
{
    // On a release the button is already up: it is named as the cause of the event but is no
    // longer among those held.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
    return std::make_shared<QMouseEvent>(type, at, Qt::LeftButton, held, Qt::NoModifier);
}

HSimulativeScreen Port(const QString &name, float left, float width, float height)
{
    HSimulativeScreen port;
    port.name = name;
    port.deviceName = "\\\\.\\DISPLAY1";
    // The width counts from the left edge: a port at 1920 that is 1280 wide ends at 3200.
    port.vertex = Lumo::HXMFLOAT4X4(Quad(left, 0, left + width, height));
    port.width = int(width);
    port.height = int(height);
    return port;
}

class ControllerScreenTest : public ScreenCanvasTest
{
protected:
    void SetUp() override
    {
        ScreenCanvasTest::SetUp();
        scrollArea.resize(800, 600);
        canvasWidget = new HD3dWidget(nullptr);
        // The scroll area owns the widget from here, so the plain pointer is never deleted by the
        // test.
        scrollArea.setWidget(canvasWidget);
    }
    void TearDown() override
    {
        // The controller goes first, while the fixture's set-up and the scroll area its canvas was
        // made on still exist.
        controller.reset();
        ScreenCanvasTest::TearDown();
    }
    void Start(int desktopCount = 20)
    {
        controller = std::make_unique<TestController>(folder);
        ASSERT_EQ(controller->InitPreview(&scrollArea, canvasWidget, desktopCount), 0);
        ASSERT_NE(controller->mainControlWindow_, nullptr);
    }
    // Holds only after a successful Start; before that there is no controller to ask.
    Lumo::HD3DScreenWindows &Canvas() { return *controller->mainControlWindow_; }
    IHD3DAreaUnit *Area(int id, float left, float top, float right, float bottom)
    {
        DirectX::XMFLOAT4X4 corners = Quad(left, top, right, bottom);
        return Canvas().AddAreaUnit(id, &corners);
    }

    HD3DMainScrollArea scrollArea{nullptr};
    HD3dWidget *canvasWidget = nullptr;
    std::unique_ptr<TestController> controller;
};

} // namespace

TEST_F(ControllerScreenTest, ZoomStepsStayInTheTableAndTheContextMenuResetsRotationsAndZoom)
{
    Start();
    QSignalSpy scales(controller.get(), &HD3DDScreenManagement::UpdatedScaleStatusSignal);
    // Four steps lead from the starting scale 0.25 to 0.5.
    for (int k = 0; k < 4; ++k)
        controller->ZoomStep(+1);
    EXPECT_EQ(controller->scale_, 0.5f);
    controller->ScalValueChangeSlot(-3);
    EXPECT_EQ(controller->scale_, 0.4375f) << "one step out, whatever the value";
    // Four steps in and one out, each announced once.
    EXPECT_EQ(scales.count(), 5);
    EXPECT_EQ(scales.last().at(0).toFloat(), 0.4375f);
    // Thirty steps are more than the table has from any entry, so the zoom has to stop at the last
    // one, index 19.
    for (int k = 0; k < 30; ++k)
        controller->ZoomStep(+1);
    EXPECT_EQ(controller->scale_, 3.0f);
    EXPECT_EQ(controller->GetWindowScaleIndex(), 19.0f);

    DirectX::XMFLOAT4X4 corners = Quad(0, 0, 400, 300);
    IHD3DAreaUnit *units[] = {Canvas().AddScreenUnit(1, &corners), Canvas().AddSubScreenUnit(2, &corners),
                              Area(3, 0, 0, 400, 300)};
    // Each kind of unit is turned, so that the reset below can be seen to reach screens,
    // sub-screens and areas alike.
    for (IHD3DAreaUnit *unit : units)
        unit->RotationArea(30.0f, true, 4);
    controller->ContextMenuItem(3, 9);
    EXPECT_EQ(controller->scale_, 3.0f) << "9 does nothing";
    EXPECT_NE(units[2]->GetState()->angle, 0.0f);
    // With the id -1 no single unit is meant, and all three are straightened.
    controller->ContextMenuItem(-1, 13);
    for (IHD3DAreaUnit *unit : units)
        EXPECT_EQ(unit->GetState()->angle, 0.0f) << unit->GetId();
    controller->ContextMenuItem(0, 15);
    EXPECT_EQ(controller->scale_, 0.25f);
}

TEST_F(ControllerScreenTest, ACanvasThatCannotBeInitialisedThrowsAndLeavesNoCanvas)
{
    // Every driver type the device set-up tries fails.
    D3D11Test::FailNextCalls("D3D11CreateDevice", E_FAIL, 6);
    TestController failing(folder);
    try {
        failing.InitPreview(&scrollArea, canvasWidget, 20);
        ADD_FAILURE() << "no error";
    } catch (const std::runtime_error &error) {
        EXPECT_STREQ(error.what(), "mainControlWindow_->Init((HWND)d3dMainScrollArea_->viewport()->winId());");
    }
    // The controller outlives its failed set-up, so the calls from here on must cope without a
    // canvas. Those with a result return an empty one; the last two pass by coming back at all.
    EXPECT_EQ(failing.mainControlWindow_, nullptr);
    EXPECT_TRUE(failing.GetScreenUnits().empty());
    EXPECT_EQ(failing.FindAreaUnit(1), nullptr);
    EXPECT_EQ(failing.AddAreaUnitFromRecord(HSimulativeArea()), nullptr);
    EXPECT_EQ(failing.GetCanvasWindowSize(), QSize(0, 0));
    failing.ContextMenuItem(-1, 13);
    failing.UpdateGlobalLock(true);
}

TEST_F(ControllerScreenTest, ControlCountsOnlyAloneAndDeleteAsksToRemoveEachSelectedUnitThreeWays)
{
    Start();
    IHD3DAreaUnit *first = Area(5, 400, 400, 800, 800);
    IHD3DAreaUnit *second = Area(6, 1200, 400, 1600, 800);
    // A press and a release at the same point, without a move between them, so the click selects
    // and does not drag.
    const auto click = [&](QPointF at) {
        controller->MousePress(Mouse(QEvent::MouseButtonPress, at));
        controller->MouseRelease(Mouse(QEvent::MouseButtonRelease, at));
    };
    struct Case { const char *name; Qt::KeyboardModifiers held; bool firstStays; };
    // The order matters: the control case comes last and leaves both units selected, which the
    // deletion below relies on.
    const Case cases[] = {{"control and shift", Qt::ControlModifier | Qt::ShiftModifier, false},
                          {"control", Qt::ControlModifier, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        click(QPointF(150, 150)); // canvas (600, 600) at scale 0.25
        ASSERT_TRUE(first->GetSelected());
        QTest::keyPress(canvasWidget, Qt::Key_Control, c.held);
        // View x 350 is canvas x 1400 at scale 0.25, inside the second area, which spans 1200 to
        // 1600.
        click(QPointF(350, 150));
        QTest::keyRelease(canvasWidget, Qt::Key_Control, Qt::NoModifier);
        EXPECT_EQ(first->GetSelected(), c.firstStays);
        EXPECT_TRUE(second->GetSelected());
    }

    // All three signals write into one list, so the order between them is checked too, not just
    // how often each came.
    std::vector<std::pair<char, int>> asked;
    QObject::connect(controller.get(), &HD3DDScreenManagement::RemoveAreaStateSignal,
                     [&](int id) { asked.emplace_back('a', id); });
    QObject::connect(controller.get(), &HD3DDScreenManagement::RemoveScreenState,
                     [&](int id) { asked.emplace_back('s', id); });
    QObject::connect(controller.get(), &HD3DDScreenManagement::RemoveSubScreenState,
                     [&](int id) { asked.emplace_back('u', id); });
    controller->KeyPress(std::make_shared<QKeyEvent>(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier));
    const std::vector<std::pair<char, int>> want{{'a', 5}, {'s', 5}, {'u', 5}, {'a', 6}, {'s', 6}, {'u', 6}};
    EXPECT_EQ(asked, want);
    EXPECT_NE(Canvas().FindAreaUnit(5), nullptr) << "the controller removes nothing itself";
}

TEST_F(ControllerScreenTest, TheCanvasWidgetSpansTheDesktopsAndTheSplitStripSitsUnderTheCurrentPort)
{
    Start(2);
    // The step count is honoured here, unlike in ScalValueChangeSlot, which moves one entry
    // whatever the value.
    controller->ZoomStep(+4);
    ASSERT_EQ(controller->scale_, 0.5f);
    controller->UpdateCanvasSize();
    EXPECT_EQ(canvasWidget->size(), QSize(3040, 1560));
    EXPECT_EQ(canvasWidget->CanvasSize(), QSize(1920, 1080));
    EXPECT_EQ(canvasWidget->ViewSize(), QSize(800, 600));

    DirectX::XMFLOAT4X4 corners = Quad(400, 0, 1200, 600);
    Canvas().AddScreenUnit(10001, &corners);
    controller->SelectUnit(10001, true);
    controller->PlaceSplitStrip();
    // Visibility is asked relative to the scroll area, because that is not shown yet and a plain
    // isVisible would be false.
    EXPECT_TRUE(controller->splitStrip_->isVisibleTo(&scrollArea));
    // The port's lower edge lies at 600 x 0.5 = 300 and the strip 10 below it. Across, the port's
    // middle is at 800 x 0.5 = 400.
    EXPECT_EQ(controller->splitStrip_->pos(), QPoint(300, 310));

    // The area is shown before it is scrolled: a scroll bar clamps its value to its range, and the
    // range comes from the layout.
    scrollArea.show();
    scrollArea.horizontalScrollBar()->setValue(20);
    scrollArea.verticalScrollBar()->setValue(10);
    controller->PlaceSplitStrip();
    // Scrolling by 20 and 10 takes the same amounts off: 300 - 20 = 280 and 310 - 10 = 300.
    EXPECT_EQ(controller->splitStrip_->pos(), QPoint(280, 300));

    Canvas().SelectUnit(-1, true, false);
    controller->PlaceSplitStrip();
    EXPECT_FALSE(controller->splitStrip_->isVisibleTo(&scrollArea)) << "no port is current";
}

TEST_F(ControllerScreenTest, DisplaysBecomePortsNamedFromThePrimaryAndPlacedSideBySide)
{
    // The primary output has the higher display number and the other one lies to its left, so
    // neither the number nor the desktop position alone would put the primary first.
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY3", QRect(0, 0, 1280, 1024), true},
                               {"\\\\.\\DISPLAY1", QRect(-1920, 0, 1920, 1080), false}});
    Start();
    Lumo::DisplayInfo known;
    known.deviceName = "\\\\.\\DISPLAY1";
    controller->monitors.displays.push_back(known);
    const QString line = "HD3DDScreenManagement::ResetSimulativeScreen DisplayInfo EDID: ";
    // The day's log may hold such lines from earlier tests, so only the increase is compared.
    const int linesBefore = TodaysLog(HLogger::GeneralLogPath()).count(line);
    controller->ResetSimulativeScreen(false);
    EXPECT_EQ(TodaysLog(HLogger::GeneralLogPath()).count(line + "\\\\.\\DISPLAY1"), linesBefore + 1);

    ASSERT_EQ(controller->portList_.size(), 2);
    const HSimulativeScreen &main = controller->portList_[0], &second = controller->portList_[1];
    EXPECT_EQ(main.name, "Main Port1");
    EXPECT_EQ(main.deviceName, "\\\\.\\DISPLAY3");
    EXPECT_TRUE(main.primary);
    EXPECT_EQ(main.vertex.matrix.m[0][0], 0.0f);
    EXPECT_EQ(main.edid, "") << "no monitor known for it";
    EXPECT_EQ(second.name, "Port2");
    EXPECT_EQ(second.deviceName, "\\\\.\\DISPLAY1");
    // The second port starts where the first ends, at 1280, and ends at 1280 + 1920 = 3200; its
    // desktop position of -1920 plays no part.
    EXPECT_EQ(second.vertex.matrix.m[0][0], 1280.0f);
    EXPECT_EQ(second.vertex.matrix.m[2][0], 3200.0f);
    EXPECT_EQ(second.edid, "\\\\.\\DISPLAY1");
    EXPECT_EQ(controller->primaryPortKey_, "");
}

TEST_F(ControllerScreenTest, PortsMadeUnderChineseGetChineseNames)
{
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY3", QRect(0, 0, 1280, 1024), true},
                               {"\\\\.\\DISPLAY1", QRect(-1920, 0, 1920, 1080), false}});
    Start();
    // Made before the ports, because their names are composed during the reset and stored with
    // them.
    ChineseCatalogues chinese;
    ASSERT_TRUE(chinese.loaded);
    controller->ResetSimulativeScreen(false);
    ASSERT_EQ(controller->portList_.size(), 2);
    EXPECT_EQ(controller->portList_[0].name, QString::fromUtf8("主端口1"));
    EXPECT_EQ(controller->portList_[1].name, QString::fromUtf8("端口2"));
}

TEST(ScreenDeviceNameLess, ComparesFromTheDisplayNumberCharacterByCharacter)
{
    const auto named = [](const char *device) {
        HSimulativeScreen screen;
        screen.deviceName = device;
        return screen;
    };
    struct Case { const char *a; const char *b; bool less; };
    // Characters are compared, not numbers, so 10 comes before 2, and a shorter name before one
    // that continues it. Equal names are not less, as a strict ordering demands. In the last pair
    // a comparison of the whole names would give the opposite answer, since O follows D.
    const Case cases[] = {{"\\\\.\\DISPLAY10", "\\\\.\\DISPLAY2", true},
                          {"\\\\.\\DISPLAY2", "\\\\.\\DISPLAY10", false},
                          {"\\\\.\\DISPLAY1", "\\\\.\\DISPLAY10", true},
                          {"\\\\.\\DISPLAY1", "\\\\.\\DISPLAY1", false},
                          {"\\\\.\\OTHER01", "\\\\.\\DISPLAY2", true}};
    for (const Case &c : cases)
        EXPECT_EQ(HD3DDScreenManagement::ScreenDeviceNameLess(named(c.a), named(c.b)), c.less) << c.a << " " << c.b;
}

TEST_F(ControllerScreenTest, AProjectLoadsItsScreensSubScreensAndAsManyAreasAsTheSettingsAllow)
{
    Lumo::HD3DProject project;
    HSimulativeScreen first = Port("Main Port1", 0, 1920, 1080);
    HSimulativeSubScreen sub;
    sub.name = "Left";
    sub.hideName = true;
    // The stored owner matches no screen of this project, so a loader that trusted it would leave
    // the sub-screen without its parent.
    sub.ownerScreenId = 4242; // the id of an earlier session
    sub.vertex = Lumo::HXMFLOAT4X4(Quad(0, 0, 960, 1080));
    sub.pixelRect = QRect(0, 0, 960, 1080);
    HSimulativeScreen second = Port("Port2", 1920, 1280, 1024);
    second.hideName = true;
    second.subScreens.append(sub);
    project.screens = {first, second};
    for (int k = 0; k < 5; ++k) {
        HSimulativeArea area;
        area.name = QString("Screen%1").arg(k);
        area.vertex = Lumo::HXMFLOAT4X4(Quad(100.0f * k, 0, 100.0f * k + 80, 80));
        // Area 1 alone is invisible, and it lies within the limit of three, so it is loaded and
        // can be checked.
        area.visible = k != 1;
        project.mappingAreas.append(area);
    }
    const QString projectFile = folder + "/two-screens.lmpp", configFile = folder + "/config.json";
    ASSERT_TRUE(project.Save(projectFile));
    Lumo::HSysConfigInfo config;
    config.maxScreenCount = 3;
    ASSERT_TRUE(config.Save(configFile));

    Start();
    QSignalSpy added(controller.get(), &HD3DDScreenManagement::AddAreaStateSignal);
    controller->LoadProject(projectFile, configFile);

    const auto screens = controller->GetScreenUnits();
    const auto subScreens = controller->GetSubScreenUnits();
    const auto areas = controller->GetAreaUnits();
    ASSERT_EQ(screens.size(), 2u);
    ASSERT_EQ(subScreens.size(), 1u);
    ASSERT_EQ(areas.size(), 3u);
    // Two screens, one sub-screen and three areas; the two areas beyond the limit are not
    // announced.
    EXPECT_EQ(added.count(), 6);
    EXPECT_EQ(screens[0]->GetId(), 10001);
    EXPECT_EQ(subScreens[0]->GetParentScreenId(), screens[1]->GetId()) << "owned by the screen it is stored under";
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(areas[std::size_t(k)]->GetName(), QString("Screen%1").arg(k));
    EXPECT_TRUE(areas[1]->GetState()->renderSuppressed) << "invisible";
    EXPECT_FALSE(areas[0]->GetState()->renderSuppressed);
    EXPECT_TRUE(screens[1]->AreaTitleShown()) << "a port shows its name even when hidden";
    EXPECT_FALSE(subScreens[0]->AreaTitleShown());
    EXPECT_EQ(controller->currentState_.load(), nullptr);

    const int ownId = screens[0]->GetId();
    // A unit's own name does not count against it, so it can keep the name; for another unit the
    // same name is taken. Case makes a difference.
    EXPECT_FALSE(controller->NameInUse("Main Port1", ownId));
    EXPECT_TRUE(controller->NameInUse("Main Port1", screens[1]->GetId()));
    EXPECT_FALSE(controller->NameInUse("main port1", screens[1]->GetId()));
}

// The render thread waits for the flag without a time-out: unless the
// destruction wakes it, the reset below never returns.
TEST_F(ControllerScreenTest, AControllerWhoseRenderFlagIsDownIsDestroyedAtOnce)
{
    Start();
    controller->StartRenderThread();
    controller->SetRenderEnabled(false);
    // Returning from this call is the real check; the expectation after it then holds by itself.
    controller.reset();
    EXPECT_EQ(controller, nullptr);
}

// The GUI thread waits for the render lock to switch the render flag, to edit
// and to close the dialog: the loop rests without it, or a lock taken back at
// once keeps the GUI thread waiting for seconds.
TEST_F(ControllerScreenTest, TheRenderLockIsFreeWhileTheRenderLoopRests)
{
    Start();
    std::mutex gate;
    std::condition_variable changed;
    bool resting = false;
    bool goOn = false;
    // Held until the test has looked; by then the render flag is down, so the
    // loop waits for it instead of drawing on.
    controller->restBetweenFrames_ = [&](std::chrono::milliseconds) {
        std::unique_lock<std::mutex> hold(gate);
        resting = true;
        changed.notify_all();
        changed.wait(hold, [&] { return goOn; });
    };
    // The rest hook is set before the thread starts, so the thread never reads it while it is
    // being assigned. The hook refers to locals of this test, so the controller has to be
    // destroyed before they go out of scope.
    controller->StartRenderThread();
    bool rested = false;
    {
        std::unique_lock<std::mutex> hold(gate);
        // Bounded, so a loop that never rests gives a failed expectation and not a hang.
        rested = changed.wait_for(hold, std::chrono::milliseconds(TestPatience::EffectMs), [&] { return resting; });
    }
    // Only tries the lock: if the loop rested with it held, a blocking call would wait for a
    // thread that is itself waiting for this test.
    const bool free = controller->renderMutex_.try_lock();
    if (free) {
        // Given back at once, because switching the render flag takes the same lock.
        controller->renderMutex_.unlock();
        controller->SetRenderEnabled(false);
    }
    {
        std::lock_guard<std::mutex> hold(gate);
        // Set whatever the outcome, and before the expectations, so the render thread is released
        // even when the test fails.
        goOn = true;
    }
    changed.notify_all();
    EXPECT_TRUE(rested) << "the loop drew a frame and rested";
    EXPECT_TRUE(free) << "the render lock is free while the loop rests";
    // Repeated for the case where the lock was not free and the flag is still up.
    controller->SetRenderEnabled(false);
    controller.reset();
}

// The render thread draws and scans the selection while the GUI thread selects,
// drags and boxes units (ThreadSanitizer checks the hand-overs).
TEST_F(ControllerScreenTest, TheRenderThreadDrawsAndFindsTheSelectionWhileTheMouseEdits)
{
    Start();
    IHD3DAreaUnit *area = Area(5, 400, 400, 800, 800);
    DirectX::XMFLOAT4X4 corners = Quad(0, 0, 1920, 1080);
    Canvas().AddScreenUnit(1, &corners);
    controller->StartRenderThread();
    const auto drag = [&](QPointF from, QPointF to) {
        controller->MousePress(Mouse(QEvent::MouseButtonPress, from));
        for (int k = 1; k <= 10; ++k)
            controller->MouseMove(Mouse(QEvent::MouseMove, from + (to - from) * k / 10.0));
        controller->MouseRelease(Mouse(QEvent::MouseButtonRelease, to));
    };
    for (int round = 0; round < 5; ++round) {
        // At scale 0.25 the 20 by 10 pixels are 80 by 40 on the canvas; the next drag takes the
        // area back, so each round starts alike.
        drag(QPointF(150, 150), QPointF(170, 160)); // moves the area
        drag(QPointF(170, 160), QPointF(150, 150));
        // The start is canvas (2800, 2000), beyond both units, and the end is (360, 360), so the
        // box takes in the whole area.
        drag(QPointF(700, 500), QPointF(90, 90)); // a box from the empty canvas
    }
    // Selects the area explicitly, so the outcome does not depend on what the last box left
    // selected.
    Canvas().SelectUnit(5, true, true);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestPatience::EffectMs);
    // The render thread stores the state on its own schedule, so the value is polled until it
    // matches or the patience runs out.
    while (controller->currentState_.load() != area->GetState() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(controller->currentState_.load(), area->GetState()) << "the scan finds the current area";
    controller->SetRenderEnabled(false);
    controller.reset();
}
