/*
 * Plays the desktop capture input through the player and checks what the frame recorder receives.
 * The first test fills the screen with one colour and reads a delivered frame back through its
 * shared texture handle; the second looks only at the times of the frames. In both, the recorder
 * is attached before the player starts, and both are skipped where Qt does not run on xcb.
 */
#include "FrameRecorder.h"
#include "ScreenShows.h"
#include "TestPatience.h"

#include "Reelrunner.h"

#include <D3D11TestHooks.h>
#include <d3d11.h>
#include <wrl/client.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

constexpr const char *DesktopText = "-f gdigrab -framerate 30 -draw_mouse 0 -i desktop -video_size_auto";

// Allows each channel to be off by up to 3, so 43,167,90 still counts as 40,170,90 but 44,170,90
// does not.
bool Near(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
           && std::abs(a.blue() - b.blue()) <= 3;
}

} // namespace

TEST(DesktopInputTest, DeliversFramesOfTheScreenThatShowTheWindow)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    const QColor colour(40, 170, 90);
    QWidget window;
    QPalette palette;
    palette.setColor(QPalette::Window, colour);
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // The window covers the primary screen, so the frame's centre must have its colour.
    window.setGeometry(QGuiApplication::primaryScreen()->geometry());
    window.showFullScreen();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window, TestPatience::EffectMs));
    ASSERT_TRUE(WaitUntilTheScreenShows(window));

    Reelcore::Reelrunner player(DesktopText, false, 0, 0, false, false);
    FrameRecorder recorder;
    recorder.Attach(player);
    player.StartRun();
    ASSERT_TRUE(recorder.WaitForCount(3));

    Microsoft::WRL::ComPtr<ID3D11Device> device;
    // A device of the test's own, on the WARP software rasteriser so that no graphics card is
    // needed; it reaches the player's picture through the shared handle.
    ASSERT_EQ(D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                device.GetAddressOf(), nullptr, nullptr),
              S_OK);
    Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
    ASSERT_EQ(device->OpenSharedResource(recorder.Frames().back().handle, __uuidof(ID3D11Texture2D),
                                         reinterpret_cast<void **>(texture.GetAddressOf())),
              S_OK);
    const QImage frame = D3D11Test::ReadTexture(texture.Get());
    EXPECT_EQ(frame.size(), QGuiApplication::primaryScreen()->size());
    EXPECT_TRUE(Near(frame.pixelColor(frame.rect().center()), colour)) << frame.pixelColor(frame.rect().center()).name().toStdString();
}

TEST(DesktopInputTest, TakesThirtyPicturesASecondEachShownAsItComes)
{
    if (QGuiApplication::platformName() != "xcb")
        GTEST_SKIP() << "needs an X server";
    Reelcore::Reelrunner player(DesktopText, false, 0, 0, false, false);
    FrameRecorder recorder;
    recorder.Attach(player);
    player.StartRun();
    // The first frames catch up with the capture's start; a second of them follows.
    constexpr int Skipped = 10, Counted = 30;
    ASSERT_TRUE(recorder.WaitForCount(Skipped + Counted));
    const auto frames = recorder.Frames();
    // Each frame's time is when the desktop was taken: a picture a frame
    // period after the one before, not one taken when a queue of them let it.
    std::vector<double> steps;
    // Starts one past the skipped frames, as each step needs the frame before it: frames 10 to 39
    // give 29 steps.
    for (int i = Skipped + 1; i < Skipped + Counted; ++i)
        steps.push_back(frames[size_t(i)].progress - frames[size_t(i) - 1].progress);
    // The median, index 14 of 29, so a few late pictures do not fail the test. The limit is 50 ms:
    // a usual step of 33 ms passes, while one of 67 ms, every second picture lost, fails.
    std::nth_element(steps.begin(), steps.begin() + steps.size() / 2, steps.end());
    EXPECT_LT(steps[steps.size() / 2], 1000.0 / 30 * 1.5) << "the usual step between two pictures, in ms";
}
