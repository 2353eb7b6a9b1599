/*
 * Checks how a render window sets up its Direct3D 11 device, shaders, buffers and projection, and
 * what remains when a step fails. Direct3D calls go through test hooks that can make a chosen call
 * fail, cap the feature level or read a buffer back. InitDevice either installs a complete set of
 * objects with a device lock or leaves the window as it was. Compiled shaders are cached beside
 * the effect source, so several tests remove or replace these files before initialising.
 */
#include "RenderWindowFixtures.h"

#include <D3D11TestHooks.h>
#include <DirectXMath.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cstring>
#include <vector>

using namespace RenderWindowFixtures;

namespace {

// Reads a whole buffer back as values of T. Bytes that do not fill a last value are dropped; an
// 80-byte buffer gives 20 values of std::int32_t. Copying with memcpy avoids reading the bytes
// through a pointer of another type, so T must be trivially copyable.
template<typename T>
std::vector<T> BufferValues(ID3D11Buffer *buffer)
{
    const std::vector<std::uint8_t> bytes = D3D11Test::ReadBuffer(buffer);
    std::vector<T> values(bytes.size() / sizeof(T));
    std::memcpy(values.data(), bytes.data(), values.size() * sizeof(T));
    return values;
}

// Where the projection puts a canvas point, in clip space.
DirectX::XMFLOAT2 Project(const Lumo::HFrameConstants &constants, float x, float y)
{
    using namespace DirectX;
    // The point is multiplied as a row vector, so the matrix carries its translation in the last
    // row. XMVector3Transform does not divide by w, so x and y are the final coordinates only
    // while the projection leaves w at 1.
    const XMVECTOR clip = XMVector3Transform(XMVectorSet(x, y, 0.0f, 1.0f), XMLoadFloat4x4(&constants.projection));
    return {XMVectorGetX(clip), XMVectorGetY(clip)};
}

using HD3DWindowsDevice = RenderWindowTest;

} // namespace

TEST_F(HD3DWindowsDevice, FallsBackToWarpAndSaysSo)
{
    TestRenderWindow window;
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    EXPECT_NE(window.GetDevice(), nullptr);
    EXPECT_NE(window.deviceLock, nullptr);
    // Driver type 5 is D3D_DRIVER_TYPE_WARP, the software rasteriser. The feature level is written
    // in decimal, so 11_0 (0xb000) appears as 45056.
    EXPECT_TRUE(EngineLog().contains("[info] D3D11CreateDeviceAndSwapChain SUCCEED [driverType:5;\t FeatureLevels:"
                                     + QString::number(D3D_FEATURE_LEVEL_11_0) + "]."));
}

TEST_F(HD3DWindowsDevice, NoDriverTypeAnswersThenNothingIsKept)
{
    // Six failures in a row have to cover all the attempts InitDevice makes. If it made a further
    // one, that attempt could succeed and the expected error would not come back.
    D3D11Test::FailNextCalls("D3D11CreateDevice", E_OUTOFMEMORY, 6);
    TestRenderWindow window;
    EXPECT_EQ(window.InitDevice(nullptr, false), E_OUTOFMEMORY);
    EXPECT_EQ(window.GetDevice(), nullptr);
    EXPECT_EQ(window.deviceLock, nullptr);
    EXPECT_TRUE(EngineLog().contains(QString("[error] D3D11CreateDeviceAndSwapChain fail[%1].").arg(E_OUTOFMEMORY)));
}

