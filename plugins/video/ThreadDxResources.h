#pragma once

#include "CaptureStatus.h"

#include <d3d11.h>
#include <wrl/client.h>

// A capture thread's own device and the pipeline objects it draws dirty
// rectangles with.
struct ThreadDxResources {
    Microsoft::WRL::ComPtr<ID3D11Device> device;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> context;
    Microsoft::WRL::ComPtr<ID3D11VertexShader> vertexShader;
    Microsoft::WRL::ComPtr<ID3D11PixelShader> pixelShader;
    Microsoft::WRL::ComPtr<ID3D11InputLayout> inputLayout;
    Microsoft::WRL::ComPtr<ID3D11SamplerState> sampler;

    // Creates the device, both shaders, the input layout (set on the context)
    // and the linear, clamped sampler.
    CaptureStatus Initialize();
    void Release();
};
