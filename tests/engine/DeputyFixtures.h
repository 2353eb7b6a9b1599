#pragma once

#include "HD3DDeputyWindows.h"
#include "HD3DH264Windows.h"
#include "HD3DProject.h"
#include "RenderWindowFixtures.h"

#include <D3D11TestHooks.h>

#include <QColor>
#include <QDir>
#include <QImage>

#include <chrono>

namespace DeputyFixtures {

// A deputy output whose protected parts a test may reach; its application
// folder is the working folder the test runs in.
template<typename Base>
class Testable : public Base
{
public:
    explicit Testable(int id = 2)
        : Base(nullptr, id, QDir::currentPath())
    {
    }
    using Base::clockwise;
    using Base::outputWindow;
    using Base::d3d;
    using Base::frameWaitLimit;
    using Base::pendingDeletion;
    using Base::renderHeight;
    using Base::renderWidth;
    using Base::screenConstants;
    using Base::sourceAreas;
    using Base::subScreens;
    using Base::textureLock;
    using Base::windowHandle;
};
using TestDeputy = Testable<Lumo::HD3DDeputyWindows>;
using TestH264 = Testable<Lumo::HD3DH264Windows>;

// Sets the longest paced wait of any output: a pointer to the protected member,
// named through a subclass, reaches it.
inline void SetFrameWaitLimit(Lumo::HD3DDeputyWindows &output, std::chrono::milliseconds limit)
{
    std::chrono::milliseconds Lumo::HD3DDeputyWindows::*member = &TestDeputy::frameWaitLimit;
    output.*member = limit;
}

// The desktop rectangle of the second declared output; the first is the primary display.
extern const QRect kSecondOutput;

// A simulated area (or screen corners) at (x, y) of the given size, unrotated.
Lumo::HSimulativeArea Region(int x, int y, int width, int height);
DirectX::XMFLOAT4X4 Corners(float left, float top, float right, float bottom);

// The second output showing its whole 320 x 240 screen, whose project maps the screen 1:1.
struct MappedOutput {
    MappedOutput();
    Lumo::HD3DProject project;
    TestDeputy deputy;
};

// The pixel is near the colour.
bool IsColor(const QImage &frame, int x, int y, const QColor &want, int tolerance = 3);

// Area units of the fixture image plug-in on a canvas device, each showing one
// colour, whose pixel hand-overs go to a deputy as the engine routes them (a
// related unit hands over none).
class CanvasUnits
{
public:
    CanvasUnits();
    ~CanvasUnits();
    // A unit over the canvas rectangle (margin included); null when it cannot be made.
    Lumo::IHD3DAreaUnit *Add(int id, const QColor &color, const QRectF &canvasRect, int relateId = 0);
    void RouteTo(Lumo::HD3DDeputyWindows *deputy);

    RenderWindowFixtures::TestRenderWindow window;
    std::vector<Lumo::IHD3DAreaUnit *> units;
};

// Runs each test in a working folder with the shader source, two declared
// outputs and presents to deputy windows kept in memory.
class DeputyTest : public RenderWindowFixtures::RenderWindowTest
{
protected:
    void SetUp() override;
    // The description of declared output `index`, as the adapter lists it.
    static DXGI_OUTPUT_DESC OutputDesc(int index);
    // Init and Start on the second output, its presents kept.
    template<typename Deputy>
    static void Start(Deputy &deputy)
    {
        StartOn(deputy, OutputDesc(1));
        D3D11Test::KeepPresentedFrames(deputy.windowHandle);
    }
    static void StartOn(Lumo::HD3DDeputyWindows &deputy, const DXGI_OUTPUT_DESC &desc);
    // Start, with the screen placed at the canvas origin.
    static void StartMapped(MappedOutput &output);
    // A listed mirror showing one colour over the canvas rectangle (canvas
    // coordinates, margin included), its pixels handed over as raw planes.
    static Lumo::HD3DDeputyWindows::Mirror SolidMirror(Lumo::HD3DDeputyWindows &deputy, int id, const QColor &color,
                                                       const QRectF &canvasRect);
    // The last frame presented to the window.
    static QImage Frame(HWND window);
};

} // namespace DeputyFixtures
