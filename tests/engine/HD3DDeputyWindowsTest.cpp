/*
 * Checks the deputy output window itself: starting its device, placing its window, choosing the
 * render size, drawing, measuring the frame rate and waiting for the next frame. A deputy gets its
 * output through Init, its device through Start and its part of the canvas through
 * SetSimulativeScreen; after that UpdateFrame draws and Frame reads the pixels back. Tests of pure
 * calculation stop before Start, since the render size and the transform need no device. Failures
 * are injected through D3D11Test, placed just before the call that is meant to meet them.
 */
#include "DeputyFixtures.h"
#include "HDeputyWindow.h"
#include "TestEnvironment.h"

#include <QFile>
#include <QGuiApplication>
#include <QScreen>

using namespace DeputyFixtures;
using RenderWindowFixtures::EngineLog;

namespace {

constexpr qint64 kMs = 1000000;
const QColor kRed(255, 0, 0);

using Deputy = DeputyTest;

} // namespace

TEST_F(Deputy, StartsOnWarpAndASecondStartCompilesNothing)
{
    {
        // The inner scope destroys the first deputy before the second starts, so nothing but the
        // files on disk carries over.
        TestDeputy deputy;
        Start(deputy);
        // Driver type 5 is D3D_DRIVER_TYPE_WARP, the software rasterizer. The feature level is
        // logged as a decimal number, so 0xb000 appears as 45056.
        EXPECT_TRUE(EngineLog().contains("[info] D3D11CreateDeviceAndSwapChain SUCCEED [driverType:5;\t FeatureLevels:"
                                         + QString::number(D3D_FEATURE_LEVEL_11_0) + "]."));
    }
    EXPECT_TRUE(QFile::exists("Effects/default.fx_vs_5_0_VS.cso"));
    EXPECT_TRUE(QFile::exists("Effects/default.fx_ps_5_0_PS.cso"));
    // Without the source only the cache can give the shaders.
    ASSERT_TRUE(QFile::remove("Effects/default.fx"));
    TestDeputy second;
    Start(second);
    EXPECT_NE(second.d3d.pixelShader, nullptr);
}

TEST_F(Deputy, WhenNoDriverAnswersStartSaysWhy)
{
    // Start may try several drivers, so six device creations in a row are made to fail. Init still
    // succeeds with this in place, and the error comes back from Start.
    D3D11Test::FailNextCalls("D3D11CreateDevice", E_OUTOFMEMORY, 6);
    TestDeputy deputy;
    const DXGI_OUTPUT_DESC desc = OutputDesc(1);
    ASSERT_TRUE(deputy.Init(nullptr, &desc));
    EXPECT_EQ(deputy.Start(nullptr, false, false), E_OUTOFMEMORY);
    EXPECT_EQ(deputy.d3d.device, nullptr);
    EXPECT_TRUE(EngineLog().contains(QString("[error] D3D11CreateDeviceAndSwapChain fail[%1].").arg(E_OUTOFMEMORY)));
}

TEST_F(Deputy, TheOutputWindowCoversItsScreenOrElseTheDesktopRectangle)
{
    TestDeputy second;
    Start(second);
    // The two deputies take the two ways of placing the window: this one gets the rectangle from
    // its output description, the one below the geometry of Qt's primary screen.
    EXPECT_EQ(second.outputWindow->geometry(), kSecondOutput);
    TestDeputy primary(3);
    StartOn(primary, OutputDesc(0));
    EXPECT_EQ(primary.outputWindow->geometry(), QGuiApplication::primaryScreen()->geometry());
    primary.HideOutputWindow();
    EXPECT_FALSE(primary.outputWindow->isVisible());
}

TEST_F(Deputy, WithoutUnitsEveryFrameIsOpaqueBlack)
{
    TestDeputy deputy;
    Start(deputy);
    for (qint64 t : {1000 * kMs, 1050 * kMs}) {
        deputy.UpdateFrame(t, false);
        const QImage frame = Frame(deputy.windowHandle);
        ASSERT_EQ(frame.size(), kSecondOutput.size());
        for (QPoint p : {QPoint(0, 0), QPoint(160, 120), QPoint(319, 239)})
            EXPECT_EQ(frame.pixel(p), 0xFF000000u);
    }
}

