#pragma once

#include "HD3DScreenWindows.h"

#include <DirectXMath.h>
#include <QString>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ScreenCanvasFixtures {

// A preview canvas on the test window whose parts a test may reach.
class TestScreenCanvas : public Lumo::HD3DScreenWindows
{
public:
    TestScreenCanvas(const QString &applicationFolder, float scale = 1.0f, int width = 64, int height = 48);

    HRESULT Init() { return HD3DScreenWindows::Init(TestWindowHandle()); }
    static HWND TestWindowHandle();

    using HD3DScreenWindows::background;
    using HD3DScreenWindows::backgroundConstants;
    using HD3DScreenWindows::boxPoint;
    using HD3DScreenWindows::currentUnit;
    using HD3DScreenWindows::dragHandle;
    using HD3DScreenWindows::frameConstants;
    using HD3DScreenWindows::frameConstantsDirty;
    using HD3DScreenWindows::guideLines;
    using HD3DScreenWindows::movedSincePress;
    using HD3DScreenWindows::pressedOnEmpty;
    using HD3DScreenWindows::pressPoint;
    using HD3DScreenWindows::removedUnits;
    using HD3DScreenWindows::rotating;
    using HD3DScreenWindows::selectionBox;
    using HD3DScreenWindows::selectionBoxShown;
    using HD3DScreenWindows::snapDrag;
};

// What the canvas asked of a logged unit, kept apart so that it outlives the unit.
struct UnitLog {
    std::vector<int> renders;
    int stateUpdates = 0;
    bool destroyed = false;
};

// A canvas unit kind that logs its draws and state updates instead of drawing.
template<typename Unit>
class LoggedUnit : public Unit
{
public:
    LoggedUnit(int id, std::shared_ptr<UnitLog> log)
        : Unit(id, "")
        , log(std::move(log))
    {
    }
    ~LoggedUnit() override { log->destroyed = true; }

    void Render(ID3D11Buffer **, bool) override { log->renders.push_back(this->GetId()); }
    void UpdateAreaState(Lumo::IHAreaStateModel *, Lumo::IHAreaStateModel *) override { ++log->stateUpdates; }
    float Scale() const { return this->scale; }

    std::shared_ptr<UnitLog> log;
};

using LoggedScreen = LoggedUnit<Lumo::HSimulativeScreenUnit>;
using LoggedSubScreen = LoggedUnit<Lumo::HSimulativeSubScreenUnit>;
using LoggedArea = LoggedUnit<Lumo::HSimulativeAreaUnit>;

DirectX::XMFLOAT4X4 Quad(float left, float top, float right, float bottom);

// Each test runs in a fresh application folder holding the effect, with the
// software device's hooks lifted afterwards.
class ScreenCanvasTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // A background picture of the given colour in the application folder.
    void WriteBackground(Qt::GlobalColor colour);

    QString folder;

private:
    QString previous;
};

} // namespace ScreenCanvasFixtures
