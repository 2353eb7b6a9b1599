/*
 * Exercises the d3d11 layer with test hooks that keep presented frames, read buffers back and make
 * chosen calls fail. Most drawing checks go one way: FilledTexture leaves a coloured texture bound
 * to the immediate context, DrawFrame clears to blue and draws a full quad with an effect, and
 * Filled compares the presented picture. The colour then tells which texture was sampled, or that
 * nothing was drawn. Context work runs under the device lock, and tests without the fixture reset
 * the hooks themselves when they inject failures.
 */
#include "d3d11/Context.h"
#include "d3d11/Device.h"
#include "d3d11/Effect.h"
#include "d3d11/Geometry.h"
#include "d3d11/SwapChain.h"
#include "d3d11/Texture2D.h"

#include <D3D11TestHooks.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cstring>
#include <mutex>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace {

// The debug output written while it lives.
class DebugMessages
{
public:
    // Qt has one message handler for the whole process, so the earlier one is saved here and put
    // back by the destructor.
    DebugMessages() { m_previous = qInstallMessageHandler(&DebugMessages::Keep); }
    ~DebugMessages()
    {
        qInstallMessageHandler(m_previous);
        // The list is static and outlives the object; without this the next test would count
        // messages of this one.
        Kept().clear();
    }
    static QStringList &Kept()
    {
        // The handler is a plain function without an object, so the messages have to live in
        // static storage.
        static QStringList messages;
        return messages;
    }

private:
    static void Keep(QtMsgType, const QMessageLogContext &, const QString &message) { Kept() << message; }
    QtMessageHandler m_previous = nullptr;
};

// The swap chain and the frame hooks get the same handle, which is how a test finds the frames of
// its own chain.
const HWND kWindow = reinterpret_cast<HWND>(quintptr(0x5a17));

// A device with a swap chain whose presented frames are kept, and the helpers
// that draw with the layer as the browser widget does, under the device lock.
class LayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        D3D11Test::KeepPresentedFrames(kWindow);
        device = d3d11::CreateDevice();
        ASSERT_NE(device, nullptr);
        swapChain = device->CreateSwapChain(kWindow, 32, 16);
        ASSERT_NE(swapChain, nullptr);
    }
    // Runs before the fixture's members are destroyed, so the device and the swap chain are still
    // alive here.
    void TearDown() override
    {
        D3D11Test::StopKeepingPresentedFrames(kWindow);
        D3D11Test::Reset();
    }

    // The texture stays bound after the return, so a caller may drop the result and still have
    // DrawFrame sample it.
    std::shared_ptr<d3d11::Texture2D> FilledTexture(QRgb colour)
    {
        std::shared_ptr<d3d11::Texture2D> texture = device->CreateSharedTexture(8, 8, DXGI_FORMAT_B8G8R8A8_UNORM);
        // On a little-endian machine Format_ARGB32 lies in memory as B, G, R, A, the byte order of
        // the texture's format, so the rows need no conversion.
        QImage pixels(8, 8, QImage::Format_ARGB32);
        pixels.fill(colour);
        std::lock_guard<std::recursive_mutex> lock(device->Lock());
        texture->Bind(device->ImmediateContext());
        texture->CopyFrom(pixels.constBits(), std::uint32_t(pixels.bytesPerLine()));
        return texture;
    }

    // One frame: clear to blue, then the effect over the whole target with
    // whatever textures the steps bound.
    QImage DrawFrame(const std::shared_ptr<d3d11::Effect> &effect)
    {
        const std::shared_ptr<d3d11::Geometry> quad = device->CreateQuad(0, 0, 1, 1, false);
        std::lock_guard<std::recursive_mutex> lock(device->Lock());
        const std::shared_ptr<d3d11::Context> context = device->ImmediateContext();
        swapChain->Bind(context);
        // Blue is the sign of a draw that did nothing, so the tests fill their textures with other
        // colours.
        swapChain->Clear(0, 0, 1, 1);
        quad->Bind(context);
        effect->Bind(context);
        quad->Draw();
        effect->Unbind();
        quad->Unbind();
        swapChain->Present(0);
        return D3D11Test::LastPresentedFrame(kWindow);
    }

    std::shared_ptr<d3d11::Device> device;
    std::shared_ptr<d3d11::SwapChain> swapChain;
};

// Compares alpha too; qRgb gives an alpha of 255, so the picture has to be opaque.
bool Filled(const QImage &image, QRgb colour)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != colour)
                return false;
        }
    }
    // A null image has no rows and passes the loops untouched; this keeps a missing frame from
    // counting as filled.
    return !image.isNull();
}

// Five packed floats make 20 bytes, the stride the test expects, so the buffer can be copied
// straight into an array of these.
struct QuadVertex {
    float x, y, z, u, v;
};

} // namespace

