#include "ControllerFixtures.h"

#include <D3D11TestHooks.h>
#include <HMonotonicClock.h>

#include <QDir>

namespace ControllerFixtures {

const QString kPrimaryDevice = "\\\\.\\DISPLAY1";

void ControllerTest::SetUp()
{
    MainCanvasTest::SetUp();
    folder = root;
    scrollArea.resize(1600, 900);
    canvasWidget = new HD3dWidget(nullptr);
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
    D3D11Test::DeclareOutputs({{"\\\\.\\DISPLAY9", QRect(QPoint(-size.width(), 0), size), false},
                               {kPrimaryDevice, QRect(QPoint(0, 0), size), true}});
}

std::unique_ptr<TestController> ControllerTest::NewController(int maxDesktopCount)
{
    auto controller = std::make_unique<TestController>(appFolder);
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
