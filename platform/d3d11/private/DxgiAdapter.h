#pragma once

#include "ComObject.h"
#include "dxgi.h"

namespace D3D11Soft {

// The one adapter: the software device, with the machine's display outputs.
class DxgiAdapter final : public ComObject<DxgiAdapter, IDXGIAdapter>
{
public:
    HRESULT GetParent(REFIID, void **parent) override;
    HRESULT EnumOutputs(UINT output, IDXGIOutput **out) override;
    HRESULT GetDesc(DXGI_ADAPTER_DESC *desc) override;
    void *findInterface(REFIID iid);
};

} // namespace D3D11Soft
