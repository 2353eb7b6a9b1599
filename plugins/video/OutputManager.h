#pragma once

#include "CaptureStatus.h"

#include <d3d11.h>
#include <wrl/client.h>

// The capture's own device and the shared capture texture of one start: the
// size of the captured output, R8G8B8A8, render target and shader resource,
// shared through a legacy handle.
class OutputManager
{
public:
    // Releases what the previous start made, then makes the device and the
    // texture for that output; *desktop receives its desktop rectangle and
    // *outputCount the number of outputs captured (1).
    CaptureStatus Setup(UINT outputIndex, RECT *desktop, UINT *outputCount);
    // Null before a set-up got that far.
    ID3D11Texture2D *CaptureTexture() const { return texture_.Get(); }
    void Release();

private:
    Microsoft::WRL::ComPtr<ID3D11Device> device_;
    Microsoft::WRL::ComPtr<ID3D11DeviceContext> context_;
    Microsoft::WRL::ComPtr<ID3D11Texture2D> texture_;
};
