// Texture upload of an area unit: pictures, planes, files, shared handles and image lists.

#include "IHD3DAreaUnitBase.h"

#include "HDeviceCallLog.h"
#include "HTexturePlanes.h"
#include "HLogger.h"
#include "HPictureFile.h"
#include "HPictureStrip.h"
#include "IHAreaStateModel.h"

#include <HUpdateTextureHandle.h>
#include <QImageReader>
#include <QStringList>
#include <d3dx11.h>
#include <wrl/client.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

using Microsoft::WRL::ComPtr;

namespace Lumo {

namespace {

// Describes a view of a plain, non-array 2D texture that starts at mip 0 and covers mipLevels
// levels. The tiled textures go through HTexturePlanes::ArrayViewDesc instead.
D3D11_SHADER_RESOURCE_VIEW_DESC PlainViewDesc(DXGI_FORMAT format, UINT mipLevels)
{
    D3D11_SHADER_RESOURCE_VIEW_DESC desc{};
    desc.Format = format;
    desc.ViewDimension = D3D11_SRV_DIMENSION_TEXTURE2D;
    desc.Texture2D = D3D11_TEX2D_SRV{0, mipLevels};
    return desc;
}

// The texture and picture formats of an image list, chosen from its first picture.
struct ListFormat {
    DXGI_FORMAT texture;
    QImage::Format image;
    int code;
};

// Pairs the texture format with the picture format whose bytes lie in the same order: a 32-bit
// ARGB value is stored as B, G, R, A on a little-endian machine and so fits B8G8R8A8. A format
// without a case of its own, such as 8-bit greyscale, gets the RGBA8888 pair.
ListFormat ListFormatOf(QImage::Format format)
{
    switch (format) {
    case QImage::Format_RGB32:
        return {DXGI_FORMAT_B8G8R8A8_UNORM, format, TextureRgb32};
    case QImage::Format_ARGB32:
        // A list uses a code of its own here, not the TextureArgb32 that single pictures, files
        // and shared handles get.
        return {DXGI_FORMAT_B8G8R8A8_UNORM, format, TextureArgb32List};
    case QImage::Format_RGBX8888:
        return {DXGI_FORMAT_R8G8B8A8_UNORM, format, TextureRgbx8888};
    default:
        return {DXGI_FORMAT_R8G8B8A8_UNORM, QImage::Format_RGBA8888, TextureRgba8888};
    }
}

// Splits at semicolons into rows and at commas into files: "a.png,b.png;c.png" gives {a.png,
// b.png} and {c.png}. Empty parts are kept, so a trailing semicolon adds a row that holds one
// empty name.
QList<QStringList> ListRows(const QString &list)
{
    QList<QStringList> rows;
    for (const QString &row : list.split(';'))
        rows.append(row.split(','));
    return rows;
}


} // namespace

// Writes into the installed textures when code and size are unchanged, and otherwise builds a new
// set through CreatePlaneTextures. A true result does not prove an upload: it also comes back when
// the device, context or lock is not there yet.
bool IHD3DAreaUnitBase::CreateTextureAndUpdateData(int code, int width, int height, void **planes, int *rowPitches,
                                                   bool recreate)
{
    if (destroying || !planes)
        return false;
    // Returning here leaves imagePending as the caller set it, so a picture stored by
    // UpdateTexture stays marked as waiting.
    if (!d3dDevice || !d3dContext || !rwLock)
        return true;
    // The upload writes through references of its own: a clear or new content
    // may install other textures meanwhile and release these. A texture the
    // unit no longer made itself (a file or a shared handle) is never written in place.
    std::array<ComPtr<ID3D11Texture2D>, kMaxViews> targets;
    int count = 0;
    const SIZE content = ContentSize();
    if (!recreate && width == content.cx && height == content.cy) {
        textureLock.LockRun([&] {
            // viewCount can be above zero while textures[0] is null, because files and shared
            // handles install views alone. Such content leaves count at 0 and takes the path that
            // creates textures.
            if (code != formatCode || viewCount == 0 || !textures[0])
                return;
            count = viewCount;
            // Assigning a raw pointer to a ComPtr adds a reference. This has to happen under
            // textureLock, or InstallTextures could release a texture between the read and the
            // added reference.
            std::copy(textures, textures + count, targets.begin());
        });
    }
    if (count > 0) {
        const std::vector<HTexturePlanes::Plane> layout = HTexturePlanes::PlanesOf(code, width, height);
        // One lock spans the planes of a frame, so another holder of rwLock does not meet new luma
        // beside old chroma. Testing destroying in the loop ends the work after the current plane.
        rwLock->LockRun([&] {
            for (int i = 0; i < count && i < int(layout.size()) && !destroying; ++i) {
                // A null plane is skipped and its texture keeps the former pixels. Without
                // rowPitches, a pitch of 0 is passed on.
                if (targets[size_t(i)] && planes[i])
                    UploadPlane(code, targets[size_t(i)].Get(), planes[i], rowPitches ? rowPitches[i] : 0,
                                layout[i].width, layout[i].height);
            }
        });
        if (imagePending || exitSync)
            AnnounceNewFrame();
    } else {
        CreatePlaneTextures(code, width, height, planes, rowPitches);
        if (!exitSync)
            AnnounceNewFrame();
    }
    return true;
}

// The flag is cleared before the signal, so whoever wakes up on it no longer finds the picture
// marked as pending.
void IHD3DAreaUnitBase::AnnounceNewFrame()
{
    imagePending = false;
    SignalNewFrame();
}

// Builds one texture and one view for each plane, fills them and installs the set as a whole.
// Until InstallTextures runs, the new textures are known to this call alone and the former ones
// stay in use.
void IHD3DAreaUnitBase::CreatePlaneTextures(int code, int width, int height, void **planes, int *rowPitches)
{
    formatCode = code;
    const std::vector<HTexturePlanes::Plane> layout = HTexturePlanes::PlanesOf(code, width, height);
    int arraySize = 1;
    SIZE tile{width, height};
    // Content with a single plane may exceed the largest texture side and is then cut into array
    // slices. With a limit of 16384, 20000x10000 gives 19999 / 16384 + 1 = 2 columns and 1 row:
    // two slices of 16384x10000. Subtracting 1 first keeps a width of exactly 16384 in one column.
    // Content with several planes stays in one slice.
    if (layout.size() == 1) {
        const int cols = (width - 1) / maxTextureDimension + 1;
        const int rows = (height - 1) / maxTextureDimension + 1;
        arraySize = std::max(cols * rows, 1);
        tile = SIZE{std::min(width, maxTextureDimension), std::min(height, maxTextureDimension)};
    }
    SetContentSize(width, height, width, height);
    // Has to follow SetContentSize, which resets the tile to the full content size.
    SetTileSize(tile.cx, tile.cy);
    ID3D11Texture2D *created[kMaxViews] = {};
    ID3D11ShaderResourceView *views[kMaxViews] = {};
    for (size_t i = 0; i < layout.size(); ++i) {
        const HTexturePlanes::Plane &plane = layout[i];
        // The minimum cuts a large single plane down to the tile, while a plane smaller than the
        // tile, such as subsampled chroma, keeps its own size.
        const D3D11_TEXTURE2D_DESC desc = HTexturePlanes::SharedTextureDesc(plane.format, std::min(plane.width, int(tile.cx)),
                                                            std::min(plane.height, int(tile.cy)), arraySize);
        HRESULT hr = d3dDevice->CreateTexture2D(&desc, nullptr, &created[i]);
        if (FAILED(hr)) {
            LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateTexture2D", hr);
            // The failed plane leaves null in its slot and the others keep their index. If it is
            // the first plane, the null textures[0] makes the next CreateTextureAndUpdateData
            // build the set again.
            continue;
        }
        const D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = HTexturePlanes::ArrayViewDesc(plane.format, desc);
        hr = d3dDevice->CreateShaderResourceView(created[i], &viewDesc, &views[i]);
        if (FAILED(hr)) {
            LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateShaderResourceView", hr);
            continue;
        }
        // The texture was created without initial data, so with a null plane it exists but is not
        // filled.
        if (planes[i]) {
            rwLock->LockRun([&] {
                UploadPlane(code, created[i], planes[i], rowPitches ? rowPitches[i] : 0, plane.width, plane.height);
            });
        }
    }
    InstallTextures(created, views, int(layout.size()));
}

void IHD3DAreaUnitBase::UploadPlane(int code, ID3D11Texture2D *texture, const void *pixels, int rowPitch,
                                    int width, int height)
{
    HTexturePlanes::UploadPlane(d3dContext, rwLock, code, texture, pixels, rowPitch, width, height);
}

// Takes over the references in both arrays without adding any, so callers must not release them
// afterwards. A null created array marks a texture the unit did not make: textures[] stays empty,
// which rules out writing in place, and the view's own reference keeps the texture alive. The
// views array must have kMaxViews entries, with null in the unused ones.
void IHD3DAreaUnitBase::InstallTextures(ID3D11Texture2D **created, ID3D11ShaderResourceView **views, int count)
{
    textureLock.LockRun([&] {
        SafeRelease(textures);
        // Views from an earlier install that still wait in pendingViews are dropped here;
        // overwriting the slots without this would leak them.
        SafeRelease(pendingViews);
        for (int i = 0; i < kMaxViews; ++i) {
            textures[i] = created ? created[i] : nullptr;
            pendingViews[i] = views[i];
        }
        // Count, arrays and flags change under one lock, so a reader holding textureLock sees a
        // count that belongs to these views.
        viewCount = count;
        viewsPending = true;
        constantsDirty = true;
    });
}

// Keeps a copy of the picture in the image member and uploads from that copy, so the caller's
// pixels are not needed after the return. A null picture is ignored and the former content stays.
void IHD3DAreaUnitBase::UpdateTexture(const QImage &picture)
{
    if (destroying || picture.isNull())
        return;
    QImage source = picture;
    int code = TextureRgb32;
    switch (source.format()) {
    case QImage::Format_RGB32:
        code = TextureRgb32;
        break;
    case QImage::Format_ARGB32:
        code = TextureArgb32;
        break;
    case QImage::Format_RGBX8888:
        code = TextureRgbx8888;
        break;
    case QImage::Format_RGBA8888:
        code = TextureRgba8888;
        break;
    default:
        source = source.convertToFormat(QImage::Format_ARGB32);
        break;
    }
    void *planes[kMaxViews] = {};
    int pitches[kMaxViews] = {};
    {
        std::lock_guard<std::mutex> guard(imageMutex);
        // Equal height and stride mean equal byte counts, so the old buffer can be reused without
        // a new allocation. A 1920x1080 picture of 32 bits has 7680 bytes per line and 8,294,400
        // in all.
        if (image.format() == source.format() && image.height() == source.height()
            && image.bytesPerLine() == source.bytesPerLine()) {
            std::memcpy(image.bits(), source.constBits(), size_t(source.bytesPerLine()) * source.height());
        } else {
            // QImage shares its pixels on plain assignment, and may even wrap a buffer owned by
            // someone else. copy() gives the unit pixels of its own.
            image = source.copy();
        }
        planes[0] = image.bits();
        pitches[0] = int(image.bytesPerLine());
        imageFormat = image.format();
    }
    sharedHandled = false;
    // Must be set before the call below, which reads it to decide whether an upload in place is
    // announced.
    imagePending = true;
    CreateTextureAndUpdateData(code, source.width(), source.height(), planes, pitches, false);
}

// Loads a picture file straight into a texture with one mip level and publishes its shared handle.
// A load that fails still installs an empty set, publishes a null handle and, unless exitSync is
// set, announces it, so the former picture does not stay.
bool IHD3DAreaUnitBase::UpdateTexture(const wchar_t *imagePath)
{
    if (destroying || !imagePath || !d3dDevice)
        return false;
    D3DX11_IMAGE_LOAD_INFO info{};
    info.MipLevels = 1;
    // An immutable texture cannot be written after creation. That fits the null texture array
    // given to InstallTextures below, which keeps later uploads from writing into it.
    info.Usage = D3D11_USAGE_IMMUTABLE;
    info.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    info.MiscFlags = D3D11_RESOURCE_MISC_SHARED;
    info.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    info.MipFilter = D3DX11_FILTER_LINEAR;
    ComPtr<ID3D11Resource> resource;
    HRESULT hr = D3DX11CreateTextureFromFileW(d3dDevice, imagePath, &info, nullptr, resource.GetAddressOf(), nullptr);
    ID3D11ShaderResourceView *views[kMaxViews] = {};
    HANDLE handle = nullptr;
    int count = 0;
    ComPtr<ID3D11Texture2D> texture;
    if (SUCCEEDED(hr))
        hr = resource.As(&texture);
    if (SUCCEEDED(hr)) {
        D3D11_TEXTURE2D_DESC desc{};
        texture->GetDesc(&desc);
        formatCode = TextureArgb32;
        SetBlockTextureFormat(TextureArgb32);
        SetContentSize(int(desc.Width), int(desc.Height), int(desc.Width), int(desc.Height));
        const D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = PlainViewDesc(desc.Format, 1);
        hr = d3dDevice->CreateShaderResourceView(texture.Get(), &viewDesc, &views[0]);
        if (FAILED(hr)) {
            LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateShaderResourceView", hr);
        } else {
            hr = SharedHandleOf(texture.Get(), &handle);
            count = SUCCEEDED(hr) ? 1 : 0;
        }
    }
    // The view may have been made before the shared handle failed. It is given up then, since a
    // count of 0 must not come with a live view.
    if (count == 0)
        SafeRelease(views[0]);
    InstallTextures(nullptr, views, count);
    PublishHandles(formatCode, 0, {handle, nullptr, nullptr, nullptr});
    if (!exitSync) {
        // Set before the signal, so a receiver already finds the new source marked as a shared
        // one.
        sharedHandled = true;
        AnnounceNewFrame();
    }
    return SUCCEEDED(hr);
}

// Works for textures created with the shared flag. The handle it yields is not an NT handle: it is
// not closed with CloseHandle and is of use no longer than the texture lives. Callers set their
// handle to null first, so a failure leaves null to publish.
HRESULT IHD3DAreaUnitBase::SharedHandleOf(ID3D11Texture2D *texture, HANDLE *handle)
{
    ComPtr<IDXGIResource> shared;
    HRESULT hr = texture->QueryInterface(IID_IDXGIResource, reinterpret_cast<void **>(shared.GetAddressOf()));
    if (SUCCEEDED(hr))
        hr = shared->GetSharedHandle(handle);
    if (FAILED(hr))
        LUMO_LOG_DEVICE_CALL_FAILED("sharedResource->GetSharedHandle", hr);
    return hr;
}

// Overwrites all four entries, so handles of an earlier source with several planes do not linger
// behind a single one. Entry 0 is also what the shared-handle uploads compare against to recognise
// a source they already show.
void IHD3DAreaUnitBase::PublishHandles(int format, int flag, std::array<HANDLE, 4> handles)
{
    textureLock.LockRun([&] {
        sharedTextureHandleds->format = format;
        sharedTextureHandleds->flag = quint8(flag);
        std::copy(handles.begin(), handles.end(), sharedTextureHandleds->handles);
    });
}

// Sets content, tile and page size together under timingLock and copies the content size to the
// state model. The tile starts out equal to the content; callers with smaller tiles or textures
// call SetTileSize right after.
void IHD3DAreaUnitBase::SetContentSize(int width, int height, int pageWidth, int pageHeight)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    textureWidth = width;
    textureHeight = height;
    tileWidth = width;
    tileHeight = height;
    this->pageWidth = pageWidth;
    this->pageHeight = pageHeight;
    state->sourceWidth = width;
    state->sourceHeight = height;
}

