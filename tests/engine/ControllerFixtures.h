#pragma once

#include "DeputyFixtures.h"
#include "HD3DMainScrollArea.h"
#include "HD3DMainWindows.h"
#include "HD3DManagement.h"
#include "HD3dWidget.h"
#include "MainCanvasFixtures.h"
#include "TestPatience.h"

#include <D3D11TestHooks.h>
#include <QCoreApplication>
#include <QPoint>
#include <QSize>
#include <QString>

#include <atomic>
#include <chrono>
#include <cwchar>
#include <memory>
#include <thread>
#include <utility>

// The engine controller on a real canvas in a scroll area, as the playout window
// makes it; shared by the controller's test files.
namespace ControllerFixtures {

extern const QString kPrimaryDevice;

// A canvas that finds its effect in the test's application folder.
class FolderCanvas : public Lumo::HD3DMainWindows
{
public:
    FolderCanvas(QObject *parent, float scale, const QString &folder) : Lumo::HD3DMainWindows(parent, scale, folder) {}
    using Lumo::HD3DMainWindows::frameWaitLimit;
    using Lumo::HD3DMainWindows::leavingUnits;
};

// A controller whose canvas lives in the test's folder and whose parts a test may reach.
class TestController : public Lumo::HD3DManagement
{
public:
    explicit TestController(const QString &applicationFolder, QObject *parent = nullptr)
        : Lumo::HD3DManagement(parent), applicationFolder(applicationFolder)
    {
    }
    ~TestController() override { JoinRenderThreads(); }

    static DeputyOutput Share(Lumo::HD3DDeputyWindows *output) { return ShareOutput(output); }
    using Lumo::HD3DManagement::autoSwitchSuppressed;
    using Lumo::HD3DManagement::deputies;
    using Lumo::HD3DManagement::deputiesIdle;
    using Lumo::HD3DManagement::engineThreads;
    using Lumo::HD3DManagement::fps;
    using Lumo::HD3DManagement::freeRun;
    using Lumo::HD3DManagement::mainCanvas;
    using Lumo::HD3DManagement::maxZoomIndex;
    using Lumo::HD3DManagement::modified;
    using Lumo::HD3DManagement::MonitorPass;
    using Lumo::HD3DManagement::MonitorState;
    using Lumo::HD3DManagement::NewTickState;
    using Lumo::HD3DManagement::program;
    using Lumo::HD3DManagement::programPath;
    using Lumo::HD3DManagement::settings;
    using Lumo::HD3DManagement::TickPass;
    using Lumo::HD3DManagement::TickState;
    using Lumo::HD3DManagement::visible;
    using Lumo::HD3DManagement::zoomIndex;
    using Lumo::HD3DManagement::zoomStrip;

    using Lumo::HD3DManagement::deputyThreads;
    using Lumo::HD3DManagement::project;
    // What display discovery reports.
    Lumo::DisplayInfos displays;

    // Makes every pause of the engine threads and the paced waits of the canvas
    // and of the outputs, those set and those made later, outlast a test's
    // time-out, so that only a stop's wake ends them in time. Before the threads start.
    void MakePausesEndless()
    {
        pauseUs = std::chrono::duration_cast<std::chrono::microseconds>(kEndless).count();
        static_cast<FolderCanvas *>(mainCanvas)->frameWaitLimit = kEndless;
        for (const DeputyOutput &output : deputies)
            DeputyFixtures::SetFrameWaitLimit(*output, kEndless);
    }

protected:
    void Wait(qint64 microseconds) override { Lumo::HD3DManagement::Wait(pauseUs ? pauseUs : microseconds); }
    Lumo::HD3DMainWindows *NewMainCanvas() override { return new FolderCanvas(this, GetZoomValue(), applicationFolder); }
    // Outputs find their effect in the working folder.
    Lumo::HD3DDeputyWindows *NewDeputyOutput(int id, bool h264) override
    {
        Lumo::HD3DDeputyWindows *output = nullptr;
        if (h264)
            output = new DeputyFixtures::TestH264(id);
        else
            output = new DeputyFixtures::TestDeputy(id);
        if (pauseUs)
            DeputyFixtures::SetFrameWaitLimit(*output, kEndless);
        return output;
    }
    Lumo::DisplayInfos DiscoverDisplays() override { return displays; }

private:
    static constexpr std::chrono::hours kEndless{24};

    QString applicationFolder;
    qint64 pauseUs = 0;
};

// Handles events until the condition holds, for at most the common patience.
template<typename Condition>
bool WaitUntil(Condition condition)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(TestPatience::EffectMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        std::this_thread::yield();
    }
    return true;
}

// As the playout window takes back a removal whose fade-out ended: queued, on its own turn.
void RemoveAsThePlayoutWindowDoes(TestController &controller);
// Removed units are freed without the usual grace.
void FreeRemovedUnitsAtOnce(TestController &controller);
// Whether the canvas lists the area.
bool OnCanvas(Lumo::HD3DManagement &controller, int id);
// As the playout window passes on a resource the main program adds at a point.
void Drop(Lumo::HD3DManagement &controller, const QString &resource, QPoint at);
// Set on the thread that frees the unit.
std::shared_ptr<std::atomic<bool>> FreedFlag(QObject *unit);

// The playout window's part: a scroll area holding the canvas widget, an output on
// the primary screen, presents kept in memory, the effect in an application folder.
class ControllerTest : public MainCanvasFixtures::MainCanvasTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    void DeclarePrimaryOutput(QSize size);
    std::unique_ptr<TestController> NewController(int maxDesktopCount = 20);

    QString folder;
    HD3DMainScrollArea scrollArea{nullptr};
    HD3dWidget *canvasWidget = nullptr;
    HWND window = nullptr;
    int result = -1;
};

// A controller at full zoom with the fixture plug-in and a red 40 x 30 resource
// to add areas of.
class FixtureAreaTest : public ControllerTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    // An area of the red resource with its first corner at (x, y); 0 when none was made.
    int Add(float x, float y);
    Lumo::IHD3DAreaUnitBase *Area(int id) { return controller->mainCanvas->GetUnitItem(id); }

    std::unique_ptr<TestController> controller;
    QString red;
};

// Deputy outputs made by hand on the second declared output, their effect found in
// the working folder.
class ControllerDeputyTest : public ControllerTest
{
protected:
    using DeputyOutput = std::shared_ptr<Lumo::HD3DDeputyWindows>;

    void SetUp() override;
    void TearDown() override;
    template<typename Output>
    std::pair<DeputyOutput, HWND> StartedOutput(int id);

    QString previous;
};

template<typename Output>
std::pair<ControllerDeputyTest::DeputyOutput, HWND> ControllerDeputyTest::StartedOutput(int id)
{
    auto *output = new DeputyFixtures::Testable<Output>(id);
    DXGI_OUTPUT_DESC desc = {};
    std::wcscpy(desc.DeviceName, L"\\\\.\\DISPLAY9");
    desc.DesktopCoordinates = RECT{-640, 0, 0, 360};
    EXPECT_TRUE(output->Init(nullptr, &desc));
    EXPECT_EQ(output->Start(nullptr, false, false), S_OK);
    D3D11Test::KeepPresentedFrames(output->windowHandle);
    return {TestController::Share(output), output->windowHandle};
}

} // namespace ControllerFixtures
