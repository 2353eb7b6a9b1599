/*
 * Creates the device and its context together, stopping at the first driver type that succeeds.
 */
#include "CaptureDevice.h"

HRESULT CaptureDevice::Create(const D3D_FEATURE_LEVEL *levels, UINT levelCount,
                              Microsoft::WRL::ComPtr<ID3D11Device> *device,
                              Microsoft::WRL::ComPtr<ID3D11DeviceContext> *context)
{
    const D3D_DRIVER_TYPE driverTypes[] = {D3D_DRIVER_TYPE_HARDWARE, D3D_DRIVER_TYPE_WARP, D3D_DRIVER_TYPE_REFERENCE};
    HRESULT hr = E_FAIL;
    for (D3D_DRIVER_TYPE type : driverTypes) {
        // Releases whatever the caller's pointers held before, even if creation then fails.
        hr = D3D11CreateDevice(nullptr, type, nullptr, 0, levels, levelCount, D3D11_SDK_VERSION,
                               device->ReleaseAndGetAddressOf(), nullptr, context->ReleaseAndGetAddressOf());
        if (SUCCEEDED(hr))
            return hr;
    }
    // This is the reference driver's error; the earlier ones are dropped.
    return hr;
}