void IHD3DAreaUnitBase::SetTileSize(int width, int height)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    tileWidth = width;
    tileHeight = height;
}

// Writes the code into the constant block, from where GetTextureFormat reads it. formatCode is a
// separate member that the upload methods set themselves.
void IHD3DAreaUnitBase::SetBlockTextureFormat(int code)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    cbItemFrame.textureFormat = code;
}

void IHD3DAreaUnitBase::SetBlockTextureMode(bool textureMode)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    cbItemFrame.textureMode = textureMode ? TextureMirrorV : TextureUnmirrored;
}

// Shows a texture opened from a shared handle. False can mean a failure, but also that the same
// handle is already shown and nothing was opened again.
bool IHD3DAreaUnitBase::UpdateTexture(void *sharedHandle, bool reopen, bool textureMode, int minWidth,
                                      int minHeight, int pageWidth, int pageHeight)
{
    if (destroying || !sharedHandle || !d3dDevice)
        return false;
    // Comes before the test for an unchanged handle, so a new mirror setting is stored even when
    // the texture is not reopened.
    SetBlockTextureMode(textureMode);
    // The viewCount test allows a retry: a failed open still publishes the handle but installs no
    // views, so the next call with the same handle opens it again.
    if (sharedHandle == sharedTextureHandleds->handles[0] && viewCount != 0 && !reopen)
        return false;
    ComPtr<ID3D11Texture2D> texture;
    HRESULT hr = d3dDevice->OpenSharedResource(sharedHandle, IID_ID3D11Texture2D,
                                               reinterpret_cast<void **>(texture.GetAddressOf()));
    ID3D11ShaderResourceView *views[kMaxViews] = {};
    int count = 0;
    if (SUCCEEDED(hr)) {
        D3D11_TEXTURE2D_DESC desc{};
        texture->GetDesc(&desc);
        // The content is at least the minimum size while the tile keeps the real one. A 1280x720
        // texture with a minimum of 1920x1080 gives content of 1920x1080 and a tile of 1280x720.
        SetContentSize(std::max(int(desc.Width), minWidth), std::max(int(desc.Height), minHeight), pageWidth,
                       pageHeight);
        SetTileSize(int(desc.Width), int(desc.Height));
        // NV12 holds both planes in one texture, and the view format picks the plane: R8 reads
        // luma, R8G8 reads the interleaved chroma.
        if (desc.Format == DXGI_FORMAT_NV12) {
            const D3D11_SHADER_RESOURCE_VIEW_DESC luma = HTexturePlanes::ArrayViewDesc(DXGI_FORMAT_R8_UNORM, desc);
            const D3D11_SHADER_RESOURCE_VIEW_DESC chroma = HTexturePlanes::ArrayViewDesc(DXGI_FORMAT_R8G8_UNORM, desc);
            hr = d3dDevice->CreateShaderResourceView(texture.Get(), &luma, &views[count]);
            count += SUCCEEDED(hr) ? 1 : 0;
            hr = d3dDevice->CreateShaderResourceView(texture.Get(), &chroma, &views[count]);
            count += SUCCEEDED(hr) ? 1 : 0;
            if (SUCCEEDED(hr))
                formatCode = TextureYuvTwoPlane;
        } else {
            const D3D11_SHADER_RESOURCE_VIEW_DESC own = HTexturePlanes::ArrayViewDesc(desc.Format, desc);
            hr = d3dDevice->CreateShaderResourceView(texture.Get(), &own, &views[0]);
            count = SUCCEEDED(hr) ? 1 : 0;
            formatCode = desc.Format == DXGI_FORMAT_R8G8B8A8_UNORM ? TextureRgba8888 : TextureArgb32;
        }
        SetBlockTextureFormat(formatCode);
    }
    InstallTextures(nullptr, views, count);
    PublishHandles(formatCode, 0, {sharedHandle, nullptr, nullptr, nullptr});
    constantsDirty = true;
    if (GetSpecifiedBgColor()) {
        UpdateBackColor(DirectX::XMFLOAT4(0.0f, 0.0f, 0.0f, 0.0f));
        EnabledBackgrounp(true);
        backgroundConstantsDirty = true;
    }
    if (!exitSync) {
        sharedHandled = true;
        AnnounceNewFrame();
    }
    return SUCCEEDED(hr);
}

