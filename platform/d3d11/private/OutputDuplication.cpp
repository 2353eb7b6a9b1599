/*
 * Delivers the desktop image of one output frame by frame through a single texture. Create makes
 * the texture and the source; AcquireNextFrame then lets the source update the texture and report
 * the changed rectangles, which the two Get...Rects calls hand out until ReleaseFrame. The flag
 * holdsFrame_ enforces that order: acquiring twice, or asking for rectangles or releasing without
 * a frame, gives DXGI_ERROR_INVALID_CALL.
 */
#include "OutputDuplication.h"

#include "Device.h"
#include "DeviceLog.h"

#include <chrono>
#include <cstring>
#include <new>

namespace D3D11Soft {

namespace {

bool IsPortrait(DXGI_MODE_ROTATION rotation)
{
    return rotation == DXGI_MODE_ROTATION_ROTATE90 || rotation == DXGI_MODE_ROTATION_ROTATE270;
}

// The desktop image has the output's size before rotation.
D3D11_TEXTURE2D_DESC ImageDesc(const DXGI_OUTPUT_DESC &output)
{
    const RECT &rect = output.DesktopCoordinates;
    UINT width = UINT(rect.right - rect.left);
    UINT height = UINT(rect.bottom - rect.top);
    // Desktop coordinates describe the rotated screen: a 1080x1920 desktop at ROTATE90 gets a
    // 1920x1080 image.
    if (IsPortrait(output.Rotation))
        std::swap(width, height);
    D3D11_TEXTURE2D_DESC desc = {};
    desc.Width = width;
    desc.Height = height;
    desc.MipLevels = 1;
    desc.ArraySize = 1;
    desc.Format = DXGI_FORMAT_B8G8R8A8_UNORM;
    desc.SampleDesc.Count = 1;
    desc.Usage = D3D11_USAGE_DEFAULT;
    desc.BindFlags = D3D11_BIND_SHADER_RESOURCE;
    return desc;
}

// Copies a frame's rectangles into the caller's buffer, as both Get...Rects calls do.
template<typename Rect>
HRESULT HandOutRects(const std::vector<Rect> &rects, UINT bufferSize, Rect *buffer, UINT *required)
{
    if (!required)
        return E_INVALIDARG;
    *required = UINT(rects.size() * sizeof(Rect));
    // The needed size is already stored, so the caller can retry with a larger buffer. Three RECTs
    // of 16 bytes need 48; a buffer of 40 gets nothing copied.
    if (bufferSize < *required)
        return DXGI_ERROR_MORE_DATA;
    // With no rectangles a null buffer is accepted, and memcpy is skipped because it must not be
    // given null even for zero bytes.
    if (!rects.empty() && !buffer)
        return E_INVALIDARG;
    if (!rects.empty())
        std::memcpy(buffer, rects.data(), *required);
    return S_OK;
}

// A steady clock does not jump when the system time is changed, so later frames never get an
// earlier time.
LONGLONG Now()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

OutputDuplication::OutputDuplication(const DXGI_OUTPUT_DESC &output, ComRef<Texture2D> image,
                                     std::unique_ptr<DuplicationSource> source)
    : output_(output), image_(std::move(image)), source_(std::move(source))
{
}

OutputDuplication *OutputDuplication::Create(Device *device, const DXGI_OUTPUT_DESC &output, HRESULT *failure)
{
    Texture2D *image = nullptr;
    *failure = Texture2D::Create(device, ImageDesc(output), nullptr, &image);
    if (FAILED(*failure))
        return nullptr;
    // Takes over the reference from Texture2D::Create, so the texture is released if no source can
    // be made.
    ComRef<Texture2D> held(image, false);
    std::unique_ptr<DuplicationSource> source = MakeDuplicationSource(output, failure);
    if (!source)
        return nullptr;
    auto *made = new (std::nothrow) OutputDuplication(output, std::move(held), std::move(source));
    if (!made)
        *failure = E_OUTOFMEMORY;
    return made;
}

HRESULT OutputDuplication::GetParent(REFIID, void **parent)
{
    if (parent)
        *parent = nullptr;
    return E_NOINTERFACE;
}

// The mode reports the image's size, thus the size before rotation, and a fixed rate of 60 Hz that
// is not taken from the screen.
void OutputDuplication::GetDesc(DXGI_OUTDUPL_DESC *desc)
{
    if (!desc)
        return;
    const D3D11_TEXTURE2D_DESC &image = image_->desc();
    *desc = {};
    desc->ModeDesc = {image.Width, image.Height, {60, 1}, image.Format, DXGI_MODE_SCANLINE_ORDER_PROGRESSIVE,
                      DXGI_MODE_SCALING_UNSPECIFIED};
    desc->Rotation = output_.Rotation;
    desc->DesktopImageInSystemMemory = TRUE;
}

HRESULT OutputDuplication::AcquireNextFrame(UINT timeoutInMilliseconds, DXGI_OUTDUPL_FRAME_INFO *frameInfo,
                                            IDXGIResource **desktopResource)
{
    if (!frameInfo || !desktopResource)
        return E_INVALIDARG;
    *desktopResource = nullptr;
    *frameInfo = {};
    if (holdsFrame_)
        return LogFailure(DXGI_ERROR_INVALID_CALL, "AcquireNextFrame: the previous frame is not released");
    DuplicationRects rects;
    // The source gets the storage of the one shared texture, so a caller that keeps its reference
    // after ReleaseFrame will see later updates in it. The rectangles go to a local first, leaving
    // rects_ alone if no frame comes.
    const HRESULT hr = source_->next(timeoutInMilliseconds, image_->storage(), &rects);
    // Compared with S_OK rather than tested by FAILED, so another success code also counts as no
    // frame and leaves nothing to release.
    if (hr != S_OK)
        return hr;
    rects_ = std::move(rects);
    holdsFrame_ = true;
    frameInfo->LastPresentTime.QuadPart = Now();
    frameInfo->AccumulatedFrames = 1;
    // One move of 24 bytes and two dirty rectangles of 16 give 56, enough for both lists together.
    frameInfo->TotalMetadataBufferSize =
        UINT(rects_.moves.size() * sizeof(DXGI_OUTDUPL_MOVE_RECT) + rects_.dirty.size() * sizeof(RECT));
    *desktopResource = static_cast<IDXGIResource *>(image_.addRefed());
    return S_OK;
}

HRESULT OutputDuplication::GetFrameDirtyRects(UINT dirtyRectsBufferSize, RECT *dirtyRectsBuffer,
                                              UINT *dirtyRectsBufferSizeRequired)
{
    if (!holdsFrame_)
        return DXGI_ERROR_INVALID_CALL;
    return HandOutRects(rects_.dirty, dirtyRectsBufferSize, dirtyRectsBuffer, dirtyRectsBufferSizeRequired);
}

HRESULT OutputDuplication::GetFrameMoveRects(UINT moveRectsBufferSize, DXGI_OUTDUPL_MOVE_RECT *moveRectBuffer,
                                             UINT *moveRectsBufferSizeRequired)
{
    if (!holdsFrame_)
        return DXGI_ERROR_INVALID_CALL;
    return HandOutRects(rects_.moves, moveRectsBufferSize, moveRectBuffer, moveRectsBufferSizeRequired);
}

HRESULT OutputDuplication::ReleaseFrame()
{
    if (!holdsFrame_)
        return DXGI_ERROR_INVALID_CALL;
    // The rectangles stay in rects_, but with the flag cleared they are out of reach until the
    // next frame replaces them.
    holdsFrame_ = false;
    source_->released();
    return S_OK;
}

void *OutputDuplication::findInterface(REFIID iid)
{
    // The cast to the interface comes before the conversion to void *, so the address is the one a
    // COM caller expects.
    return IsOneOf<IUnknown, IDXGIObject, IDXGIOutputDuplication>(iid) ? static_cast<IDXGIOutputDuplication *>(this)
                                                                        : nullptr;
}

} // namespace D3D11Soft