TEST(D3D11Layer, AQuadCoversItsRectangleAndFlipsTheImage)
{
    const std::shared_ptr<d3d11::Device> device = d3d11::CreateDevice();
    ASSERT_NE(device, nullptr);
    struct Case {
        const char *name;
        bool flip;
        float v[4];
    };
    // The v values follow the strip's vertex order: top left, top right, bottom left, bottom
    // right. Flipping swaps top and bottom and leaves u alone.
    const Case cases[] = {{"upright", false, {0, 0, 1, 1}}, {"flipped", true, {1, 1, 0, 0}}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The rectangle is in fractions of the target with y downwards. Its x from 0.5 to 1
        // becomes 0 to 1 in clip space (2 * 0.5 - 1 = 0), and its y from 0 to 1 becomes 1 to -1.
        const std::shared_ptr<d3d11::Geometry> quad = device->CreateQuad(0.5f, 0, 0.5f, 1, c.flip);
        ASSERT_NE(quad, nullptr);
        EXPECT_EQ(quad->Topology(), D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
        EXPECT_EQ(quad->VertexCount(), 4u);
        EXPECT_EQ(quad->Stride(), 20u);
        const std::vector<std::uint8_t> bytes = D3D11Test::ReadBuffer(quad->VertexBuffer());
        // Must stop the test on a mismatch, because the copy below reads 4 * 20 = 80 bytes.
        ASSERT_EQ(bytes.size(), 80u);
        QuadVertex vertices[4];
        std::memcpy(vertices, bytes.data(), sizeof(vertices));
        const QuadVertex expected[4] = {
            {0, 1, 1, 0, c.v[0]}, {1, 1, 1, 1, c.v[1]}, {0, -1, 1, 0, c.v[2]}, {1, -1, 1, 1, c.v[3]}};
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_FLOAT_EQ(vertices[i].x, expected[i].x);
            EXPECT_FLOAT_EQ(vertices[i].y, expected[i].y);
            EXPECT_FLOAT_EQ(vertices[i].z, expected[i].z);
            EXPECT_FLOAT_EQ(vertices[i].u, expected[i].u);
            EXPECT_FLOAT_EQ(vertices[i].v, expected[i].v);
        }
    }
}

TEST(D3D11Layer, ARefusedFeatureLevelListIsAskedAgainWithoutItsFirstLevel)
{
    DebugMessages messages;
    // Only the first call fails, so a device can come back only if creation is tried again.
    D3D11Test::FailNextCalls("D3D11CreateDevice", E_INVALIDARG, 1);
    EXPECT_NE(d3d11::CreateDevice(), nullptr);
    EXPECT_TRUE(DebugMessages::Kept().filter("d3d11: selected adapter: ").size() == 1) << qPrintable(DebugMessages::Kept().join('|'));
    // E_FAIL on up to four calls covers the further attempts as well, so no device is left to
    // return.
    D3D11Test::FailNextCalls("D3D11CreateDevice", E_FAIL, 4);
    EXPECT_EQ(d3d11::CreateDevice(), nullptr);
    D3D11Test::Reset();
}

TEST_F(LayerTest, TheDefaultEffectDrawsTheTextureOverTheTarget)
{
    const std::shared_ptr<d3d11::Effect> effect = device->CreateDefaultEffect();
    EXPECT_NE(effect->VertexShader(), nullptr);
    EXPECT_NE(effect->PixelShader(), nullptr);
    EXPECT_NE(effect->InputLayout(), nullptr);
    // Only the binding matters here, so the returned pointer is dropped.
    FilledTexture(qRgb(255, 0, 0));
    EXPECT_TRUE(Filled(DrawFrame(effect), qRgb(255, 0, 0)));
}

// The red texture is bound although nothing should sample it: a fallback to the default effect
// would turn the frame red instead of leaving it blue.
TEST_F(LayerTest, AnEffectFromAnUnknownSourceHasNoShadersAndDrawsNothing)
{
    const char source[] = "float4 main(float4 p : POSITION) : SV_POSITION { return p * 2; }";
    const std::shared_ptr<d3d11::Effect> effect =
        device->CreateEffect(source, "main", "vs_4_0", source, "main", "ps_4_0");
    EXPECT_EQ(effect->VertexShader(), nullptr);
    EXPECT_EQ(effect->PixelShader(), nullptr);
    EXPECT_EQ(effect->InputLayout(), nullptr);
    FilledTexture(qRgb(255, 0, 0));
    EXPECT_TRUE(Filled(DrawFrame(effect), qRgb(0, 0, 255)));
}