// Shows a picture described by up to four shared handles. The format of the first texture decides
// where the other planes come from: a planar texture supplies them itself through AddPlaneViews,
// otherwise AddHandleViews opens the further handles.
bool IHD3DAreaUnitBase::UpdateTextures(const HUpdateTextureHandle *handles, bool reopen, bool limitedRange,
                                       bool textureMode, int minWidth, int minHeight)
{
    if (destroying || !handles || !d3dDevice)
        return false;
    {
        // SetBlockTextureMode locks timingLock a second time, which works because the mutex is
        // recursive. The outer guard makes mirror mode and range change as one step.
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        SetBlockTextureMode(textureMode);
        cbItemFrame.limitedRange = limitedRange ? 1 : 0;
    }
    // The first handle alone is compared. If just one of the other planes has changed, the caller
    // has to pass reopen.
    if (handles->handles[0] == sharedTextureHandleds->handles[0] && viewCount != 0 && !reopen)
        return false;

    ID3D11ShaderResourceView *views[kMaxViews] = {};
    int count = 0;
    ComPtr<ID3D11Texture2D> texture;
    HRESULT hr = d3dDevice->OpenSharedResource(handles->handles[0], IID_ID3D11Texture2D,
                                               reinterpret_cast<void **>(texture.GetAddressOf()));
    if (SUCCEEDED(hr)) {
        D3D11_TEXTURE2D_DESC desc{};
        texture->GetDesc(&desc);
        // The first view reads luma: 8-bit planar formats need R8, the 10- and 16-bit ones R16.
        // Other textures are viewed in their own format.
        DXGI_FORMAT lumaFormat = desc.Format;
        if (desc.Format == DXGI_FORMAT_NV12 || desc.Format == DXGI_FORMAT_420_OPAQUE)
            lumaFormat = DXGI_FORMAT_R8_UNORM;
        else if (desc.Format == DXGI_FORMAT_P010 || desc.Format == DXGI_FORMAT_P016)
            lumaFormat = DXGI_FORMAT_R16_UNORM;
        const D3D11_SHADER_RESOURCE_VIEW_DESC luma = HTexturePlanes::ArrayViewDesc(lumaFormat, desc);
        hr = d3dDevice->CreateShaderResourceView(texture.Get(), &luma, &views[0]);
        if (SUCCEEDED(hr)) {
            count = 1;
            // A page size already set is kept, and the texture size stands in when there is none.
            // It has to be read before SetContentSize, which overwrites it.
            const SIZE page = PageSize();
            const int pageW = page.cx < 1 ? int(desc.Width) : int(page.cx);
            const int pageH = page.cy < 1 ? int(desc.Height) : int(page.cy);
            SetContentSize(std::max(int(desc.Width), minWidth), std::max(int(desc.Height), minHeight), pageW,
                           pageH);
            SetTileSize(int(desc.Width), int(desc.Height));
            // The caller's format holds for single-plane textures. For planar ones AddPlaneViews
            // replaces it with the code that matches the views it makes.
            formatCode = handles->format;
            SetBlockTextureFormat(handles->format);
            hr = AddPlaneViews(texture.Get(), desc, views, count);
            // S_FALSE counts as success for SUCCEEDED and FAILED, so it needs this explicit
            // comparison to lead on to the handles.
            if (hr == S_FALSE)
                hr = AddHandleViews(*handles, views, count);
        }
    }
    // All or nothing: if one plane cannot be opened or viewed, the views made so far are released
    // too, so no picture is drawn with a plane missing.
    if (FAILED(hr)) {
        SafeRelease(views);
        count = 0;
    }
    InstallTextures(nullptr, views, count);
    PublishHandles(handles->format, handles->flag,
                   {handles->handles[0], handles->handles[1], handles->handles[2], handles->handles[3]});
    constantsDirty = true;
    if (!exitSync) {
        sharedHandled = true;
        AnnounceNewFrame();
    }
    return SUCCEEDED(hr);
}

