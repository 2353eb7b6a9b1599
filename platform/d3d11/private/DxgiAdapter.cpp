/*
 * Presents the software device as a DXGI adapter and lists the display outputs, building a new
 * object for each output asked for.
 */
#include "DxgiAdapter.h"

#include "DxgiOutput.h"
#include "OutputList.h"

#include <algorithm>
#include <iterator>
#include <new>
#include <vector>

namespace D3D11Soft {

HRESULT DxgiAdapter::GetParent(REFIID riid, void **parent)
{
    return CreateDXGIFactory(riid, parent);
}

HRESULT DxgiAdapter::EnumOutputs(UINT output, IDXGIOutput **out)
{
    if (!out)
        return E_INVALIDARG;
    *out = nullptr;
    // Read afresh on each call, so an index may name another output once the displays change.
    const std::vector<DXGI_OUTPUT_DESC> outputs = CurrentOutputs();
    if (output >= outputs.size())
        return DXGI_ERROR_NOT_FOUND;
    *out = new (std::nothrow) DxgiOutput(outputs[output]);
    return *out ? S_OK : E_OUTOFMEMORY;
}

HRESULT DxgiAdapter::GetDesc(DXGI_ADAPTER_DESC *desc)
{
    if (!desc)
        return E_INVALIDARG;
    *desc = {};
    const wchar_t name[] = L"Lumaris Software Adapter";
    // The range includes the terminating null.
    std::copy(std::begin(name), std::end(name), desc->Description);
    return S_OK;
}

void *DxgiAdapter::findInterface(REFIID iid)
{
    return IsOneOf<IUnknown, IDXGIObject, IDXGIAdapter>(iid) ? static_cast<IDXGIAdapter *>(this) : nullptr;
}

} // namespace D3D11Soft
