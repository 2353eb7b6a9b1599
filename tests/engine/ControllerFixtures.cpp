/*
 * Gives tests of a whole canvas controller their window, outputs and helpers. ControllerTest
 * builds a scroll area with the canvas widget and declares the outputs, after which NewController
 * can be called. FixtureAreaTest adds a ready controller and a red resource, while
 * ControllerDeputyTest runs in the program's folder. Each SetUp calls its base first and each
 * TearDown calls it last.
 */
#include "ControllerFixtures.h"

#include "HDeletionGrace.h"

#include <D3D11TestHooks.h>
#include <HMonotonicClock.h>

#include <QDir>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <algorithm>

namespace ControllerFixtures {

const QString kPrimaryDevice = "\\\\.\\DISPLAY1";

// The connection is queued, so RemoveItem runs from the event loop after the emitting code has
// returned. A test must therefore process events before the unit is gone.
void RemoveAsThePlayoutWindowDoes(TestController &controller)
{
    QObject::connect(
        &controller, &Lumo::HD3DManagement::ImmediatelyDeleteSignal, &controller,
        [&controller](int id) { controller.RemoveItem(id, 0, false); }, Qt::QueuedConnection);
}

// The wait is cut before it is handed over, so removed units have nothing to wait for. The cast
// requires the controller's main canvas to be a FolderCanvas.
void FreeRemovedUnitsAtOnce(TestController &controller)
{
    auto noGrace = std::make_shared<Lumo::HDeletionGrace>();
    noGrace->Cut();
    static_cast<FolderCanvas *>(controller.mainCanvas)->leavingUnits.SetGraceWait(noGrace);
}

bool OnCanvas(Lumo::HD3DManagement &controller, int id)
{
    const auto units = controller.GetMainCanvas()->GetUnitItems();
    return std::any_of(units.begin(), units.end(), [id](Lumo::IHD3DAreaUnitBase *unit) { return unit->GetId() == id; });
}

// The event keeps only a pointer to the mime data on this stack, so the drop must be fully handled
// before the function returns.
void Drop(Lumo::HD3DManagement &controller, const QString &resource, QPoint at)
{
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(resource)});
    auto event = std::make_shared<QDropEvent>(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    controller.DropFileEx(event, false);
}

// The flag is shared with the connection, so it can be read after the unit has gone. It is atomic
// because the lambda runs in whichever thread destroys the unit.
std::shared_ptr<std::atomic<bool>> FreedFlag(QObject *unit)
{
    auto freed = std::make_shared<std::atomic<bool>>(false);
    QObject::connect(unit, &QObject::destroyed, [freed] { *freed = true; });
    return freed;
}

void ControllerTest::SetUp()
{
    MainCanvasTest::SetUp();
    folder = root;
    scrollArea.resize(1600, 900);
    canvasWidget = new HD3dWidget(nullptr);
    // The scroll area takes ownership of the widget, so TearDown does not delete it.
    scrollArea.setWidget(canvasWidget);
    window = reinterpret_cast<HWND>(scrollArea.viewport()->winId());
    D3D11Test::KeepPresentedFrames(window);
    DeclarePrimaryOutput(QSize(640, 360));
}

void ControllerTest::TearDown()
{
    Lumo::HMonotonicClock::SetSource(nullptr);
    MainCanvasTest::TearDown();
}

void ControllerTest::DeclarePrimaryOutput(QSize size)
{
    // The second output lies left of the primary one, at negative x, so tests also meet
    // coordinates below zero.
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY9", QRect(QPoint(-size.width(), 0), size), false},
                               {kPrimaryDevice, QRect(QPoint(0, 0), size), true}});
}

std::unique_ptr<TestController> ControllerTest::NewController(int maxDesktopCount)
{
    auto controller = std::make_unique<TestController>(appFolder);
    // The outcome is kept in the fixture and the controller is returned even after a failure, so a
    // test can check both.
    result = controller->InitMainCanvas(&scrollArea, canvasWidget, maxDesktopCount);
    return controller;
}

void FixtureAreaTest::SetUp()
{
    ControllerTest::SetUp();
    InstallFixturePlugin();
    controller = NewController();
    ASSERT_NE(controller->mainCanvas, nullptr);
    controller->SetZoomValue(1.0f);
    red = WriteFixtureResource("red", QSize(40, 30), Qt::red);
}

void FixtureAreaTest::TearDown()
{
    // The controller goes first, while the canvas widget and the base fixture it was built on
    // still exist.
    controller.reset();
    ControllerTest::TearDown();
}

int FixtureAreaTest::Add(float x, float y)
{
    return controller->AddItem(red, POINTF{x, y}, true);
}

void ControllerDeputyTest::SetUp()
{
    ControllerTest::SetUp();
    previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(appFolder));
}

void ControllerDeputyTest::TearDown()
{
    QDir::setCurrent(previous);
    ControllerTest::TearDown();
}

} // namespace ControllerFixtures