// Adds chroma views on the texture that already supplied the luma view. The caller passes count as
// 1; it is the next free slot and grows after each success, so on failure it still tells how many
// views exist. S_FALSE means nothing was touched.
HRESULT IHD3DAreaUnitBase::AddPlaneViews(ID3D11Texture2D *texture, const D3D11_TEXTURE2D_DESC &desc,
                                         ID3D11ShaderResourceView **views, int &count)
{
    std::vector<DXGI_FORMAT> chroma;
    int code = TextureYuvTwoPlane;
    switch (desc.Format) {
    case DXGI_FORMAT_NV12:
        chroma = {DXGI_FORMAT_R8G8_UNORM};
        break;
    case DXGI_FORMAT_420_OPAQUE:
        chroma = {DXGI_FORMAT_R8_UNORM, DXGI_FORMAT_R8_UNORM};
        code = TextureYuvThreePlane;
        break;
    case DXGI_FORMAT_P010:
    case DXGI_FORMAT_P016:
        chroma = {DXGI_FORMAT_R16G16_UNORM};
        break;
    default:
        return S_FALSE; // a single-plane picture: further planes come as handles of their own
    }
    HRESULT hr = S_OK;
    for (DXGI_FORMAT format : chroma) {
        const D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = HTexturePlanes::ArrayViewDesc(format, desc);
        hr = d3dDevice->CreateShaderResourceView(texture, &viewDesc, &views[count]);
        if (FAILED(hr))
            break;
        ++count;
    }
    formatCode = code;
    SetBlockTextureFormat(code);
    return hr;
}

