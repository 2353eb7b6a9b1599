#pragma once

#include "ComObject.h"
#include "dxgi.h"

namespace D3D11Soft {

// Lists the adapters: there is exactly one.
class DxgiFactory final : public ComObject<DxgiFactory, IDXGIFactory>
{
public:
    HRESULT GetParent(REFIID, void **parent) override;
    HRESULT EnumAdapters(UINT adapter, IDXGIAdapter **out) override;
    void *findInterface(REFIID iid);
};

} // namespace D3D11Soft
