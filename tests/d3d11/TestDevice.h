#pragma once

#include "d3d11.h"
#include "D3D11TestHooks.h"

#include <wrl/client.h>

using Microsoft::WRL::ComPtr;

// Where a call that names the interface it hands out writes it (QueryInterface,
// GetBuffer, OpenSharedResource); what the holder had is released first.
template<typename T>
void **Slot(ComPtr<T> &holder)
{
    return reinterpret_cast<void **>(holder.ReleaseAndGetAddressOf());
}

// A WARP device with its immediate context; the test hooks are reset around it.
struct TestDevice {
    ComPtr<ID3D11Device> device;
    ComPtr<ID3D11DeviceContext> context;
    D3D_FEATURE_LEVEL level = D3D_FEATURE_LEVEL(0);

    HRESULT create()
    {
        return D3D11CreateDevice(nullptr, D3D_DRIVER_TYPE_WARP, nullptr, 0, nullptr, 0, D3D11_SDK_VERSION,
                                 device.ReleaseAndGetAddressOf(), &level, context.ReleaseAndGetAddressOf());
    }
};

// The legacy shared handle of a texture made shared; null otherwise.
inline HANDLE SharedHandleOf(ID3D11Texture2D *texture)
{
    ComPtr<IDXGIResource> resource;
    HANDLE handle = nullptr;
    if (SUCCEEDED(texture->QueryInterface(__uuidof(IDXGIResource), Slot(resource))))
        resource->GetSharedHandle(&handle);
    return handle;
}

inline D3D11_TEXTURE2D_DESC TextureDesc(UINT width, UINT height, DXGI_FORMAT format, UINT slices = 1,
                                        UINT misc = 0)
{
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = width;
    desc.Height = height;
    desc.MipLevels = 1;
    desc.ArraySize = slices;
    desc.Format = format;
    desc.SampleDesc = {1, 0};
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    desc.MiscFlags = misc;
    return desc;
}

inline HRESULT CreateTexture(ID3D11Device *device, const D3D11_TEXTURE2D_DESC &desc,
                             const D3D11_SUBRESOURCE_DATA *data, ID3D11Texture2D **texture)
{
    return device->CreateTexture2D(&desc, data, texture);
}
