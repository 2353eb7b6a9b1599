/*
 * Implements 2D textures as COM objects over a TextureStorage that several of them may share.
 * Create checks the description, then the initial data, then allocates the storage, fills it slice
 * by slice and wraps it through Open. Later writes go through update, which checks the region
 * first because the storage's own write methods do no bounds checks. The description is read from
 * the storage, so every object over it reports the same one.
 */
#include "Texture2D.h"

#include "DeviceLog.h"

#include <new>

namespace D3D11Soft {

namespace {

HRESULT CheckDesc(Device &device, const D3D11_TEXTURE2D_DESC &desc, const FormatInfo *format)
{
    // The format test must come first, as the later checks read through the pointer.
    if (!format)
        return LogFailure(E_INVALIDARG, "CreateTexture2D: format {} is not supported", int(desc.Format));
    // The limits depend on the device's feature level, so the same description can pass on one
    // device and fail on another.
    const UINT maxDimension = device.maxTextureDimension();
    if (desc.Width == 0 || desc.Height == 0 || desc.Width > maxDimension || desc.Height > maxDimension)
        return LogFailure(E_INVALIDARG, "CreateTexture2D: {}x{} is outside 1..{} at feature level 0x{:x}",
                          desc.Width, desc.Height, maxDimension, int(device.GetFeatureLevel()));
    if (desc.ArraySize == 0 || desc.ArraySize > device.maxTextureArraySize())
        return LogFailure(E_INVALIDARG, "CreateTexture2D: array size {} is outside 1..{}", desc.ArraySize,
                          device.maxTextureArraySize());
    if (desc.MipLevels > 1)
        return LogFailure(E_INVALIDARG, "CreateTexture2D: {} mip levels; only one is supported", desc.MipLevels);
    if (desc.SampleDesc.Count != 1)
        return LogFailure(E_INVALIDARG, "CreateTexture2D: {} samples; only one is supported", desc.SampleDesc.Count);
    // Planes at half resolution would lose the last column or row of an odd size to integer
    // division.
    if (format->needsEvenSize && (desc.Width % 2 || desc.Height % 2))
        return LogFailure(E_INVALIDARG, "CreateTexture2D: planar format {} needs an even size, not {}x{}",
                          int(desc.Format), desc.Width, desc.Height);
    if ((desc.BindFlags & D3D11_BIND_RENDER_TARGET) && !format->renderTarget)
        return LogFailure(E_INVALIDARG, "CreateTexture2D: format {} cannot be a render target", int(desc.Format));
    return S_OK;
}

HRESULT CheckInitialData(const D3D11_TEXTURE2D_DESC &desc, const FormatInfo &format,
                         const D3D11_SUBRESOURCE_DATA *initialData)
{
    if (!initialData) {
        return desc.Usage == D3D11_USAGE_IMMUTABLE
                   ? LogFailure(E_INVALIDARG, "CreateTexture2D: immutable texture without data")
                   : S_OK;
    }
    // Cannot overflow, because CheckDesc has already bounded the width. With 4-byte texels a width
    // of 100 needs a pitch of at least 400.
    const UINT rowBytes = desc.Width * format.planes[0].bytesPerTexel;
    // The caller's array must hold one entry per slice. Just the first plane's pitch is checked,
    // since writeRegion derives those of the other planes from it.
    for (UINT slice = 0; slice < desc.ArraySize; ++slice) {
        if (!initialData[slice].pSysMem || initialData[slice].SysMemPitch < rowBytes)
            return LogFailure(E_INVALIDARG, "CreateTexture2D: data of slice {} missing or pitch {} below {}", slice,
                              initialData[slice].SysMemPitch, rowBytes);
    }
    return S_OK;
}

} // namespace

Texture2D::Texture2D(Device *device, std::shared_ptr<TextureStorage> storage)
    : DeviceChild(device), storage_(std::move(storage))
{
}

HRESULT Texture2D::Create(Device *device, const D3D11_TEXTURE2D_DESC &requested,
                          const D3D11_SUBRESOURCE_DATA *initialData, Texture2D **out)
{
    D3D11_TEXTURE2D_DESC desc = requested;
    // Changed in the copy that the storage keeps, so GetDesc reports 1 and not the requested 0.
    if (desc.MipLevels == 0)
        desc.MipLevels = 1; // "all levels" of a single-level chain
    const FormatInfo *format = FindTextureFormat(desc.Format);
    HRESULT hr = CheckDesc(*device, desc, format);
    // The format pointer is dereferenced here, which is sound only after CheckDesc has succeeded
    // and thereby ruled out null.
    if (SUCCEEDED(hr))
        hr = CheckInitialData(desc, *format, initialData);
    if (FAILED(hr))
        return hr;
    std::string failure;
    std::shared_ptr<TextureStorage> storage = TextureStorage::Create(desc, *format, &failure);
    if (!storage)
        return LogFailure(E_OUTOFMEMORY, "CreateTexture2D: no memory for {}x{}x{} ({})", desc.Width, desc.Height,
                          desc.ArraySize, failure);
    // Without initial data the loop does not run, and unshared storage keeps the zeros it was
    // allocated with.
    for (UINT slice = 0; initialData && slice < desc.ArraySize; ++slice)
        storage->writeRegion(slice, 0, 0, desc.Width, desc.Height, initialData[slice].pSysMem,
                             initialData[slice].SysMemPitch);
    *out = Open(device, std::move(storage));
    return *out ? S_OK : E_OUTOFMEMORY;
}

Texture2D *Texture2D::Open(Device *device, std::shared_ptr<TextureStorage> storage)
{
    // Also the way to put a second object over existing storage; the result is null when the
    // object cannot be allocated.
    return new (std::nothrow) Texture2D(device, std::move(storage));
}

void Texture2D::GetType(D3D11_RESOURCE_DIMENSION *dimension)
{
    if (dimension)
        *dimension = D3D11_RESOURCE_DIMENSION_TEXTURE2D;
}

void Texture2D::GetDesc(D3D11_TEXTURE2D_DESC *desc)
{
    if (desc)
        *desc = storage_->desc();
}

HRESULT Texture2D::GetParent(REFIID riid, void **parent)
{
    return device()->QueryInterface(riid, parent);
}

HRESULT Texture2D::GetDevice(REFIID riid, void **device)
{
    // The parameter hides the method of the same name, hence the explicit this.
    return this->device()->QueryInterface(riid, device);
}

HRESULT Texture2D::GetSharedHandle(HANDLE *sharedHandle)
{
    if (!sharedHandle)
        return E_INVALIDARG;
    if (!(storage_->desc().MiscFlags & D3D11_RESOURCE_MISC_SHARED))
        return LogFailure(E_INVALIDARG, "GetSharedHandle: the texture was not created shared");
    *sharedHandle = storage_->sharedHandle();
    return S_OK;
}

void *Texture2D::findInterface(REFIID iid)
{
    // The class has two interface bases at different addresses, so each id must get the pointer of
    // its own base. IUnknown is answered from the texture branch alone, because COM compares
    // object identity by that pointer.
    if (IsOneOf<IUnknown, ID3D11DeviceChild, ID3D11Resource, ID3D11Texture2D>(iid))
        return static_cast<ID3D11Texture2D *>(this);
    if (IsOneOf<IDXGIObject, IDXGIDeviceSubObject, IDXGIResource>(iid))
        return static_cast<IDXGIResource *>(this);
    return nullptr;
}

bool Texture2D::update(UINT subresource, const D3D11_BOX *box, const void *data, UINT rowPitch)
{
    const D3D11_TEXTURE2D_DESC &desc = storage_->desc();
    // With a single mip level the subresource index is the slice index, so ArraySize is its bound.
    if (!data || desc.Usage == D3D11_USAGE_IMMUTABLE || subresource >= desc.ArraySize)
        return false;
    D3D11_BOX region = {0, 0, 0, desc.Width, desc.Height, 1};
    if (box)
        region = *box;
    // An empty or reversed box is refused, not treated as a write of nothing.
    const bool inside = region.left < region.right && region.top < region.bottom && region.right <= desc.Width
                        && region.bottom <= desc.Height && region.front < region.back;
    // Formats with reduced planes need even edges, so that the halved coordinates name whole
    // texels. A region from x = 3 would otherwise start at 1 in a half-width plane, which is texel
    // 2 of the first.
    const bool aligned = !storage_->format().needsEvenSize
                         || (region.left % 2 == 0 && region.top % 2 == 0 && region.right % 2 == 0
                             && region.bottom % 2 == 0);
    // For a reversed box this unsigned subtraction wraps, but the inside test below returns before
    // the width is used.
    const UINT width = region.right - region.left;
    if (!inside || !aligned || rowPitch < width * storage_->plane(0).bytesPerTexel)
        return false;
    storage_->writeRegion(subresource, region.left, region.top, width, region.bottom - region.top, data, rowPitch);
    return true;
}

} // namespace D3D11Soft
