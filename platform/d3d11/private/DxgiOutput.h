#pragma once

#include "ComObject.h"
#include "dxgi.h"

namespace D3D11Soft {

// One display output, described as it was when the adapter listed it. Its only
// mode is its current one: the desktop size at the screen's refresh rate.
class DxgiOutput final : public ComObject<DxgiOutput, IDXGIOutput1>
{
public:
    explicit DxgiOutput(const DXGI_OUTPUT_DESC &desc) : desc_(desc) {}

    HRESULT GetParent(REFIID, void **parent) override;
    HRESULT GetDesc(DXGI_OUTPUT_DESC *desc) override;
    HRESULT GetDisplayModeList(DXGI_FORMAT format, UINT flags, UINT *numModes, DXGI_MODE_DESC *desc) override;
    HRESULT DuplicateOutput(IUnknown *device, IDXGIOutputDuplication **outputDuplication) override;
    void *findInterface(REFIID iid);

private:
    DXGI_OUTPUT_DESC desc_;
};

} // namespace D3D11Soft