TEST_F(LayerTest, AnOpenedTextureWithoutShaderInputHasNoViewToBind)
{
    const std::shared_ptr<d3d11::Texture2D> viewable = FilledTexture(qRgb(0, 255, 0));
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = desc.Height = 8;
    desc.MipLevels = desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.SampleDesc = {1, 0};
    // Without D3D11_BIND_SHADER_RESOURCE no shader resource view can be made of this texture,
    // while the shared flag still lets it be opened by handle.
    desc.BindFlags = D3D11_BIND_RENDER_TARGET;
    desc.MiscFlags = D3D11_RESOURCE_MISC_SHARED;
    ComPtr<ID3D11Texture2D> target;
    ASSERT_EQ(device->Get()->CreateTexture2D(&desc, nullptr, target.GetAddressOf()), S_OK);
    ComPtr<IDXGIResource> resource;
    ASSERT_EQ(target.As(&resource), S_OK);
    HANDLE handle = nullptr;
    resource->GetSharedHandle(&handle);

    const std::shared_ptr<d3d11::Texture2D> opened = device->OpenSharedTexture(handle);
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->Width(), 8u);
    EXPECT_EQ(opened->ShareHandle(), handle);
    {
        std::lock_guard<std::recursive_mutex> lock(device->Lock());
        opened->Bind(device->ImmediateContext());
    }
    // The green texture bound before stays in slot 0.
    EXPECT_TRUE(Filled(DrawFrame(device->CreateDefaultEffect()), qRgb(0, 255, 0)));

    // A handle from the layer's own shared texture opens on the same device too, while the first
    // object is still held.
    const std::shared_ptr<d3d11::Texture2D> again = device->OpenSharedTexture(viewable->ShareHandle());
    ASSERT_NE(again, nullptr);
    EXPECT_NE(viewable->ShareHandle(), nullptr);
    EXPECT_EQ(device->OpenSharedTexture(nullptr), nullptr);
}

TEST_F(LayerTest, ResizeKeepsItsSizeUnlessBoundAndGivenANewPositiveOne)
{
    std::lock_guard<std::recursive_mutex> lock(device->Lock());
    // Before Bind the call is ignored, and Width stays 0 although the chain was created as 32 x
    // 16.
    swapChain->Resize(64, 64);
    EXPECT_EQ(swapChain->Width(), 0);
    swapChain->Bind(device->ImmediateContext());
    swapChain->Resize(32, 16);
    EXPECT_EQ(swapChain->Width(), 32); // a new chain takes its own size too
    struct Case {
        const char *name;
        int width, height;
    };
    // One bad dimension is enough to refuse the call: 40 x -1 must not take over the new width of
    // 40.
    const Case unchanged[] = {{"the same size", 32, 16}, {"zero", 0, 16}, {"negative", 40, -1}};
    for (const Case &c : unchanged) {
        SCOPED_TRACE(c.name);
        swapChain->Resize(c.width, c.height);
        EXPECT_EQ(swapChain->Width(), 32);
        EXPECT_EQ(swapChain->Height(), 16);
    }
    swapChain->Resize(40, 24);
    swapChain->Clear(1, 0, 0, 1);
    swapChain->Present(0);
    // The presented picture is measured, not just the stored size, to show that the buffers
    // changed too.
    EXPECT_EQ(D3D11Test::LastPresentedFrame(kWindow).size(), QSize(40, 24));
}

TEST_F(LayerTest, AfterAFailedResizeClearAndPresentSkipTheMissingTarget)
{
    std::lock_guard<std::recursive_mutex> lock(device->Lock());
    swapChain->Bind(device->ImmediateContext());
    swapChain->Clear(1, 0, 0, 1);
    // Leaves a 32 x 16 frame to compare with; if a later Present got through, the last frame would
    // be 40 x 24.
    swapChain->Present(0);
    D3D11Test::FailNextCalls("CreateRenderTargetView", E_OUTOFMEMORY);
    swapChain->Resize(40, 24);
    // The new size is kept even though the view for it could not be made.
    EXPECT_EQ(swapChain->Width(), 40);
    swapChain->Clear(0, 1, 0, 1);
    swapChain->Present(0);
    EXPECT_EQ(D3D11Test::LastPresentedFrame(kWindow).size(), QSize(32, 16));
}

TEST_F(LayerTest, SaveToFileWritesThePictureOnlyOnceBound)
{
    QTemporaryDir folder;
    const std::wstring path = folder.filePath("shot.png").toStdWString();
    std::lock_guard<std::recursive_mutex> lock(device->Lock());
    EXPECT_FALSE(swapChain->SaveToFile(path.c_str()));
    EXPECT_FALSE(QFile::exists(QString::fromStdWString(path)));
    swapChain->Bind(device->ImmediateContext());
    swapChain->Clear(1, 1, 1, 1);
    ASSERT_TRUE(swapChain->SaveToFile(path.c_str()));
    const QImage saved(QString::fromStdWString(path), "PNG");
    EXPECT_EQ(saved.size(), QSize(32, 16));
    // The PNG reader chooses its own pixel format, so the picture is converted before its pixels
    // are compared.
    EXPECT_TRUE(Filled(saved.convertToFormat(QImage::Format_ARGB32), qRgb(255, 255, 255)));
}

TEST(D3D11Layer, ASwapChainThatCannotGetItsTargetSaysSo)
{
    DebugMessages messages;
    const std::shared_ptr<d3d11::Device> device = d3d11::CreateDevice();
    D3D11Test::FailNextCalls("CreateRenderTargetView", E_OUTOFMEMORY);
    EXPECT_EQ(device->CreateSwapChain(kWindow, 32, 16), nullptr);
    // contains() on a string list matches whole entries, so the spacing and the trailing blank of
    // the message count.
    EXPECT_TRUE(DebugMessages::Kept().contains("CreateRenderTargetView  FAILED !!! "))
        << qPrintable(DebugMessages::Kept().join('|'));
    D3D11Test::Reset();
}