TEST_F(Deputy, AMappedMirrorShowsUntilTheScreenIsOff)
{
    MappedOutput output;
    StartMapped(output);
    // The mirror fills the left half of the 320 pixel wide output, so x = 80 lies inside it and x
    // = 240 outside.
    ASSERT_NE(SolidMirror(output.deputy, 7, kRed, QRectF(300, 300, 160, 240)), nullptr);
    output.deputy.UpdateFrame(1000 * kMs, false);
    EXPECT_TRUE(IsColor(Frame(output.deputy.windowHandle), 80, 120, kRed));
    EXPECT_TRUE(IsColor(Frame(output.deputy.windowHandle), 240, 120, Qt::black));
    output.deputy.SetScreenOff(true);
    output.deputy.UpdateFrame(1050 * kMs, false);
    EXPECT_TRUE(IsColor(Frame(output.deputy.windowHandle), 80, 120, Qt::black));
    // Switching the screen off hides the mirror but keeps it listed, so it comes back without
    // being added or placed again.
    output.deputy.SetScreenOff(false);
    output.deputy.UpdateFrame(1100 * kMs, false);
    EXPECT_TRUE(IsColor(Frame(output.deputy.windowHandle), 80, 120, kRed));
}

TEST_F(Deputy, AMirrorWhoseDrawBufferFailsIsSkippedForThatFrameOnly)
{
    MappedOutput output;
    StartMapped(output);
    ASSERT_NE(SolidMirror(output.deputy, 7, kRed, QRectF(300, 300, 320, 240)), nullptr);
    // Set after the mirror is in place, so that the first buffer made while drawing is the one
    // that fails. The next frame tries again and succeeds, so a failed buffer must not be
    // remembered.
    D3D11Test::FailNextCalls("CreateBuffer", E_OUTOFMEMORY);
    output.deputy.UpdateFrame(1000 * kMs, false);
    EXPECT_TRUE(IsColor(Frame(output.deputy.windowHandle), 160, 120, Qt::black));
    EXPECT_TRUE(TestEnvironment::ModuleLog("Zonekit").contains("Deputy area 7 skipped this frame"));
    output.deputy.UpdateFrame(1050 * kMs, false);
    EXPECT_TRUE(IsColor(Frame(output.deputy.windowHandle), 160, 120, kRed));
}

