/*
 * Exercises device creation through the Direct3D 11 entry points, along with the identity and
 * locking of the device that comes out. Tests either walk the driver type list with
 * CreateWithFallBack, which returns what the last attempt left behind, or build a TestDevice and
 * work on its device and context. Level caps and planned failures are set through D3D11Test
 * functions and not on a device, so they must be in place before the creation they affect, and the
 * fixture calls Reset after each test.
 */
#include "TestDevice.h"
#include "ThreadProbe.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

// Highest level first, because creation takes the first entry that the device supports. Callers
// pass the length 6 by hand, so it has to change together with this list.
const D3D_FEATURE_LEVEL kRequested[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
                                        D3D_FEATURE_LEVEL_9_3,  D3D_FEATURE_LEVEL_9_2,  D3D_FEATURE_LEVEL_9_1};

DXGI_SWAP_CHAIN_DESC ChainDesc()
{
    DXGI_SWAP_CHAIN_DESC desc = D3D11Test::WindowChainDesc(reinterpret_cast<HWND>(0x1234), 64, 32);
    desc.Flags = DXGI_SWAP_CHAIN_FLAG_ALLOW_MODE_SWITCH;
    return desc;
}

struct Created {
    HRESULT result = E_FAIL;
    ComPtr<IDXGISwapChain> swapChain;
    ComPtr<ID3D11Device> device;
    ComPtr<ID3D11DeviceContext> context;
    D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL(0);
    // Holds the last type tried, even if that attempt failed. After a complete failure it is the
    // final entry of the list, so only result tells success from failure.
    D3D_DRIVER_TYPE driverType = D3D_DRIVER_TYPE_UNKNOWN;
};

// The render window's recipe: hardware first, then every driver type in turn.
Created CreateWithFallBack()
{
    Created c;
    const DXGI_SWAP_CHAIN_DESC desc = ChainDesc();
    // Hardware stands here twice, so WARP is the third attempt and a full walk makes six creation
    // calls. The planned-failure test relies on that number.
    const D3D_DRIVER_TYPE order[] = {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP,
                                     D3D_DRIVER_TYPE_REFERENCE, D3D_DRIVER_TYPE_SOFTWARE, D3D_DRIVER_TYPE_UNKNOWN};
    for (D3D_DRIVER_TYPE type : order) {
        // ReleaseAndGetAddressOf drops whatever an earlier attempt stored, so the pointers only
        // ever describe the latest attempt.
        c.result = D3D11CreateDeviceAndSwapChain(nullptr, type, nullptr, 0, kRequested, 6, D3D11_SDK_VERSION, &desc,
                                                 c.swapChain.ReleaseAndGetAddressOf(), c.device.ReleaseAndGetAddressOf(), &c.level, c.context.ReleaseAndGetAddressOf());
        c.driverType = type;
        if (SUCCEEDED(c.result))
            break;
    }
    return c;
}

class DeviceCreation : public ::testing::Test
{
protected:
    void TearDown() override { D3D11Test::Reset(); }
};

} // namespace

TEST_F(DeviceCreation, FallBackPicksWarpAtLevel11)
{
    Created c = CreateWithFallBack();
    ASSERT_EQ(c.result, S_OK);
    EXPECT_EQ(c.driverType, D3D_DRIVER_TYPE_WARP);
    EXPECT_EQ(int(c.driverType), 5);
    EXPECT_EQ(c.level, 0xb000);
    EXPECT_EQ(c.device->GetFeatureLevel(), D3D_FEATURE_LEVEL_11_0);
    ASSERT_NE(c.swapChain.Get(), nullptr);
    ASSERT_NE(c.context.Get(), nullptr);
}

