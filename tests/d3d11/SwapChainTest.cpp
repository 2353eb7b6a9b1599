/*
 * Follows frames from a cleared back buffer through Present to a store that keeps the last frame
 * for a window, where the tests pick them up as images. The fixture switches this keeping on, then
 * creates device, context and chain in one call, and switches it off at the end. The tests cover
 * presenting, resizing and descriptions that must be refused. References matter throughout: a
 * resize works only when nobody holds the old back buffer.
 */
#include "TestDevice.h"

#include <gtest/gtest.h>

namespace {

// No window is created for this value; here it is the key under which frames are kept and looked
// up.
const HWND kWindow = reinterpret_cast<HWND>(0x4242);

class SwapChains : public ::testing::Test
{
protected:
    void SetUp() override
    {
        D3D11Test::KeepPresentedFrames(kWindow);
        ASSERT_EQ(create(desc()), S_OK);
    }
    // googletest calls this even when an ASSERT in SetUp failed, so the keeping is switched off in
    // that case too.
    void TearDown() override { D3D11Test::StopKeepingPresentedFrames(kWindow); }

    static DXGI_SWAP_CHAIN_DESC desc()
    {
        return D3D11Test::WindowChainDesc(kWindow, 64, 32);
    }

    // Preparing the output arguments releases what the members held before the call starts. A
    // second call therefore first drops the chain, device and context from SetUp.
    HRESULT create(const DXGI_SWAP_CHAIN_DESC &chainDesc)
    {
        return D3D11CreateDeviceAndSwapChain(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                             &chainDesc, chain.ReleaseAndGetAddressOf(), device.ReleaseAndGetAddressOf(), nullptr, context.ReleaseAndGetAddressOf());
    }

    ComPtr<IDXGISwapChain> chain;
    ComPtr<ID3D11Device> device;
    ComPtr<ID3D11DeviceContext> context;
};

} // namespace

TEST_F(SwapChains, PresentHandsTheClearedFrameToTheSinkAndKeepsIt)
{
    ComPtr<ID3D11Texture2D> backBuffer;
    ASSERT_EQ(chain->GetBuffer(0, __uuidof(ID3D11Texture2D), Slot(backBuffer)), S_OK);
    D3D11_TEXTURE2D_DESC bufferDesc = {};
    backBuffer->GetDesc(&bufferDesc);
    EXPECT_EQ(bufferDesc.Width, 64u);
    EXPECT_EQ(bufferDesc.Height, 32u);
    EXPECT_EQ(bufferDesc.Format, DXGI_FORMAT_B8G8R8A8_UNORM);
    ComPtr<ID3D11RenderTargetView> target;
    ASSERT_EQ(device->CreateRenderTargetView(backBuffer.Get(), nullptr, target.ReleaseAndGetAddressOf()), S_OK);

    EXPECT_TRUE(D3D11Test::LastPresentedFrame(kWindow).isNull());
    // Times 255 and rounded, these give 14, 16 and 19 (0.0549 * 255 = 13.9995), the values
    // expected in the frame.
    const FLOAT canvas[4] = {0.0549f, 0.0627f, 0.0745f, 1.0f};
    context->ClearRenderTargetView(target.Get(), canvas);
    // The target is cleared once but presented twice, so the second round passes only if Present
    // left the back buffer intact.
    for (UINT sync : {0u, 1u}) {
        SCOPED_TRACE(sync);
        ASSERT_EQ(chain->Present(sync, 0), S_OK);
        const QImage frame = D3D11Test::LastPresentedFrame(kWindow);
        ASSERT_EQ(frame.size(), QSize(64, 32));
        EXPECT_EQ(frame.pixel(0, 0), qRgba(14, 16, 19, 255));
        EXPECT_EQ(frame.pixel(63, 31), qRgba(14, 16, 19, 255));
        EXPECT_EQ(D3D11Test::ReadTexture(backBuffer.Get()), frame) << "the back buffer keeps its content";
    }
    // Sync intervals run from 0 to 4, so 5 is out of range.
    EXPECT_EQ(chain->Present(5, 0), DXGI_ERROR_INVALID_CALL);
    ComPtr<ID3D11Texture2D> second;
    EXPECT_EQ(chain->GetBuffer(1, __uuidof(ID3D11Texture2D), Slot(second)), DXGI_ERROR_INVALID_CALL);
}

TEST_F(SwapChains, ResizeNeedsTheBackBufferReleased)
{
    ComPtr<ID3D11Texture2D> backBuffer;
    ASSERT_EQ(chain->GetBuffer(0, __uuidof(ID3D11Texture2D), Slot(backBuffer)), S_OK);
    ComPtr<ID3D11RenderTargetView> target;
    ASSERT_EQ(device->CreateRenderTargetView(backBuffer.Get(), nullptr, target.ReleaseAndGetAddressOf()), S_OK);
    // Releasing the texture pointer is not enough, as the render target view still holds the
    // buffer and the resize is refused.
    backBuffer.Reset();
    EXPECT_EQ(chain->ResizeBuffers(0, 128, 96, DXGI_FORMAT_UNKNOWN, 0), DXGI_ERROR_INVALID_CALL);

    target.Reset();
    // A count of 0 and an unknown format mean "keep the present ones", which is why two buffers
    // are still expected below.
    ASSERT_EQ(chain->ResizeBuffers(0, 128, 96, DXGI_FORMAT_UNKNOWN, 0), S_OK);
    DXGI_SWAP_CHAIN_DESC got = {};
    ASSERT_EQ(chain->GetDesc(&got), S_OK);
    EXPECT_EQ(got.BufferDesc.Width, 128u);
    EXPECT_EQ(got.BufferCount, 2u);
    // The old buffer went with the resize, so it has to be fetched again to see the new size.
    ASSERT_EQ(chain->GetBuffer(0, __uuidof(ID3D11Texture2D), Slot(backBuffer)), S_OK);
    D3D11_TEXTURE2D_DESC bufferDesc = {};
    backBuffer->GetDesc(&bufferDesc);
    EXPECT_EQ(bufferDesc.Height, 96u);
    ASSERT_EQ(chain->Present(0, 0), S_OK);
    EXPECT_EQ(D3D11Test::LastPresentedFrame(kWindow).size(), QSize(128, 96));
}

TEST_F(SwapChains, RejectedDescriptions)
{
    struct Case {
        const char *name;
        // A plain function pointer suffices because the lambdas capture nothing.
        void (*change)(DXGI_SWAP_CHAIN_DESC &);
    };
    const Case cases[] = {
        {"no window", [](DXGI_SWAP_CHAIN_DESC &d) { d.OutputWindow = nullptr; }},
        {"no buffers", [](DXGI_SWAP_CHAIN_DESC &d) { d.BufferCount = 0; }},
        {"a one-channel format", [](DXGI_SWAP_CHAIN_DESC &d) { d.BufferDesc.Format = DXGI_FORMAT_R8_UNORM; }},
        {"zero size", [](DXGI_SWAP_CHAIN_DESC &d) { d.BufferDesc.Width = 0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the valid description and changes one field, so a refusal can be
        // put down to that field.
        DXGI_SWAP_CHAIN_DESC d = desc();
        c.change(d);
        EXPECT_TRUE(FAILED(create(d)));
        // SetUp had filled these members; null shows that the refused call handed out nothing in
        // place of the objects `create` released.
        EXPECT_EQ(chain.Get(), nullptr);
        EXPECT_EQ(device.Get(), nullptr);
    }
}
