#pragma once

#include "HD3DMainWindows.h"

#include <DirectXMath.h>
#include <QString>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace MainCanvasFixtures {

// A canvas whose application folder a test chooses and whose parts it may reach.
class TestCanvas : public Lumo::HD3DMainWindows
{
public:
    explicit TestCanvas(const QString &applicationFolder, float scale = 1.0f)
        : HD3DMainWindows(nullptr, scale, applicationFolder)
    {
    }

    using HD3DMainWindows::axisUnits;
    using HD3DMainWindows::borderIndex;
    using HD3DMainWindows::rotating;
    using HD3DMainWindows::snapDrag;
    using HD3DMainWindows::canvasBounds;
    using HD3DMainWindows::currentPoint;
    using HD3DMainWindows::areaCursor;
    using HD3DMainWindows::d3d;
    using HD3DMainWindows::deviceLock;
    using HD3DMainWindows::frameDue;
    using HD3DMainWindows::frameWaitLimit;
    using HD3DMainWindows::leavingUnits;
    using HD3DMainWindows::movedSincePress;
    using HD3DMainWindows::pendingDeletion;
    using HD3DMainWindows::pressPoint;
    using HD3DMainWindows::RenderFrame;
    using HD3DMainWindows::rubberBand;
    using HD3DMainWindows::rubberBandArmed;
    using HD3DMainWindows::rubberBandShown;
    using HD3DMainWindows::simulativeAreaUnits;
    using HD3DMainWindows::snapGuides;
};

DXGI_OUTPUT_DESC Output(int left, int top, int width, int height);

// Four corners top-left, top-right, bottom-right, bottom-left of an upright rectangle.
DirectX::XMFLOAT4X4 Quad(float left, float top, float right, float bottom);

// The corners of a unit as (x, y) rows.
std::vector<std::pair<float, float>> Corners(const Lumo::IHD3DAreaUnitBase &unit);
std::vector<std::pair<float, float>> Rectangle(float left, float top, float right, float bottom);

// Ids of the canvas's area units in drawing order.
std::vector<int> UnitIds(Lumo::HD3DWindows &canvas);

// Each test gets an application folder holding the effect and runs in an empty
// working folder, as a program started from elsewhere does.
class MainCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    HRESULT Init(Lumo::HD3DMainWindows &canvas, int width = 640, int height = 360);
    // Copies the fixture image plug-in into the application's plug-in folder.
    void InstallFixturePlugin();
    // Copies a built plug-in there: the canvas loads plug-ins from that folder only.
    void InstallPlugin(const QString &built);
    // A resource of the fixture plug-in with its picture of the given size and colour.
    QString WriteFixtureResource(const QString &name, QSize size, Qt::GlobalColor colour,
                                 const QString &pluginPath = "libEngineFixtureImage.so");

    QString root;
    QString appFolder;

private:
    QString previous;
};

} // namespace MainCanvasFixtures