// Opens the planes that have handles of their own and appends their views from slot count on.
// Empty handles are skipped without a gap: with entries 0, 2 and 3 set, entry 2 goes to views[1]
// and entry 3 to views[2]. On failure the views added so far stay in the array for the caller to
// release.
HRESULT IHD3DAreaUnitBase::AddHandleViews(const HUpdateTextureHandle &handles, ID3D11ShaderResourceView **views,
                                          int &count)
{
    HRESULT hr = S_OK;
    const HANDLE second = handles.handles[1] ? handles.handles[1] : handles.handles[2];
    for (HANDLE handle : {second, handles.handles[3]}) {
        if (!handle)
            continue;
        // This reference ends with the loop pass; the view created from the texture keeps it
        // alive.
        ComPtr<ID3D11Texture2D> plane;
        hr = d3dDevice->OpenSharedResource(handle, IID_ID3D11Texture2D, reinterpret_cast<void **>(plane.GetAddressOf()));
        if (FAILED(hr))
            return hr;
        D3D11_TEXTURE2D_DESC desc{};
        plane->GetDesc(&desc);
        const D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = PlainViewDesc(desc.Format, desc.MipLevels);
        hr = d3dDevice->CreateShaderResourceView(plane.Get(), &viewDesc, &views[count]);
        if (FAILED(hr))
            return hr;
        ++count;
    }
    return hr;
}

