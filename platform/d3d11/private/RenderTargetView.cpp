/*
 * Makes render target views after checking that the request names something this device can draw
 * into. Create completes the description, reduces it to one slice index and stores both, so
 * GetDesc later reports the completed description and not the caller's.
 */
#include "RenderTargetView.h"

#include "DeviceLog.h"

#include <new>

namespace D3D11Soft {

RenderTargetView::RenderTargetView(Device *device, Texture2D *texture, const D3D11_RENDER_TARGET_VIEW_DESC &desc,
                                   int slice)
    : DeviceChild(device), texture_(texture), desc_(desc), slice_(slice)
{
}

HRESULT RenderTargetView::Create(Device *device, ID3D11Resource *resource,
                                 const D3D11_RENDER_TARGET_VIEW_DESC *requested, RenderTargetView **out)
{
    // The cast gives null for a null resource as well as for a foreign object, so both end in
    // E_INVALIDARG.
    auto *texture = dynamic_cast<Texture2D *>(resource);
    if (!texture)
        return LogFailure(E_INVALIDARG, "CreateRenderTargetView: the resource is no texture of this device");
    const D3D11_TEXTURE2D_DESC &textureDesc = texture->desc();
    if (!(textureDesc.BindFlags & D3D11_BIND_RENDER_TARGET))
        return LogFailure(E_INVALIDARG, "CreateRenderTargetView: the texture is not bound as render target");
    D3D11_RENDER_TARGET_VIEW_DESC desc = {};
    desc.Format = textureDesc.Format;
    desc.ViewDimension = D3D11_RTV_DIMENSION_TEXTURE2D;
    if (requested)
        desc = *requested;
    // A caller's description may leave the format unknown; filling it in here lets the equality
    // check below pass.
    if (desc.Format == DXGI_FORMAT_UNKNOWN)
        desc.Format = textureDesc.Format;
    // Stays 0 for a plain 2D view, which therefore means the first slice even when the texture is
    // an array.
    int slice = 0;
    bool valid = desc.Format == textureDesc.Format;
    if (desc.ViewDimension == D3D11_RTV_DIMENSION_TEXTURE2D) {
        valid = valid && desc.Texture2D.MipSlice == 0;
    } else if (desc.ViewDimension == D3D11_RTV_DIMENSION_TEXTURE2DARRAY) {
        slice = static_cast<int>(desc.Texture2DArray.FirstArraySlice);
        // With an array of 4 slices, first slice 3 passes and 4 fails. The check uses the unsigned
        // value, so an index too large for int is refused too.
        valid = valid && desc.Texture2DArray.MipSlice == 0 && desc.Texture2DArray.ArraySize == 1
                && desc.Texture2DArray.FirstArraySlice < textureDesc.ArraySize;
    } else {
        valid = false;
    }
    if (!valid)
        return LogFailure(E_INVALIDARG, "CreateRenderTargetView: format {} dimension {}: one slice of mip 0 in the "
                                        "texture's format is supported", int(desc.Format), int(desc.ViewDimension));
    *out = new (std::nothrow) RenderTargetView(device, texture, desc, slice);
    // The nothrow new turns a lack of memory into a result code, so no exception crosses the COM
    // call.
    return *out ? S_OK : E_OUTOFMEMORY;
}

void RenderTargetView::GetResource(ID3D11Resource **resource)
{
    HandOut<ID3D11Resource>(texture_.get(), resource);
}

void RenderTargetView::GetDesc(D3D11_RENDER_TARGET_VIEW_DESC *desc)
{
    if (desc)
        *desc = desc_;
}

void *RenderTargetView::findInterface(REFIID iid)
{
    if (IsOneOf<IUnknown, ID3D11DeviceChild, ID3D11View, ID3D11RenderTargetView>(iid))
        return static_cast<ID3D11RenderTargetView *>(this);
    return nullptr;
}

} // namespace D3D11Soft
