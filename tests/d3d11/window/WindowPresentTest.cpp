#include "d3d11.h"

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

} // namespace

TEST(WindowPresent, FramePaintsIntoTheNativeWindow)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "needs an X server: run tests/d3d11/window/look-at-present.sh";
    SurfaceWidget widget;
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));

    DXGI_SWAP_CHAIN_DESC desc = {};
    desc.BufferDesc = {64, 48, {0, 0}, DXGI_FORMAT_B8G8R8A8_UNORM, DXGI_MODE_SCANLINE_ORDER_UNSPECIFIED,
                       DXGI_MODE_SCALING_UNSPECIFIED};
    desc.SampleDesc = {1, 0};
    desc.BufferUsage = DXGI_USAGE_RENDER_TARGET_OUTPUT;
    desc.BufferCount = 2;
    desc.OutputWindow = reinterpret_cast<HWND>(widget.winId());
    desc.Windowed = TRUE;
    desc.SwapEffect = DXGI_SWAP_EFFECT_FLIP_DISCARD;
    Microsoft::WRL::ComPtr<IDXGISwapChain> chain;
    Microsoft::WRL::ComPtr<ID3D11Device> device;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> context;
    ASSERT_EQ(D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                            &desc, chain.GetAddressOf(), device.GetAddressOf(), nullptr,
                                            context.GetAddressOf()),
              S_OK);
    Microsoft::WRL::ComPtr<ID3D11Texture2D> backBuffer;
    ASSERT_EQ(chain->GetBuffer(0, __uuidof(ID3D11Texture2D), reinterpret_cast<void **>(backBuffer.GetAddressOf())),
              S_OK);
    Microsoft::WRL::ComPtr<ID3D11RenderTargetView> target;
    ASSERT_EQ(device->CreateRenderTargetView(backBuffer.Get(), nullptr, target.GetAddressOf()), S_OK);
    const FLOAT orange[4] = {1.0f, 0.5f, 0.0f, 1.0f};
    context->ClearRenderTargetView(target.Get(), orange);
    EXPECT_EQ(chain->Present(0, 0), S_OK);

    // Frames reach the window from a sender thread, and an expose may wipe one,
    // so present again until the window shows the frame or time runs out.
    QImage shown;
    const bool painted = QTest::qWaitFor(
        [&] {
            shown = widget.screen()->grabWindow(widget.winId()).toImage();
            if (shown.pixel(32, 24) == qRgb(255, 128, 0))
                return true;
            chain->Present(0, 0);
            return false;
        },
        5000);
    const QString saved = qEnvironmentVariable("LUMO_PRESENT_PNG");
    if (!saved.isEmpty())
        shown.save(saved);
    EXPECT_TRUE(painted);
    EXPECT_EQ(shown.pixel(32, 24), qRgb(255, 128, 0));
}