// Lays out a grid of pictures given as text, with rows split by semicolons and files by commas,
// and passes the result on as a strip.
bool IHD3DAreaUnitBase::UpdateTextures(QString imageList)
{
    if (destroying || imageList.isEmpty() || !d3dDevice)
        return false;
    QList<QList<HPictureStrip::Picture>> rows;
    for (const QStringList &row : ListRows(imageList))
        rows.append(HPictureStrip::PicturesOf(row));
    return UpdateStripTextures(HPictureStrip::Rows(rows));
}

bool IHD3DAreaUnitBase::UpdatePageTextures(const QStringList &pages, bool vertical)
{
    if (destroying || pages.isEmpty() || !d3dDevice)
        return false;
    return UpdateStripTextures(HPictureStrip::Pages(HPictureStrip::PicturesOf(pages), vertical));
}

// Creates one tiled texture for the whole strip and leaves reading the files to the loader thread.
// The result covers the texture, its view, the shared handle and the start of the thread, not
// whether each picture could be read.
bool IHD3DAreaUnitBase::UpdateStripTextures(const HPictureStrip &strip)
{
    const int contentWidth = strip.content.width();
    const int contentHeight = strip.content.height();
    if (contentWidth <= 0 || contentHeight <= 0 || strip.placements.isEmpty())
        return false;

    const QString &first = strip.placements.first().file;
    // Reads a single pixel of the first file to learn its format, judged by content and not by
    // file extension. If that fails, the method returns before it has changed any state, so the
    // former content stays.
    QImageReader probe(first);
    probe.setDecideFormatFromContent(true);
    probe.setClipRect(QRect(0, 0, 1, 1));
    const QImage sample = probe.read();
    if (sample.isNull()) {
        HLogger::Instance()->log(HLogLevel::Error, "Load image file({}) failed({}); [{}:{}:{}]", first.toStdString(),
                                 probe.errorString().toStdString(), __FILE__, __func__, __LINE__);
        return false;
    }
    // The pictures share one texture and therefore one format, the one found for the first of
    // them.
    const ListFormat format = ListFormatOf(sample.format());
    imageFormat = format.image;

    formatCode = format.code;
    // Same tiling as in CreatePlaneTextures. With a limit of 16384, a strip of 1000x40000 needs 1
    // column and 39999 / 16384 + 1 = 3 rows, so three slices of 1000x16384.
    const int cols = (contentWidth - 1) / maxTextureDimension + 1;
    const int tileRows = (contentHeight - 1) / maxTextureDimension + 1;
    const int tileW = std::min(contentWidth, maxTextureDimension);
    const int tileH = std::min(contentHeight, maxTextureDimension);
    SetContentSize(contentWidth, contentHeight, strip.page.width(), strip.page.height());
    SetTileSize(tileW, tileH);
    const D3D11_TEXTURE2D_DESC desc = HTexturePlanes::SharedTextureDesc(format.texture, tileW, tileH, cols * tileRows);
    ID3D11Texture2D *created[kMaxViews] = {};
    ID3D11ShaderResourceView *views[kMaxViews] = {};
    HANDLE handle = nullptr;
    HRESULT hr = d3dDevice->CreateTexture2D(&desc, nullptr, &created[0]);
    if (FAILED(hr)) {
        LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateTexture2D", hr);
    } else {
        const D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = HTexturePlanes::ArrayViewDesc(format.texture, desc);
        hr = d3dDevice->CreateShaderResourceView(created[0], &viewDesc, &views[0]);
        if (FAILED(hr))
            LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateShaderResourceView", hr);
        else
            hr = SharedHandleOf(created[0], &handle);
    }

    // A running load holds the texture lock to its end: stop it before installing.
    StopImageListThread();
    InstallTextures(created, views, views[0] ? 1 : 0);
    // The page count goes with its strip, before the outputs are handed it.
    if (created[0] && strip.pageCount > 0)
        SetPageCount(strip.pageCount);
    if (created[0]) {
        // The loader's own reference: the texture stays while it writes, whatever the unit installs meanwhile.
        const ComPtr<ID3D11Texture2D> target = created[0];
        // The format goes with the placements: the next load sets the member
        // while this loader may still be starting.
        const QImage::Format image = format.image;
        // The lambda holds copies of the strip and the format, so it does not depend on this
        // call's locals. It captures this as a bare pointer, so the thread must end before the
        // unit does.
        if (!StartImageListThread([this, strip, image, target] { LoadImageList(strip, image, target.Get()); }))
            hr = E_FAIL;
    }
    PublishHandles(formatCode, 0, {handle, nullptr, nullptr, nullptr});
    if (!exitSync) {
        // Without a handle, the texture counts as the unit's own and not as a shared one.
        sharedHandled = handle != nullptr;
        AnnounceNewFrame();
    }
    return SUCCEEDED(hr);
}

