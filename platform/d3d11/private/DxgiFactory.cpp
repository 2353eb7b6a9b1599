#include "DxgiFactory.h"

#include "DxgiAdapter.h"

#include <new>

namespace D3D11Soft {

HRESULT DxgiFactory::GetParent(REFIID, void **parent)
{
    if (parent)
        *parent = nullptr;
    return E_NOINTERFACE;
}

HRESULT DxgiFactory::EnumAdapters(UINT adapter, IDXGIAdapter **out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    if (adapter > 0)
        return DXGI_ERROR_NOT_FOUND;
    *out = new (std::nothrow) DxgiAdapter;
    return *out ? S_OK : E_OUTOFMEMORY;
}

void *DxgiFactory::findInterface(REFIID iid)
{
    return IsOneOf<IUnknown, IDXGIObject, IDXGIFactory>(iid) ? static_cast<IDXGIFactory *>(this) : nullptr;
}

} // namespace D3D11Soft

HRESULT CreateDXGIFactory(REFIID riid, void **factory)
{
    if (!factory)
        return E_INVALIDARG;
    *factory = nullptr;
    auto *made = new (std::nothrow) D3D11Soft::DxgiFactory;
    if (!made)
        return E_OUTOFMEMORY;
    const HRESULT hr = made->QueryInterface(riid, factory);
    made->Release();
    return hr;
}
