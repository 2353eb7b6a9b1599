/*
 * Creates textures that can be shared between processes, opens them from a handle, and feeds them
 * to the pixel shader. Both factories finish the texture and its view before constructing the
 * object, and the constructor then asks the texture for its handle. Bind stores the context that
 * CopyFrom uploads through, so an upload before Bind does nothing.
 */
#include "Texture2D.h"

#include "Context.h"

namespace d3d11 {

namespace {

Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> MakeView(ID3D11Device *device, ID3D11Texture2D *texture,
                                                          DXGI_FORMAT format)
{
    D3D11_SHADER_RESOURCE_VIEW_DESC desc = {};
    desc.Format = format;
    desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    desc.Texture2D.MostDetailedMip = 0;
    desc.Texture2D.MipLevels = 1;
    Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> view;
    // Failure shows as an empty view, which both callers check.
    device->CreateShaderResourceView(texture, &desc, view.GetAddressOf());
    return view;
}

} // namespace

Texture2D::Texture2D(Microsoft::WRL::ComPtr<ID3D11Texture2D> texture,
                     Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> view)
    : m_texture(std::move(texture)), m_view(std::move(view))
{
    // Reads the member, as the parameter is empty after the move. The texture must not be null.
    // The legacy handle is not an NT handle and must not be closed with CloseHandle.
    Microsoft::WRL::ComPtr<IDXGIResource> resource;
    if (SUCCEEDED(m_texture.As(&resource)))
        resource->GetSharedHandle(&m_shareHandle);
    m_texture.As(&m_keyedMutex);
}

std::shared_ptr<Texture2D> Texture2D::CreateShared(ID3D11Device *device, int width, int height, DXGI_FORMAT format)
{
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = UINT(width);
    desc.Height = UINT(height);
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = format;
    desc.SampleDesc = {1, 0};
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    desc.MiscFlags = D3D11_RESOURCE_MISC_SHARED;
    Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
    if (FAILED(device->CreateTexture2D(&desc, nullptr, texture.GetAddressOf())))
        return nullptr;
    Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> view = MakeView(device, texture.Get(), format);
    if (!view)
        return nullptr;
    return std::make_shared<Texture2D>(std::move(texture), std::move(view));
}

std::shared_ptr<Texture2D> Texture2D::OpenShared(ID3D11Device *device, HANDLE handle)
{
    Microsoft::WRL::ComPtr<ID3D11Texture2D> texture;
    if (FAILED(device->OpenSharedResource(handle, __uuidof(ID3D11Texture2D),
                                          reinterpret_cast<void **>(texture.GetAddressOf()))))
        return nullptr;
    D3D11_TEXTURE2D_DESC desc = {};
    texture->GetDesc(&desc);
    Microsoft::WRL::ComPtr<ID3D11ShaderResourceView> view;
    // A view on a texture made without this flag would fail, so such a texture is returned without
    // one and can still be reached through Texture().
    if (desc.BindFlags & D3D11_BIND_SHADER_RESOURCE) {
        view = MakeView(device, texture.Get(), desc.Format);
        if (!view)
            return nullptr;
    }
    return std::make_shared<Texture2D>(std::move(texture), std::move(view));
}

// Asks the texture itself, so the answer also holds for one opened by handle.
std::uint32_t Texture2D::Width() const
{
    D3D11_TEXTURE2D_DESC desc = {};
    m_texture->GetDesc(&desc);
    return desc.Width;
}

std::uint32_t Texture2D::Height() const
{
    D3D11_TEXTURE2D_DESC desc = {};
    m_texture->GetDesc(&desc);
    return desc.Height;
}

void Texture2D::Bind(const std::shared_ptr<Context> &context)
{
    // Stored before the view is checked, so that CopyFrom also works on a texture without a view.
    m_context = context;
    if (!m_view)
        return;
    ID3D11ShaderResourceView *views[] = {m_view.Get()};
    context->Get()->PSSetShaderResources(0, 1, views);
}

void Texture2D::CopyFrom(const void *pixels, std::uint32_t rowPitch)
{
    if (!pixels || !m_context)
        return;
    // The null box means the whole texture. rowPitch is the byte distance between rows: 640 pixels
    // of 4 bytes without padding give 2560. The source must cover every row.
    m_context->Get()->UpdateSubresource(m_texture.Get(), 0, nullptr, pixels, rowPitch, 0);
    // Submits the queued upload now; otherwise it could wait in this device's command buffer while
    // another process reads the shared texture.
    m_context->Get()->Flush();
}

} // namespace d3d11
