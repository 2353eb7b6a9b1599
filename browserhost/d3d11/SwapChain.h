#pragma once

#include <d3d11.h>
#include <wrl/client.h>

#include <QByteArray>

#include <memory>

namespace d3d11 {

class Context;

// A window's swap chain with its render target, sampler and blend state.
// Its size is the one of the last successful Resize (0 before).
class SwapChain
{
public:
    // The chain for `window`, bound to the immediate context as its target;
    // empty, with a debug message, when a step fails.
    static std::shared_ptr<SwapChain> Create(ID3D11Device *device, ID3D11DeviceContext *immediate, HWND window,
                                             int width, int height);

    void Bind(const std::shared_ptr<Context> &context);
    void Clear(float red, float green, float blue, float alpha);
    void Present(int syncInterval);
    // Follows the window's size; does nothing before Bind, for a size below 1
    // or for the size it has.
    void Resize(int width, int height);
    // The back buffer as a PNG file; false before Bind or when it cannot be written.
    bool SaveToFile(const wchar_t *path);
    // The back buffer as PNG bytes; empty before Bind or when it cannot be read.
    QByteArray SaveToMemory();

    int Width() const { return m_width; }
    int Height() const { return m_height; }

    SwapChain(Microsoft::WRL::ComPtr<ID3D11SamplerState> sampler, Microsoft::WRL::ComPtr<ID3D11BlendState> blend,
              Microsoft::WRL::ComPtr<IDXGISwapChain> swapChain,
              Microsoft::WRL::ComPtr<ID3D11RenderTargetView> renderTarget);

private:
    bool RemakeRenderTarget(int width, int height);
    void SetViewport(ID3D11DeviceContext *context, int width, int height);

    Microsoft::WRL::ComPtr<ID3D11SamplerState> m_sampler;
    Microsoft::WRL::ComPtr<ID3D11BlendState> m_blend;
    Microsoft::WRL::ComPtr<IDXGISwapChain> m_swapChain;
    Microsoft::WRL::ComPtr<ID3D11RenderTargetView> m_renderTarget;
    std::shared_ptr<Context> m_context;
    int m_width = 0;
    int m_height = 0;
};

} // namespace d3d11
