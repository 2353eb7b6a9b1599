#pragma once

#include "ComObject.h"
#include "dxgi.h"

namespace D3D11Soft {

// Lists the adapters (there is exactly one) and makes swap chains for windows.
class DxgiFactory final : public ComObject<DxgiFactory, IDXGIFactory1>
{
public:
    HRESULT GetParent(REFIID, void **parent) override;
    HRESULT EnumAdapters(UINT adapter, IDXGIAdapter **out) override;
    HRESULT CreateSwapChain(IUnknown *device, DXGI_SWAP_CHAIN_DESC *desc, IDXGISwapChain **swapChain) override;
    HRESULT MakeWindowAssociation(HWND window, UINT flags) override;
    void *findInterface(REFIID iid);
};

} // namespace D3D11Soft
