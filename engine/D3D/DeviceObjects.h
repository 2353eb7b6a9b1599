#pragma once

#include <d3d11.h>
#include <dxgi.h>

namespace Lumo {

// The raw references of one render window's device: the fields themselves, so
// that a whole set can be swapped at once.
struct DeviceObjectFields {
    ID3D11Device *device = nullptr;
    ID3D11DeviceContext *context = nullptr;
    IDXGISwapChain *swapChain = nullptr;
    ID3D11RenderTargetView *renderTargetView = nullptr;
    // Compile targets chosen from the feature level.
    const char *pixelShaderProfile = "ps_5_0";
    const char *vertexShaderProfile = "vs_5_0";
    D3D_FEATURE_LEVEL featureLevel = D3D_FEATURE_LEVEL_11_1;
    ID3D11Buffer *frameConstantBuffer = nullptr;
    ID3D11Buffer *timeConstantBuffer = nullptr;
    ID3D11VertexShader *vertexShader = nullptr;
    ID3D11PixelShader *pixelShader = nullptr;
    ID3D11InputLayout *inputLayout = nullptr;
    ID3D11SamplerState *sampler = nullptr;
    ID3D11BlendState *blendState = nullptr;
    // 0: the quad as a triangle strip, 1: the same in the other diagonal order,
    // 2: the closed outline as a line strip.
    ID3D11Buffer *indexBuffers[3] = {nullptr, nullptr, nullptr};
};

// Everything one device creation of a render window makes: the device, its
// immediate context and swap chain, the render target and the pipeline objects
// every area unit drawn there shares. It holds one reference of each and
// releases what it still holds when it goes: the objects of a failed creation,
// or a window's earlier set after a swap.
struct DeviceObjects : DeviceObjectFields {
    DeviceObjects() = default;
    DeviceObjects(const DeviceObjects &) = delete;
    DeviceObjects &operator=(const DeviceObjects &) = delete;
    // The pipeline first, then the context (its state cleared), swap chain and device.
    ~DeviceObjects();

    void Swap(DeviceObjects &other) noexcept;
};

} // namespace Lumo
