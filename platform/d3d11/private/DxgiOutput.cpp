#include "DxgiOutput.h"

namespace D3D11Soft {

HRESULT DxgiOutput::GetParent(REFIID, void **parent)
{
    if (parent)
        *parent = nullptr;
    return E_NOINTERFACE;
}

HRESULT DxgiOutput::GetDesc(DXGI_OUTPUT_DESC *desc)
{
    if (!desc)
        return E_INVALIDARG;
    *desc = desc_;
    return S_OK;
}

void *DxgiOutput::findInterface(REFIID iid)
{
    return IsOneOf<IUnknown, IDXGIObject, IDXGIOutput>(iid) ? static_cast<IDXGIOutput *>(this) : nullptr;
}

} // namespace D3D11Soft
