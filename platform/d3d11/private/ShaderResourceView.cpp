/*
 * Makes shader resource views by reducing a request to one plane and a range of slices of a
 * texture. Create takes the caller's description or a default one, checks mips and slices against
 * the texture, then lets PlaneForView match the view format to a plane. The constructor derives
 * the slice range from the checked description, so it needs no checks of its own.
 */
#include "ShaderResourceView.h"

#include "DeviceLog.h"

#include <new>

namespace D3D11Soft {

namespace {

constexpr UINT kAll = 0xffffffffu;

// All ones is D3D11's way to ask for every level from the first one on; it passes just like a
// count of 1.
bool OneMip(UINT mostDetailed, UINT levels) { return mostDetailed == 0 && (levels == 1 || levels == kAll); }

// The plane a view of the given format reads, or -1 when the texture has none in that format.
int PlaneForView(Texture2D &texture, DXGI_FORMAT viewFormat)
{
    const FormatInfo &format = texture.storage().format();
    // A texture with a single plane is viewed in its own format, and an unknown format stands for
    // that one.
    if (!format.isPlanar())
        return viewFormat == format.format || viewFormat == DXGI_FORMAT_UNKNOWN ? 0 : -1;
    // R8_UNORM does not say which plane is meant, so the texture decides; a negative answer makes
    // Create refuse the view.
    if (format.format == DXGI_FORMAT_420_OPAQUE)
        return viewFormat == DXGI_FORMAT_R8_UNORM ? texture.takeOpaquePlane() : -1;
    for (int p = 0; p < format.planeCount; ++p) {
        if (format.planes[p].viewFormat == viewFormat)
            return p;
    }
    return -1;
}

// Covers mip 0 of the whole texture: a plain 2D view for one slice, an array view over all slices
// otherwise. The format is copied from the texture, so a 420_OPAQUE texture cannot be viewed this
// way: PlaneForView wants R8_UNORM for it.
D3D11_SHADER_RESOURCE_VIEW_DESC DefaultDesc(const D3D11_TEXTURE2D_DESC &texture)
{
    D3D11_SHADER_RESOURCE_VIEW_DESC desc = {};
    desc.Format = texture.Format;
    if (texture.ArraySize == 1) {
        desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
        desc.Texture2D = {0, 1};
    } else {
        desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2DARRAY;
        desc.Texture2DArray = {0, 1, 0, texture.ArraySize};
    }
    return desc;
}

} // namespace

ShaderResourceView::ShaderResourceView(Device *device, Texture2D *texture, const D3D11_SHADER_RESOURCE_VIEW_DESC &desc,
                                       int plane)
    : DeviceChild(device), texture_(texture), desc_(desc), plane_(plane)
{
    // Plain 2D views keep the defaults of the header, slice 0 and a count of 1.
    if (desc.ViewDimension == D3D11_SRV_DIMENSION_TEXTURE2DARRAY) {
        firstSlice_ = static_cast<int>(desc.Texture2DArray.FirstArraySlice);
        sliceCount_ = static_cast<int>(desc.Texture2DArray.ArraySize);
    }
}

HRESULT ShaderResourceView::Create(Device *device, ID3D11Resource *resource,
                                   const D3D11_SHADER_RESOURCE_VIEW_DESC *requested, ShaderResourceView **out)
{
    auto *texture = dynamic_cast<Texture2D *>(resource);
    if (!texture)
        return LogFailure(E_INVALIDARG, "CreateShaderResourceView: the resource is no texture of this device");
    const D3D11_TEXTURE2D_DESC &textureDesc = texture->desc();
    if (!(textureDesc.BindFlags & D3D11_BIND_SHADER_RESOURCE))
        return LogFailure(E_INVALIDARG, "CreateShaderResourceView: the texture is not bound as shader resource");
    D3D11_SHADER_RESOURCE_VIEW_DESC desc = requested ? *requested : DefaultDesc(textureDesc);
    if (desc.ViewDimension == D3D11_SRV_DIMENSION_TEXTURE2D) {
        if (!OneMip(desc.Texture2D.MostDetailedMip, desc.Texture2D.MipLevels))
            return LogFailure(E_INVALIDARG, "CreateShaderResourceView: mips beyond the first");
    } else if (desc.ViewDimension == D3D11_SRV_DIMENSION_TEXTURE2DARRAY) {
        D3D11_TEX2D_ARRAY_SRV &array = desc.Texture2DArray;
        // Resolves "all remaining slices" to a number: from slice 2 of 6 it becomes 4. The first
        // slice is compared beforehand because the unsigned subtraction would wrap.
        if (array.ArraySize == kAll && array.FirstArraySlice < textureDesc.ArraySize)
            array.ArraySize = textureDesc.ArraySize - array.FirstArraySlice;
        // The count is compared with what remains after the first slice. A sum could wrap: 2 +
        // 0xfffffffe is 0 and would look valid. The test on the first slice has to come earlier,
        // as it keeps the subtraction from wrapping.
        if (!OneMip(array.MostDetailedMip, array.MipLevels) || array.ArraySize == 0
            || array.FirstArraySlice >= textureDesc.ArraySize
            || array.ArraySize > textureDesc.ArraySize - array.FirstArraySlice)
            return LogFailure(E_INVALIDARG, "CreateShaderResourceView: slices {}+{} or mips outside the texture",
                              array.FirstArraySlice, array.ArraySize);
    } else {
        return LogFailure(E_INVALIDARG, "CreateShaderResourceView: dimension {} is not supported",
                          int(desc.ViewDimension));
    }
    const int plane = PlaneForView(*texture, desc.Format);
    if (plane < 0)
        return LogFailure(E_INVALIDARG, "CreateShaderResourceView: format {} cannot view a texture of format {}",
                          int(desc.Format), int(textureDesc.Format));
    // GetDesc then reports a real format to a caller that left it unknown.
    if (desc.Format == DXGI_FORMAT_UNKNOWN)
        desc.Format = textureDesc.Format;
    *out = new (std::nothrow) ShaderResourceView(device, texture, desc, plane);
    return *out ? S_OK : E_OUTOFMEMORY;
}

void ShaderResourceView::GetResource(ID3D11Resource **resource)
{
    HandOut<ID3D11Resource>(texture_.get(), resource);
}

void ShaderResourceView::GetDesc(D3D11_SHADER_RESOURCE_VIEW_DESC *desc)
{
    if (desc)
        *desc = desc_;
}

void *ShaderResourceView::findInterface(REFIID iid)
{
    if (IsOneOf<IUnknown, ID3D11DeviceChild, ID3D11View, ID3D11ShaderResourceView>(iid))
        return static_cast<ID3D11ShaderResourceView *>(this);
    return nullptr;
}

} // namespace D3D11Soft