TEST_F(HD3DWindowsDevice, ProjectionMapsCanvasPixelsToClipSpace)
{
    struct Case {
        const char *name;
        float scale;
        DirectX::XMFLOAT2 origin;
        DirectX::XMFLOAT2 point;
        DirectX::XMFLOAT2 clip;
    };
    // The cases follow clip.x = (x * scale - origin.x) * 2 / 64 - 1 and clip.y = 1 - (y * scale -
    // origin.y) * 2 / 48. The origin is therefore in scaled pixels: at scale 2 with origin (32,
    // 24), point (16, 12) becomes (32, 24) - (32, 24) = (0, 0) and lands at (-1, 1). The y axis
    // flips because canvas y grows downwards and clip y upwards.
    const Case cases[] = {
        {"top-left at scale 1", 1.0f, {0, 0}, {0, 0}, {-1, 1}},
        {"bottom-right at scale 1", 1.0f, {0, 0}, {64, 48}, {1, -1}},
        {"centre at scale 1", 1.0f, {0, 0}, {32, 24}, {0, 0}},
        {"scale 2 doubles the distance", 2.0f, {0, 0}, {32, 24}, {1, -1}},
        {"scale 0.5 halves it", 0.5f, {0, 0}, {64, 48}, {0, 0}},
        {"scrolled origin lands top-left", 1.0f, {16, 8}, {16, 8}, {-1, 1}},
        {"scrolled origin at scale 2", 2.0f, {32, 24}, {16, 12}, {-1, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TestRenderWindow window(c.scale);
        window.origin = c.origin;
        // Works from the window's size, scale and origin alone, so no device is needed here. It
        // has to run again after origin is changed by hand.
        window.ComputeFrameConstants();
        const DirectX::XMFLOAT2 clip = Project(window.frameConstants, c.point.x, c.point.y);
        EXPECT_NEAR(clip.x, c.clip.x, 1e-5f);
        EXPECT_NEAR(clip.y, c.clip.y, 1e-5f);
    }
}

TEST_F(HD3DWindowsDevice, ConstantBuffersHoldTheirBlocks)
{
    TestRenderWindow window;
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    const std::vector<std::int32_t> frame = BufferValues<std::int32_t>(window.d3d.frameConstantBuffer);
    // Four integers (16 bytes) and a 4 x 4 float matrix (64 bytes) make 80 bytes, or 20 integers.
    // The matrix begins at index 4, on a 16-byte boundary as HLSL constant packing requires.
    ASSERT_EQ(frame.size(), 20u);
    EXPECT_EQ(frame[0], 64);
    EXPECT_EQ(frame[1], 48);
    EXPECT_EQ(frame[2], 0);
    EXPECT_EQ(frame[3], 0);
    EXPECT_EQ(std::memcmp(&frame[4], &window.frameConstants.projection, 64), 0);
    // The time block is the same size and stays zero until a frame is drawn.
    EXPECT_EQ(BufferValues<std::int32_t>(window.d3d.timeConstantBuffer), std::vector<std::int32_t>(20, 0));
}

TEST_F(HD3DWindowsDevice, IndexBuffersHoldTheQuadOrders)
{
    TestRenderWindow window;
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    // Corners are numbered around the quad. Read as triangle strips, the first order gives 3-0-2
    // and 0-2-1, split along the diagonal 0-2, and the second gives 2-1-3 and 1-3-0, split along
    // 1-3. The third returns to corner 0 and so closes the outline.
    EXPECT_EQ(BufferValues<std::uint32_t>(window.d3d.indexBuffers[0]), (std::vector<std::uint32_t>{3, 0, 2, 1}));
    EXPECT_EQ(BufferValues<std::uint32_t>(window.d3d.indexBuffers[1]), (std::vector<std::uint32_t>{2, 1, 3, 0}));
    EXPECT_EQ(BufferValues<std::uint32_t>(window.d3d.indexBuffers[2]), (std::vector<std::uint32_t>{0, 1, 2, 3, 0}));
}

TEST_F(HD3DWindowsDevice, ProfilesAndCacheFilesFollowTheFeatureLevel)
{
    struct Case {
        const char *name;
        D3D_FEATURE_LEVEL cap;
        const char *vertex;
        const char *pixel;
    };
    // A cap of 0 leaves the level unlimited, which yields the 5_0 profiles. Level 9_2 uses the
    // level_9_1 profiles because HLSL has no profile of its own for 9_2.
    const Case cases[] = {
        {"11_0", D3D_FEATURE_LEVEL(0), "vs_5_0", "ps_5_0"},
        {"10_1", D3D_FEATURE_LEVEL_10_1, "vs_4_1", "ps_4_1"},
        {"10_0", D3D_FEATURE_LEVEL_10_0, "vs_4_0", "ps_4_0"},
        {"9_3", D3D_FEATURE_LEVEL_9_3, "vs_4_0_level_9_3", "ps_4_0_level_9_3"},
        {"9_2", D3D_FEATURE_LEVEL_9_2, "vs_4_0_level_9_1", "ps_4_0_level_9_1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cap has to be set before InitDevice, which picks the profiles from the level that
        // the new device reports.
        D3D11Test::CapFeatureLevel(c.cap);
        TestRenderWindow window;
        ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
        EXPECT_STREQ(window.d3d.vertexShaderProfile, c.vertex);
        EXPECT_STREQ(window.d3d.pixelShaderProfile, c.pixel);
        // The profile is part of the file name, so caches for different levels lie side by side
        // and a file left by an earlier case cannot satisfy this check.
        EXPECT_TRUE(QFile::exists(QString("Effects/default.fx_%1_VS.cso").arg(c.vertex)));
        EXPECT_TRUE(QFile::exists(QString("Effects/default.fx_%1_PS.cso").arg(c.pixel)));
    }
}

TEST_F(HD3DWindowsDevice, CachedShadersServeWithoutTheSource)
{
    {
        // This window exists only to fill the cache; its files outlast it and are all that the
        // second window has to load once the source is removed.
        TestRenderWindow first;
        ASSERT_EQ(first.InitDevice(nullptr, false), S_OK);
    }
    ASSERT_TRUE(QFile::remove("Effects/default.fx"));
    TestRenderWindow window;
    EXPECT_EQ(window.InitDevice(nullptr, false), S_OK);
    EXPECT_NE(window.GetDevice(), nullptr);
}

// The effect and its cache lie in the application folder, whatever folder the
// program was started in.
TEST_F(HD3DWindowsDevice, TheEffectIsFoundInTheApplicationFolderNotTheWorkingFolder)
{
    TestRenderWindow window;
    const QString elsewhere = folder + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    // The working folder changes before InitDevice, so a relative Effects path would now lead into
    // elsewhere. The cache must appear under the application folder, and elsewhere must not gain
    // an Effects folder.
    ASSERT_TRUE(QDir::setCurrent(elsewhere));
    EXPECT_EQ(window.InitDevice(nullptr, false), S_OK);
    EXPECT_TRUE(QFile::exists(folder + "/Effects/default.fx_ps_5_0_PS.cso"));
    EXPECT_FALSE(QDir(elsewhere + "/Effects").exists());
}

TEST_F(HD3DWindowsDevice, WithoutSourceOrCacheNothingIsKept)
{
    // No InitDevice has run in this test to write a cache, so removing the source leaves the
    // window without a shader to load or compile.
    ASSERT_TRUE(QFile::remove("Effects/default.fx"));
    TestRenderWindow window;
    EXPECT_TRUE(FAILED(window.InitDevice(nullptr, false)));
    EXPECT_EQ(window.GetDevice(), nullptr);
    EXPECT_EQ(window.deviceLock, nullptr);
}

// A cache that cannot be written (here a folder stands where the file would go)
// is a warning: the compiled shader is used.
TEST_F(HD3DWindowsDevice, UnwritableCacheStillRenders)
{
    ASSERT_TRUE(QDir().mkpath("Effects/default.fx_ps_5_0_PS.cso"));
    TestRenderWindow window;
    EXPECT_EQ(window.InitDevice(nullptr, false), S_OK);
    EXPECT_NE(window.GetDevice(), nullptr);
    EXPECT_TRUE(EngineLog().contains("[warning] D3DWriteBlobToFile failed("));
}

TEST_F(HD3DWindowsDevice, ACompileErrorIsLoggedWithTheCompilersMessage)
{
    QFile source("Effects/default.fx");
    ASSERT_TRUE(source.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The source has a valid VS but no PS, so the vertex shader compiles and the failure comes
    // from the missing pixel entry point.
    source.write("float4 VS(float3 p : POSITION) : SV_POSITION { return float4(p, 1); }\n");
    source.close();
    TestRenderWindow window;
    EXPECT_TRUE(FAILED(window.InitDevice(nullptr, false)));
    EXPECT_EQ(window.GetDevice(), nullptr);
    // The pattern wants the closing bracket directly after the compiler's text, and a dot does not
    // match a line break, so the message must be logged on one line without its trailing newline.
    // The HRESULT may be printed as a negative number.
    EXPECT_TRUE(EngineLog().contains(QRegularExpression(
        R"(\[error\] CompileShaderFromFile failed\(-?\d+:.*entry point 'PS' not found\); \[HShaderCompiler\.cpp:)")));
}

TEST_F(HD3DWindowsDevice, AFailedStepIsLoggedAndKeepsNothing)
{
    // The first member names the Direct3D call to fail; the second is the start of the expected
    // log text, with %1 standing for the error code. Spacing and names are compared exactly,
    // including the function in which the failure is reported.
    struct Case {
        const char *call;
        const char *line;
    };
    const Case cases[] = {
        {"CreateBuffer", "d3dDevice->CreateBuffer failed(%1); [HD3DDeviceSetup.cpp:CreateConstantBuffers:"},
        {"CreatePixelShader", "d3dDevice->CreatePixelShader failed(%1); [HD3DDeviceSetup.cpp:CreateShaders:"},
        {"CreateVertexShader", "d3dDevice->CreateVertexShader failed(%1); [HD3DDeviceSetup.cpp:CreateShaders:"},
        {"CreateInputLayout", "d3dDevice->CreateInputLayout failed(%1); [HD3DDeviceSetup.cpp:CreateShaders:"},
        {"CreateSamplerState", "d3dDevice->CreateSamplerState failed (%1); [HD3DDeviceSetup.cpp:CreateStates:"},
        {"CreateBlendState", "d3dDevice_->CreateBlendState failed (%1); [HD3DDeviceSetup.cpp:CreateStates:"},
        {"CreateRenderTargetView",
         "d3dDevice_->CreateRenderTargetView failed (%1); [HD3DDeviceSetup.cpp:CreateRenderTarget:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.call);
        TestRenderWindow window;
        D3D11Test::FailNextCalls(c.call, E_OUTOFMEMORY);
        EXPECT_EQ(window.InitDevice(nullptr, false), E_OUTOFMEMORY);
        EXPECT_EQ(window.GetDevice(), nullptr);
        EXPECT_EQ(window.deviceLock, nullptr);
        // Each expected text names a different call, so a line logged by an earlier case cannot
        // satisfy a later one.
        EXPECT_TRUE(EngineLog().contains(QString(c.line).arg(E_OUTOFMEMORY)));
        // Clears the hooks so that a failure left unused does not reach the next case.
        D3D11Test::Reset();
    }
}

TEST_F(HD3DWindowsDevice, AFailedSecondInitKeepsTheFirstDevice)
{
    TestRenderWindow window;
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    ID3D11Device *first = window.GetDevice();
    const std::shared_ptr<Lumo::HRWLock> lock = window.deviceLock;
    // Blend state creation comes after the device already exists, so the second call fails
    // halfway. The old device, lock and blend state survive only if new objects are kept apart
    // until every step has succeeded.
    D3D11Test::FailNextCalls("CreateBlendState", E_OUTOFMEMORY);
    EXPECT_EQ(window.InitDevice(nullptr, false), E_OUTOFMEMORY);
    EXPECT_EQ(window.GetDevice(), first);
    EXPECT_EQ(window.deviceLock, lock);
    EXPECT_NE(window.d3d.blendState, nullptr);
}

TEST_F(HD3DWindowsDevice, ASecondInitReplacesEveryObjectAndTheLock)
{
    TestRenderWindow window;
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    ID3D11Device *first = window.GetDevice();
    // The extra reference keeps the first device alive through the second InitDevice. Its address
    // cannot be reused meanwhile, so comparing the pointers is meaningful, and the count can be
    // read at the end.
    first->AddRef();
    // Holding a share of the old lock likewise keeps its address from being reused by the new one.
    const std::shared_ptr<Lumo::HRWLock> unitsLock = window.deviceLock;
    ASSERT_EQ(window.InitDevice(nullptr, false), S_OK);
    EXPECT_NE(window.GetDevice(), first);
    EXPECT_NE(window.deviceLock, unitsLock);
    // Ours is the last reference: the window let go of the first device and all it made.
    EXPECT_EQ(first->Release(), 0u);
}
