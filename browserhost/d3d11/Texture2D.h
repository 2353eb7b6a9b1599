#pragma once

#include <d3d11.h>
#include <wrl/client.h>

#include <cstdint>
#include <memory>

namespace d3d11 {

class Context;

// A 2D texture that carries a legacy shared handle, so that another process
// opens it, with the view that effects sample it through (when it has one).
class Texture2D
{
public:
    // A shareable texture of the size and format with its view; empty when
    // either cannot be made.
    static std::shared_ptr<Texture2D> CreateShared(ID3D11Device *device, int width, int height, DXGI_FORMAT format);
    // The texture behind another's shared handle. It gets a view only when it
    // was made for shader input; empty when it cannot be opened or viewed.
    static std::shared_ptr<Texture2D> OpenShared(ID3D11Device *device, HANDLE handle);

    std::uint32_t Width() const;
    std::uint32_t Height() const;
    HANDLE ShareHandle() const { return m_shareHandle; }
    ID3D11Texture2D *Texture() const { return m_texture.Get(); }

    // Remembers the context; a view goes to pixel shader slot 0.
    void Bind(const std::shared_ptr<Context> &context);
    // Uploads the whole texture on the bound context and flushes.
    void CopyFrom(const void *pixels, std::uint32_t rowPitch);

    Texture2D(Microsoft::WRL::ComPtr<ID3D11Texture2D> texture, Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> view);

private:
    HANDLE m_shareHandle = nullptr;
    Microsoft::WRL::ComPtr<ID3D11Texture2D> m_texture;
    Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> m_view;
    Microsoft::WRL::ComPtr<IDXGIKeyedMutex> m_keyedMutex;
    std::shared_ptr<Context> m_context;
};

} // namespace d3d11