// Runs on the loader thread and copies the pictures into target piece by piece. It holds
// textureLock throughout, so InstallTextures and others that need the lock wait until the load
// finishes or is stopped.
void IHD3DAreaUnitBase::LoadImageList(const HPictureStrip &strip, QImage::Format format, ID3D11Texture2D *target)
{
    const int tile = maxTextureDimension;
    textureLock.LockRun([&] {
        for (const HPictureStrip::Placement &placed : strip.placements) {
            const QSize drawn = placed.target.size();
            // A page drawn at its own size is read tile by tile; a scaled one is decoded once at its size.
            const QImage scaled = drawn == placed.size ? QImage() : HPictureFile::Read(placed.file, drawn);
            for (int top = 0; top < drawn.height(); top += tile) {
                for (int left = 0; left < drawn.width(); left += tile) {
                    // The last clip of a row or column shrinks to what is left: with a tile of
                    // 16384, a picture 20000 wide is read as 16384 and then 3616 pixels.
                    const QRect clip(left, top, std::min(tile, drawn.width() - left),
                                     std::min(tile, drawn.height() - top));
                    const QImage piece =
                        drawn == placed.size ? HPictureFile::ReadPart(placed.file, clip) : scaled.copy(clip);
                    // Reading a file can take long, so a stop is checked before the piece is
                    // uploaded. The return leaves the whole lambda, not just this loop, and so
                    // ends the load and frees the lock.
                    if (!ImageListLoadGoesOn())
                        return;
                    // Clips are counted from the picture's corner, not from the texture's tile
                    // grid. A piece placed at x = 10000 and 16384 wide crosses the slice border at
                    // 16384, which is why the content size and the position in the strip go along.
                    UpdateTextureSubresources(d3dContext, rwLock, target, format, piece, strip.content.width(),
                                              strip.content.height(), placed.target.x() + left,
                                              placed.target.y() + top);
                    // Checked again after the upload, so a stopped load does not start decoding
                    // another piece.
                    if (!ImageListLoadGoesOn())
                        return;
                }
            }
        }
    });
}

