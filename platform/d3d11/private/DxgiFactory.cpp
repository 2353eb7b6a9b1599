/*
 * Implements the DXGI factory, the root from which callers reach the single adapter and make swap
 * chains. CreateDXGIFactory builds a new factory on each call, and results go out through pointers
 * that are cleared before the work starts.
 */
#include "DxgiFactory.h"

#include "Device.h"
#include "DxgiAdapter.h"
#include "SwapChain.h"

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

HRESULT DxgiFactory::CreateSwapChain(IUnknown *device, DXGI_SWAP_CHAIN_DESC *desc, IDXGISwapChain **swapChain)
{
    if (!swapChain)
        return E_INVALIDARG;
    *swapChain = nullptr;
    ID3D11Device *d3dDevice = nullptr;
    // A successful query adds a reference to the device, which is released below whether or not
    // the swap chain could be made.
    if (!device || !desc || FAILED(device->QueryInterface(__uuidof(ID3D11Device), reinterpret_cast<void **>(&d3dDevice))))
        return E_INVALIDARG;
    SwapChain *chain = nullptr;
    const HRESULT hr = SwapChain::Create(static_cast<Device *>(d3dDevice), *desc, &chain);
    d3dDevice->Release();
    if (SUCCEEDED(hr))
        *swapChain = chain;
    return hr;
}

HRESULT DxgiFactory::MakeWindowAssociation(HWND, UINT)
{
    return S_OK;
}

void *DxgiFactory::findInterface(REFIID iid)
{
    return IsOneOf<IUnknown, IDXGIObject, IDXGIFactory, IDXGIFactory1>(iid) ? static_cast<IDXGIFactory1 *>(this)
                                                                            : nullptr;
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
    // The query takes the caller's reference and the Release drops the one from creation, so an
    // unsupported interface destroys the factory and leaves nothing behind.
    const HRESULT hr = made->QueryInterface(riid, factory);
    made->Release();
    return hr;
}