TEST_F(DeviceCreation, DriverTypes)
{
    struct Case {
        const char *name;
        D3D_DRIVER_TYPE type;
        bool succeeds;
    };
    // Software needs a module handle and unknown needs an adapter. Both arguments are null here,
    // which makes these two types invalid in this call.
    const Case cases[] = {{"hardware", D3D_DRIVER_TYPE_HARDWARE, false},
                          {"warp", D3D_DRIVER_TYPE_WARP, true},
                          {"reference", D3D_DRIVER_TYPE_REFERENCE, false},
                          {"software", D3D_DRIVER_TYPE_SOFTWARE, false},
                          {"unknown", D3D_DRIVER_TYPE_UNKNOWN, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ComPtr<ID3D11Device> device;
        const HRESULT hr = D3D11CreateDevice(nullptr, c.type, nullptr, 0, kRequested, 6, D3D11_SDK_VERSION,
                                             device.ReleaseAndGetAddressOf(), nullptr, nullptr);
        EXPECT_EQ(SUCCEEDED(hr), c.succeeds);
        EXPECT_EQ(device.Get() != nullptr, c.succeeds);
        // The hardware row is checked only for failing; its exact error code is left open.
        if (c.type != D3D_DRIVER_TYPE_HARDWARE && !c.succeeds) {
            EXPECT_EQ(hr, E_INVALIDARG);
        }
    }
}

TEST_F(DeviceCreation, CappedLevelLowersTheTextureLimits)
{
    struct Case {
        const char *name;
        D3D_FEATURE_LEVEL cap;
        UINT fits;
    };
    // A cap of 0 means no cap, so the first row expects level 11_0. The fits column is the largest
    // width that must still be accepted.
    const Case cases[] = {{"11_0", D3D_FEATURE_LEVEL(0), 16384},
                          {"10_1", D3D_FEATURE_LEVEL_10_1, 8192},
                          {"9_3", D3D_FEATURE_LEVEL_9_3, 8192}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        D3D11Test::CapFeatureLevel(c.cap);
        TestDevice d;
        ASSERT_EQ(d.create(), S_OK);
        EXPECT_EQ(d.level, c.cap ? c.cap : D3D_FEATURE_LEVEL_11_0);
        ComPtr<ID3D11Texture2D> texture;
        D3D11_TEXTURE2D_DESC desc = TextureDesc(c.fits, 1, DXGI_FORMAT_R8_UNORM);
        EXPECT_EQ(d.device->CreateTexture2D(&desc, nullptr, texture.ReleaseAndGetAddressOf()), S_OK);
        // One texel above the limit, for example 16385 without a cap. The out pointer was released
        // and cleared before the call, so a null texture afterwards shows that the refused call
        // stored nothing.
        desc.Width = c.fits + 1;
        EXPECT_EQ(d.device->CreateTexture2D(&desc, nullptr, texture.ReleaseAndGetAddressOf()), E_INVALIDARG);
        EXPECT_EQ(texture.Get(), nullptr);
    }
}

TEST_F(DeviceCreation, PlannedFailureFailsCreationOnce)
{
    // The failure planned under this name also reaches D3D11CreateDeviceAndSwapChain. The first
    // hardware attempt uses it up, so the walk still ends at WARP.
    D3D11Test::FailNextCalls("D3D11CreateDevice", E_OUTOFMEMORY);
    Created failed = CreateWithFallBack();
    EXPECT_EQ(failed.driverType, D3D_DRIVER_TYPE_WARP) << "only the first call fails";
    // Six failures cover all six entries of the list, WARP included, so the walk ends without a
    // device.
    D3D11Test::FailNextCalls("D3D11CreateDevice", E_FAIL, 6);
    Created none = CreateWithFallBack();
    EXPECT_EQ(none.result, E_FAIL);
    EXPECT_EQ(none.device.Get(), nullptr);
    EXPECT_EQ(none.swapChain.Get(), nullptr);
}

TEST_F(DeviceCreation, MultithreadInterfaceAndReferences)
{
    TestDevice d;
    ASSERT_EQ(d.create(), S_OK);
    ComPtr<ID3D10Multithread> multithread;
    ASSERT_EQ(d.device->QueryInterface(__uuidof(ID3D10Multithread), Slot(multithread)), S_OK);
    multithread->SetMultithreadProtected(TRUE);
    EXPECT_TRUE(multithread->GetMultithreadProtected());
    ComPtr<IDXGIFactory> notADevice;
    EXPECT_EQ(d.device->QueryInterface(IID_IDXGIFactory, Slot(notADevice)), E_NOINTERFACE);
    ComPtr<ID3D11Device> fromContext;
    d.context->GetDevice(fromContext.ReleaseAndGetAddressOf());
    EXPECT_EQ(fromContext.Get(), d.device.Get());
}

TEST_F(DeviceCreation, EachContextCallHoldsTheLockOnlyForItself)
{
    TestDevice d;
    ASSERT_EQ(d.create(), S_OK);
    ComPtr<ID3D10Multithread> multithread;
    ASSERT_EQ(d.device->QueryInterface(__uuidof(ID3D10Multithread), Slot(multithread)), S_OK);
    // Constant buffers need a size that is a multiple of 16, and the array uploaded below fills
    // this one exactly.
    const D3D11_BUFFER_DESC desc = {16, D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    ComPtr<ID3D11Buffer> buffer;
    ASSERT_EQ(d.device->CreateBuffer(&desc, nullptr, buffer.ReleaseAndGetAddressOf()), S_OK);
    const std::uint8_t bytes[16] = {7};

    // While another thread holds the device lock, a context call waits for it.
    multithread->Enter();
    std::atomic<bool> done{false};
    // Starts at zero, meaning not running yet. The thread publishes its id before it touches the
    // context, so the main thread knows whom to watch.
    std::atomic<pid_t> uploaderId{0};
    std::thread uploader([&] {
        uploaderId = ThreadProbe::CurrentThreadId();
        d.context->UpdateSubresource(buffer.Get(), 0, nullptr, bytes, 0, 0);
        done = true;
    });
    while (uploaderId == 0)
        std::this_thread::yield();
    // Waiting for the blocked state makes the check of done meaningful: without it, done could be
    // false merely because the upload had not started. Up to the join only EXPECT is used, since
    // an ASSERT would return while the thread is joinable and std::thread's destructor would then
    // terminate the program.
    EXPECT_TRUE(ThreadProbe::WaitUntilBlocked(uploaderId));
    EXPECT_FALSE(done);
    multithread->Leave();
    uploader.join();
    EXPECT_TRUE(done);

    // Once a call returned, the lock is free for the next holder.
    std::thread other([&] {
        // If the upload had kept the lock, this Enter would wait forever and the join below would
        // hang.
        multithread->Enter();
        multithread->Leave();
    });
    other.join();
    // The delayed upload must also have arrived, not just returned.
    EXPECT_EQ(D3D11Test::ReadBuffer(buffer.Get())[0], 7);
}