// Replaces the content with one zero-filled texture of the current tile size. Everything is
// created first and installed last, so a failure on the way leaves the former content in place.
void IHD3DAreaUnitBase::clearBlackTexture()
{
    // A snapshot taken under timingLock; the two locals below hide the members of the same name
    // for the rest of the method.
    const SIZE tile = TileSize();
    const int tileWidth = int(tile.cx);
    const int tileHeight = int(tile.cy);
    if (tileWidth <= 0 || tileHeight <= 0) {
        HLogger::Instance()->log(HLogLevel::Error, "Wrong texture size: [{}, {}]", tileWidth, tileHeight);
        return;
    }
    if (!d3dDevice)
        return;
    const D3D11_TEXTURE2D_DESC desc = HTexturePlanes::SharedTextureDesc(DXGI_FORMAT_B8G8R8A8_UNORM, tileWidth, tileHeight, 1);
    // Four bytes per pixel, all zero, so alpha is 0 as well as the colours. Passing them at
    // creation means no separate upload through the device context is needed.
    const std::vector<unsigned char> black(size_t(tileWidth) * size_t(tileHeight) * 4, 0);
    const D3D11_SUBRESOURCE_DATA data{black.data(), UINT(tileWidth * 4), 0};
    ID3D11Texture2D *created[kMaxViews] = {};
    HRESULT hr = d3dDevice->CreateTexture2D(&desc, &data, &created[0]);
    if (FAILED(hr)) {
        HLogger::Instance()->log(HLogLevel::Error, "Failed to create black texture: 0x{:X}", quint32(hr));
        return;
    }
    ID3D11ShaderResourceView *views[kMaxViews] = {};
    const D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = PlainViewDesc(DXGI_FORMAT_B8G8R8A8_UNORM, 1);
    hr = d3dDevice->CreateShaderResourceView(created[0], &viewDesc, &views[0]);
    if (FAILED(hr)) {
        HLogger::Instance()->log(HLogLevel::Error, "Failed to create black SRV: 0x{:X}", quint32(hr));
        // InstallTextures has not taken over the texture yet, so it must be released here.
        SafeRelease(created);
        return;
    }
    formatCode = TextureArgb32;
    SetBlockTextureFormat(TextureArgb32);
    InstallTextures(created, views, 1);
    // Clearing the handles also makes the unit forget its last source: the same shared handle
    // given to UpdateTexture again no longer matches and is opened anew.
    PublishHandles(TextureArgb32, 0, {nullptr, nullptr, nullptr, nullptr});
    sharedHandled = false;
}

SIZE IHD3DAreaUnitBase::GetAreaTexSize() const { return ContentSize(); }
// Returns the size of one texture tile, not the page size that GetAreaPageSize gives. The two
// differ, for example, for a strip of several pages.
SIZE IHD3DAreaUnitBase::GetAreaTexPageSize() const { return TileSize(); }
SIZE IHD3DAreaUnitBase::GetAreaPageSize() const { return PageSize(); }

// Width and height are read under one lock, so they belong to the same update. The same holds for
// the two getters below.
SIZE IHD3DAreaUnitBase::ContentSize() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    return SIZE{textureWidth, textureHeight};
}

SIZE IHD3DAreaUnitBase::TileSize() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    return SIZE{tileWidth, tileHeight};
}

SIZE IHD3DAreaUnitBase::PageSize() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    return SIZE{pageWidth, pageHeight};
}

// The value lasts until the next SetContentSize. UpdateTextures with handles carries over a side
// of 1 or more, while CreatePlaneTextures sets the page to the content size.
void IHD3DAreaUnitBase::SetAreaPageSize(SIZE size)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    pageWidth = size.cx;
    pageHeight = size.cy;
}

// The pointer leads to the unit's own live object: the unit keeps ownership, and later
// PublishHandles calls change what it shows.
const HUpdateTextureHandle *IHD3DAreaUnitBase::GetSharedTextureHandleds() const { return sharedTextureHandleds.get(); }

int IHD3DAreaUnitBase::GetTextureFormat() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    return cbItemFrame.textureFormat;
}

// Reads the size in the constant block, which is separate from the members behind ContentSize.
// SetContentSize does not write these two fields, so the values can differ.
SIZE IHD3DAreaUnitBase::GetTextureSize() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    return SIZE{cbItemFrame.textureWidth, cbItemFrame.textureHeight};
}

} // namespace Lumo
