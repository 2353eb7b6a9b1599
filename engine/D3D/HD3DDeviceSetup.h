#pragma once

#include "DeviceObjects.h"

#include <d3dcompiler.h>

#include <functional>
#include <string>

namespace Lumo {

// The device steps every render window takes, the canvas and the deputy
// outputs alike: device and swap chain with the driver fall-back, the screen
// and time constant buffers, the shaders with their ".cso" cache, the index
// buffers of a quad, sampler, blend state, back-buffer view, and the pipeline
// bound once. Every failure is logged where it happens; a failed creation keeps
// nothing of what it made.
class HD3DDeviceSetup
{
public:
    using ShaderLoader = std::function<HRESULT(const wchar_t *file, const char *entry, const char *profile,
                                               ID3DBlob **result)>;

    struct Request {
        DXGI_SWAP_CHAIN_DESC swapChain = {};
        // The 80-byte block at b0, its first contents.
        const void *screenBlock = nullptr;
        // "<folder>/Effects/default.fx".
        std::wstring effectFile;
        ShaderLoader loadShader;
        // The deputy outputs bind b0 at the geometry stage too.
        bool geometryStageScreenBlock = false;
        // The canvas names two failing calls through its "d3dDevice_" member.
        bool canvasSpelling = false;
    };

    // Every step in order; on success the objects are in made, bound to its context.
    static HRESULT Create(const Request &request, DeviceObjects &made);

    // The steps one at a time, for a caller that draws into a texture of its own.
    static HRESULT CreateDeviceAndSwapChain(const DXGI_SWAP_CHAIN_DESC &desc, DeviceObjects &made);
    static HRESULT CreateConstantBuffers(const void *screenBlock, DeviceObjects &made);
    static HRESULT CreateShaders(const std::wstring &effectFile, const ShaderLoader &loadShader, DeviceObjects &made);
    static HRESULT CreateIndexBuffers(DeviceObjects &made);
    static HRESULT CreateStates(bool canvasSpelling, DeviceObjects &made);
    static HRESULT CreateRenderTarget(bool canvasSpelling, DeviceObjects &made);
    // Viewport, back-buffer view, shaders, sampler and the constant blocks at b0 and b2.
    static void BindPipeline(DeviceObjects &made, UINT width, UINT height, bool geometryStageScreenBlock);

    // The swap chain of a window's back buffers, B8G8R8A8 at the window's size.
    static DXGI_SWAP_CHAIN_DESC SwapChainDesc(UINT width, UINT height, HWND window, bool fullScreen, UINT bufferCount,
                                              DXGI_SWAP_EFFECT effect);
    // The blend state every render window draws with: colour by source alpha over
    // the destination, alpha as the sum of both.
    static D3D11_BLEND_DESC BlendDesc();
    // An R8G8B8A8 texture to draw into and to read from, one level, one slice.
    static D3D11_TEXTURE2D_DESC RenderTextureDesc(UINT width, UINT height);
};

} // namespace Lumo
