#pragma once

#include <d3d11.h>
#include <wrl/client.h>

// Makes a capture device on the default adapter, trying the hardware, WARP and
// reference drivers in that order; the first success wins.
namespace CaptureDevice {
HRESULT Create(const D3D_FEATURE_LEVEL *levels, UINT levelCount, Microsoft::WRL::ComPtr<ID3D11Device> *device,
               Microsoft::WRL::ComPtr<ID3D11DeviceContext> *context);
}