TEST_F(Deputy, ScreenSettingsChooseTheRenderSizeAndFold)
{
    struct Case {
        const char *name;
        bool dotByDot, fold;
        int foldUnitHeight, foldUnitWidth;
        QSize renderSize;
        int foldOn;
    };
    // The screen's quad is 800 x 600; the output 1920 x 1080.
    const Case cases[] = {
        {"stretched", false, false, 0, 0, QSize(1920, 1080), 0},
        {"dot by dot", true, false, 250, 480, QSize(800, 600), 0},
        {"dot by dot, folded", true, true, 250, 480, QSize(480, 1000), 1},
        {"fold unit height 0", true, true, 0, 480, QSize(800, 600), 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestDeputy deputy;
        const DXGI_OUTPUT_DESC desc = OutputDesc(0);
        deputy.Init(nullptr, &desc);
        deputy.SetSimulativeScreen(Corners(300, 300, 1100, 900), c.dotByDot, c.fold, c.foldUnitHeight,
                                   c.foldUnitWidth);
        EXPECT_EQ(QSize(deputy.renderWidth, deputy.renderHeight), c.renderSize);
        EXPECT_EQ(deputy.screenConstants.foldOn, c.foldOn);
    }
}

TEST_F(Deputy, TheScreenTransformFillsTheViewportWithTheQuad)
{
    TestDeputy deputy;
    const DXGI_OUTPUT_DESC desc = OutputDesc(0);
    deputy.Init(nullptr, &desc);
    deputy.SetSimulativeScreen(Corners(300, 300, 1100, 900), false, false, 0, 0);
    const DirectX::XMMATRIX transform = DirectX::XMLoadFloat4x4(&deputy.screenConstants.transform);
    // Takes a point relative to the quad's top left corner. The result is not divided by w, which
    // is enough for a transform that only scales and moves.
    const auto clip = [&](float x, float y) {
        const DirectX::XMVECTOR v = DirectX::XMVector3Transform(DirectX::XMVectorSet(x, y, 0, 1), transform);
        return QPointF(DirectX::XMVectorGetX(v), DirectX::XMVectorGetY(v));
    };
    // Clip space has y pointing up, so the quad's top left corner goes to (-1, 1). The mapping
    // amounts to x / 400 - 1 and 1 - y / 300.
    EXPECT_NEAR(clip(0, 0).x(), -1.0, 1e-5);
    EXPECT_NEAR(clip(0, 0).y(), 1.0, 1e-5);
    EXPECT_NEAR(clip(800, 600).x(), 1.0, 1e-5);
    EXPECT_NEAR(clip(800, 600).y(), -1.0, 1e-5);
}

// 20 frames a second: the first figure comes with the 22nd frame, 1.05 s after
// the first, then one every 21 frames.
TEST_F(Deputy, TheFrameRateIsMeasuredOverAboutASecond)
{
    TestDeputy deputy;
    Start(deputy);
    std::vector<int> changedAt;
    std::vector<int> rates;
    for (int frame = 1; frame <= 64; ++frame) {
        deputy.UpdateFrame(1000 * kMs + (frame - 1) * 50 * kMs, false);
        if (deputy.IsRenderFPSChanged()) {
            changedAt.push_back(frame);
            rates.push_back(deputy.GetRenderFPS());
            // The flag stays up until the reader clears it; without this line the following frames
            // would be recorded as changes too.
            deputy.SetRenderFPSChanged(false);
        }
    }
    // Frame 21 comes exactly 1 s after the first and gives no figure yet, so more than a second
    // must pass. A third measurement would fall on frame 64, but its rate is 20 again and no
    // change is reported.
    EXPECT_EQ(changedAt, (std::vector<int>{22, 43}));
    // 22 frames in 1.05 s are 20.95, given as 21; the next 21 frames in 1.05 s are exactly 20.
    EXPECT_EQ(rates, (std::vector<int>{21, 20}));
}

TEST_F(Deputy, TheH264OutputDrawsEveryMirrorWithoutSimulatedAreas)
{
    TestH264 h264;
    Start(h264);
    TestDeputy deputy(3);
    Start(deputy);
    // Both outputs get the same screen, mirror and frame through the base class, so the differing
    // pixels below come from the outputs' own types. The plain deputy stays black because its
    // mirror has no simulated area to show in.
    for (Lumo::HD3DDeputyWindows *output : {static_cast<Lumo::HD3DDeputyWindows *>(&h264),
                                            static_cast<Lumo::HD3DDeputyWindows *>(&deputy)}) {
        output->SetSimulativeScreen(Corners(300, 300, 620, 540), false, false, 0, 0);
        ASSERT_NE(SolidMirror(*output, 7, kRed, QRectF(300, 300, 160, 240)), nullptr);
        output->UpdateFrame(1000 * kMs, false);
    }
    EXPECT_TRUE(IsColor(Frame(h264.windowHandle), 80, 120, kRed));
    EXPECT_TRUE(IsColor(Frame(h264.windowHandle), 240, 120, Qt::black));
    EXPECT_TRUE(IsColor(Frame(deputy.windowHandle), 80, 120, Qt::black));
}

// The limit outlasts the test's time-out: a due frame and an exit request must
// end a paced wait at once.
TEST_F(Deputy, WaitFrameTakesTheDueFrameAndSaysWhenToExit)
{
    TestDeputy deputy;
    EXPECT_EQ(deputy.frameWaitLimit, std::chrono::milliseconds(500));
    deputy.frameWaitLimit = std::chrono::hours(24);
    std::condition_variable_any frameCondition;
    // Nothing is due yet and the limit is a day, so this call returns only because the second
    // argument is true, which skips the wait.
    EXPECT_FALSE(deputy.WaitFrame(&frameCondition, true));
    // The due frame is set before the wait begins, so WaitFrame has to look at the stored state
    // and not just wait for a notification. The same holds for the exit request, the one case here
    // that returns true.
    deputy.SetFrameDue();
    EXPECT_FALSE(deputy.WaitFrame(&frameCondition, false));
    deputy.SetExitRequested(true);
    EXPECT_TRUE(deputy.WaitFrame(&frameCondition, false));
}
