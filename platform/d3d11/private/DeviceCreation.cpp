// The entry points that make devices and swap chains.

#include "Device.h"
#include "DeviceContext.h"
#include "DeviceLog.h"
#include "HookState.h"
#include "SwapChain.h"
#include "d3d11.h"

namespace D3D11Soft {

namespace {

// Used when the caller passes no list. The order matters: the first entry within the cap wins, so
// the list runs from highest to lowest.
const D3D_FEATURE_LEVEL kDefaultLevels[] = {D3D_FEATURE_LEVEL_11_0, D3D_FEATURE_LEVEL_10_1, D3D_FEATURE_LEVEL_10_0,
                                            D3D_FEATURE_LEVEL_9_3,  D3D_FEATURE_LEVEL_9_2,  D3D_FEATURE_LEVEL_9_1};

// The software device is a WARP device; an explicit adapter (ours) means the same.
HRESULT CheckDriver(IDXGIAdapter *adapter, D3D_DRIVER_TYPE driverType)
{
    // An adapter already names the device, so the type has to be UNKNOWN; WARP together with an
    // adapter gives E_INVALIDARG.
    if (adapter)
        return driverType == D3D_DRIVER_TYPE_UNKNOWN ? S_OK : E_INVALIDARG;
    if (driverType == D3D_DRIVER_TYPE_HARDWARE)
        return DXGI_ERROR_UNSUPPORTED; // there is no GPU behind this device
    return driverType == D3D_DRIVER_TYPE_WARP ? S_OK : E_INVALIDARG;
}

// The first requested level the device reaches (11_0, or less under a test cap).
HRESULT ChooseLevel(const D3D_FEATURE_LEVEL *levels, UINT count, D3D_FEATURE_LEVEL *chosen)
{
    // A null list replaces the caller's count as well. A list given with a count of zero matches
    // nothing and ends in E_INVALIDARG.
    if (!levels) {
        levels = kDefaultLevels;
        count = sizeof(kDefaultLevels) / sizeof(kDefaultLevels[0]);
    }
    const D3D_FEATURE_LEVEL cap = HookState::FeatureLevelCap();
    // A cap of zero means no cap. The enumerators grow with the level, so they compare directly:
    // under a cap of 10_0 the default list skips 11_0 and 10_1 and gives 10_0.
    const D3D_FEATURE_LEVEL highest = cap ? std::min(cap, D3D_FEATURE_LEVEL_11_0) : D3D_FEATURE_LEVEL_11_0;
    for (UINT i = 0; i < count; ++i) {
        if (levels[i] <= highest) {
            *chosen = levels[i];
            return S_OK;
        }
    }
    return E_INVALIDARG;
}

// Each check runs only while the ones before it succeeded: the failure taken from HookState, the
// SDK version, the driver type, then the level. On success *device carries one reference, which
// the caller must pass to HandOutDevice or release.
HRESULT MakeDevice(IDXGIAdapter *adapter, D3D_DRIVER_TYPE driverType, const D3D_FEATURE_LEVEL *levels,
                   UINT levelCount, UINT sdkVersion, Device **device, D3D_FEATURE_LEVEL *level)
{
    HRESULT hr = HookState::TakeFailure("D3D11CreateDevice");
    if (SUCCEEDED(hr))
        hr = sdkVersion == D3D11_SDK_VERSION ? CheckDriver(adapter, driverType) : E_INVALIDARG;
    if (SUCCEEDED(hr))
        hr = ChooseLevel(levels, levelCount, level);
    if (FAILED(hr))
        return hr;
    *device = Device::Create(*level);
    return *device ? S_OK : E_OUTOFMEMORY;
}

// Uses up the caller's one reference. With only the context asked for, the count goes from 1 to 2
// and back to 1, and the reference left stands for the context pointer.
void HandOutDevice(Device *device, D3D_FEATURE_LEVEL level, ID3D11Device **outDevice, D3D_FEATURE_LEVEL *outLevel,
                   ID3D11DeviceContext **outContext)
{
    if (outLevel)
        *outLevel = level;
    if (outContext) {
        *outContext = &device->context();
        // Must come before the Release below, which could otherwise destroy the device whose
        // context was just handed out.
        device->AddRef();
    }
    if (outDevice)
        *outDevice = device;
    else
        device->Release();
}

} // namespace

} // namespace D3D11Soft

using namespace D3D11Soft;

HRESULT D3D11CreateDevice(IDXGIAdapter *adapter, D3D_DRIVER_TYPE driverType, HMODULE, UINT,
                          const D3D_FEATURE_LEVEL *featureLevels, UINT levelCount, UINT sdkVersion,
                          ID3D11Device **device, D3D_FEATURE_LEVEL *featureLevel, ID3D11DeviceContext **context)
{
    // Cleared before anything can fail, so a failed call leaves null here.
    if (device)
        *device = nullptr;
    if (context)
        *context = nullptr;
    Device *made = nullptr;
    D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL(0);
    const HRESULT hr = MakeDevice(adapter, driverType, featureLevels, levelCount, sdkVersion, &made, &level);
    if (SUCCEEDED(hr))
        HandOutDevice(made, level, device, featureLevel, context);
    return hr;
}

HRESULT D3D11CreateDeviceAndSwapChain(IDXGIAdapter *adapter, D3D_DRIVER_TYPE driverType, HMODULE, UINT,
                                      const D3D_FEATURE_LEVEL *featureLevels, UINT levelCount, UINT sdkVersion,
                                      const DXGI_SWAP_CHAIN_DESC *swapChainDesc, IDXGISwapChain **swapChain,
                                      ID3D11Device **device, D3D_FEATURE_LEVEL *featureLevel,
                                      ID3D11DeviceContext **context)
{
    if (device)
        *device = nullptr;
    if (context)
        *context = nullptr;
    if (swapChain)
        *swapChain = nullptr;
    // Checked before a device is made, so this path has nothing to release.
    if (swapChain && !swapChainDesc)
        return E_INVALIDARG;
    Device *made = nullptr;
    D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL(0);
    HRESULT hr = MakeDevice(adapter, driverType, featureLevels, levelCount, sdkVersion, &made, &level);
    if (FAILED(hr))
        return hr;
    SwapChain *chain = nullptr;
    if (swapChain) {
        hr = SwapChain::Create(made, *swapChainDesc, &chain);
        if (FAILED(hr)) {
            // Nothing has been handed out yet, so dropping the creation reference is the only
            // cleanup and the caller's outputs stay null.
            made->Release();
            return hr;
        }
        *swapChain = chain;
    }
    // Comes last because it gives up the reference in made, which SwapChain::Create still needed.
    HandOutDevice(made, level, device, featureLevel, context);
    return S_OK;
}
