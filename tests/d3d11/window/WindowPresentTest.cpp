#include "D3D11TestHooks.h"
#include "RefusedThreadStarts.h"
#include "TestEnvironment.h"
#include "d3d11.h"
#include "TestPatience.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <wrl/client.h>

#include <gtest/gtest.h>

namespace {

// A native window that Qt never paints, as the render windows are.
class SurfaceWidget : public QWidget
{
public:
    SurfaceWidget()
    {
        setAttribute(Qt::WA_NativeWindow);
        setAttribute(Qt::WA_PaintOnScreen);
        setAttribute(Qt::WA_NoSystemBackground);
        resize(64, 48);
    }
    QPaintEngine *paintEngine() const override { return nullptr; }
};

// A swap chain presenting into a shown native window of 64 x 48 pixels.
struct PresentingWindow
{
    PresentingWindow()
    {
        widget.show();
        exposed = QTest::qWaitForWindowExposed(&widget, TestPatience::EffectMs);
        DXGI_SWAP_CHAIN_DESC desc = D3D11Test::WindowChainDesc(reinterpret_cast<HWND>(widget.winId()), 64, 48);
        created = D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0,
                                                D3D11_SDK_VERSION, &desc, chain.GetAddressOf(), device.GetAddressOf(),
                                                nullptr, context.GetAddressOf());
    }
    // Clears the back buffer to the colour.
    bool Fill(const FLOAT (&colour)[4])
    {
        Microsoft::WRL::ComPtr<ID3D11Texture2D> backBuffer;
        Microsoft::WRL::ComPtr<ID3D11RenderTargetView> target;
        if (FAILED(chain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void **>(backBuffer.GetAddressOf())))
            || FAILED(device->CreateRenderTargetView(backBuffer.Get(), nullptr, target.GetAddressOf())))
            return false;
        context->ClearRenderTargetView(target.Get(), colour);
        return true;
    }
    QImage Shown() const { return widget.screen()->grabWindow(widget.winId()).toImage(); }

    SurfaceWidget widget;
    bool exposed = false;
    HRESULT created = E_FAIL;
    Microsoft::WRL::ComPtr<IDXGISwapChain> chain;
    Microsoft::WRL::ComPtr<ID3D11Device> device;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> context;
};

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

} // namespace

TEST(WindowPresent, FramePaintsIntoTheNativeWindow)
{
    if (!OnX11())
        GTEST_SKIP() << "needs an X server: run tests/d3d11/window/look-at-present.sh";
    PresentingWindow window;
    ASSERT_TRUE(window.exposed);
    ASSERT_EQ(window.created, S_OK);
    const FLOAT orange[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    ASSERT_TRUE(window.Fill(orange));
    EXPECT_EQ(window.chain->Present(0, 0), S_OK);

    // Frames reach the window from a sender thread, and an expose may wipe one,
    // so present again until the window shows the frame or time runs out.
    QImage shown;
    const bool painted = QTest::qWaitFor(
        [&] {
            shown = window.Shown();
            if (shown.pixel(32, 24) == qRgb(255, 128, 0))
                return true;
            window.chain->Present(0, 0);
            return false;
        },
        TestPatience::EffectMs);
    const QString saved = qEnvironmentVariable("LUMO_PRESENT_PNG");
    if (!saved.isEmpty())
        shown.save(saved);
    EXPECT_TRUE(painted);
    EXPECT_EQ(shown.pixel(32, 24), qRgb(255, 128, 0));
}

// Look programs wait for this instead of for a while: once the server has taken
// the last frame presented, the screen shows it.
TEST(WindowPresent, TheWindowSaysWhenItShowsTheLastFrame)
{
    if (!OnX11())
        GTEST_SKIP() << "needs an X server";
    PresentingWindow window;
    ASSERT_TRUE(window.exposed);
    ASSERT_EQ(window.created, S_OK);
    const HWND handle = reinterpret_cast<HWND>(window.widget.winId());
    EXPECT_FALSE(D3D11Test::WindowShowsLastFrame(handle));
    const FLOAT colours[][4] = {{1.0f, 0.5f, 0.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}};
    const QRgb shown[] = {qRgb(255, 128, 0), qRgb(0, 0, 255)};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        ASSERT_TRUE(window.Fill(colours[i]));
        ASSERT_EQ(window.chain->Present(0, 0), S_OK);
        ASSERT_TRUE(QTest::qWaitFor([&] { return D3D11Test::WindowShowsLastFrame(handle); }, TestPatience::EffectMs));
        EXPECT_EQ(window.Shown().pixel(32, 24), shown[i]);
    }
}

// The sender thread is made at the first Present. A system that refuses it
// leaves the window without frames; Present goes on succeeding and says why once.
TEST(WindowPresent, ARefusedSenderThreadLeavesTheWindowWithoutFrames)
{
    if (!OnX11())
        GTEST_SKIP() << "needs an X server";
    PresentingWindow window;
    ASSERT_TRUE(window.exposed);
    ASSERT_EQ(window.created, S_OK);
    const FLOAT orange[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    ASSERT_TRUE(window.Fill(orange));
    {
        RefusedThreadStarts refused;
        EXPECT_EQ(window.chain->Present(0, 0), S_OK);
    }
    EXPECT_EQ(window.chain->Present(0, 0), S_OK);
    EXPECT_TRUE(TestEnvironment::ModuleLog("lumo_d3d11").contains("Could not start the window sender"));
}
