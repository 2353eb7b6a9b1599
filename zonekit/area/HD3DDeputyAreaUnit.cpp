/*
 * Draws one area of a canvas as a textured quad, and takes its picture from shared texture
 * handles, from a caller's views or from planes in memory. The intake methods store format and
 * sizes in the shape under frameLock, then pass their views to HandOver as a pending set. A draw
 * moves that set into the active one, uploads the constant block and paints background and
 * content. Render draws the area's own quad, Render1 can cut it into strips, and Render2 maps it
 * into an output region. Init has to succeed first, because it creates the buffers these draws
 * write to.
 */
#include "HD3DDeputyAreaUnit.h"

#include "HDeviceCallLog.h"
#include "HLogger.h"
#include "HRegionMapper.h"
#include "HRegionRect.h"
#include "HTexturePlanes.h"

#include <HNumberRange.h>
#include <HSimulativeArea.h>
#include <HUpdateTextureHandle.h>
#include <wrl/client.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

using namespace DirectX;
using Microsoft::WRL::ComPtr;

namespace Lumo {

namespace {

// Stored corners include this margin, and it comes off only on copies that are about to be
// uploaded, so a corner at x 300 is drawn at x 0. Intersection tests and region mapping work on
// the unshifted values.
constexpr float kCanvasMargin = 300.0f;
constexpr float kEdgeTolerance = 0.05f;
// One entry per corner, in the order of the matrix rows: 0 and 1 lie along the top edge of the
// picture, 2 and 3 come back along the bottom. UpdateAreaSize and StripQuad rely on the same
// order.
const XMFLOAT2 kCornerUv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};

void ShiftByMargin(SimpleVertex &vertex)
{
    vertex.position.x -= kCanvasMargin;
    vertex.position.y -= kCanvasMargin;
}

// The window of a page that is `area` wide on a page `page` wide: all of it
// when the page is not larger than the area, else its middle.
void Fit(float area, float page, float &from, float &to)
{
    // A page without a width gets the ratio 2 and so the whole window, which also avoids a
    // division by zero. An area of 960 on a page of 1920 gives r = 0.5 and the window 0.25 to
    // 0.75.
    const float r = page > 0.0f ? area / page : 2.0f;
    from = r > 1.0f ? 0.0f : (1.0f - r) / 2.0f;
    to = r > 1.0f ? 1.0f : r / 2.0f + 0.5f;
}

// Does the same for one page that fills only p to q of the texture, cutting an equal share from
// both ends. With p = 0.5, q = 1 and r = 0.5 the window is 0.625 to 0.875.
void NarrowPage(float area, float page, float p, float q, float &from, float &to)
{
    const float r = page > 0.0f ? area / page : 2.0f;
    from = r > 1.0f ? p : p + (1.0f - r) / 2.0f * (q - p);
    to = r > 1.0f ? q : q - (1.0f - r) / 2.0f * (q - p);
}

HRegionRect RegionOf(const HSimulativeArea &area)
{
    return HRegionRect::FromCorners(area.vertex.matrix, area.width, area.height, area.rotation);
}

} // namespace

HD3DDeputyAreaUnit::HD3DDeputyAreaUnit(int id) : HD3DAreaBase(id) {}

// The unit holds a reference to each of these objects: Init takes the one on the device, and views
// and textures arrive with theirs through HandOver.
HD3DDeputyAreaUnit::~HD3DDeputyAreaUnit()
{
    SafeRelease(ownedTextures);
    SafeRelease(activeViews);
    SafeRelease(pendingViews);
    SafeRelease(backgroundConstantBuffer);
    SafeRelease(frameConstantBuffer);
    SafeRelease(vertexBuffer);
    SafeRelease(device);
}

int HD3DDeputyAreaUnit::GetRelateId() const { return relateId; }
void HD3DDeputyAreaUnit::SetRelateId(int id) { relateId = id; }
void HD3DDeputyAreaUnit::UpdateBackColor(XMFLOAT4 color)
{
    const std::lock_guard<std::mutex> guard(frameLock);
    shape.backColor = color;
}

bool HD3DDeputyAreaUnit::EnabledBackgrounp() const { return background; }
void HD3DDeputyAreaUnit::SetSpecifiedBgColor(bool on) { specifiedBgColor = on; }
bool HD3DDeputyAreaUnit::GetSpecifiedBgColor() const { return specifiedBgColor; }
void HD3DDeputyAreaUnit::SetBlackScreenMode(bool on) { blackScreenMode = on; }
// The draws look for a page count above one, so zero makes them treat the texture as a single
// page. The textures themselves stay.
void HD3DDeputyAreaUnit::ClearStatusData()
{
    const std::lock_guard<std::mutex> guard(frameLock);
    shape.pageCount = 0;
}

void HD3DDeputyAreaUnit::Visible(bool on) { visible = on; }
bool HD3DDeputyAreaUnit::Visible() const { return visible; }

bool HD3DDeputyAreaUnit::Init(int outputWidth, int outputHeight, ID3D11Device *device, int pageCount)
{
    if (!device)
        return false;
    // The new reference is taken before the old one is dropped, so passing the device that is
    // already held cannot destroy it in between.
    device->AddRef();
    SafeRelease(this->device);
    this->device = device;
    this->outputWidth = outputWidth;
    this->outputHeight = outputHeight;
    background = true;
    // CreatePlaneTextures cuts larger single-plane pictures into tiles by this limit.
    if (device->GetFeatureLevel() < D3D_FEATURE_LEVEL_11_0)
        maxTextureSize = 8192;

    if (!vertexBuffer) {
        // Only the texture coordinates are meaningful at this point. The positions are zero until
        // a draw overwrites the whole buffer through UpdateSubresource, which needs the default
        // usage chosen below.
        SimpleVertex quad[4] = {};
        for (int i = 0; i < 4; ++i)
            quad[i].texCoord = kCornerUv[i];
        const D3D11_BUFFER_DESC desc{sizeof(quad), D3D11_USAGE_DEFAULT, D3D11_BIND_VERTEX_BUFFER, 0, 0, 0};
        const D3D11_SUBRESOURCE_DATA data{quad, 0, 0};
        const HRESULT hr = device->CreateBuffer(&desc, &data, &vertexBuffer);
        if (FAILED(hr)) {
            LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateBuffer", hr);
            return false;
        }
    }
    // If a buffer fails, the ones already made are kept, and another call to Init creates just
    // those that are still null.
    if (!frameConstantBuffer && !CreateBlockBuffer(FrameCopy(), &frameConstantBuffer))
        return false;
    if (!backgroundConstantBuffer && !CreateBlockBuffer(BackgroundBlock(), &backgroundConstantBuffer))
        return false;
    const std::lock_guard<std::mutex> guard(frameLock);
    shape.pageCount = pageCount;
    return true;
}

// Creates a constant buffer that starts out with the given block. Direct3D 11 requires the size of
// such a buffer to be a multiple of 16 bytes, so a field added to CBItemFrame has to keep that.
bool HD3DDeputyAreaUnit::CreateBlockBuffer(const CBItemFrame &block, ID3D11Buffer **buffer)
{
    const D3D11_BUFFER_DESC desc{sizeof(CBItemFrame), D3D11_USAGE_DEFAULT, D3D11_BIND_CONSTANT_BUFFER, 0, 0, 0};
    const D3D11_SUBRESOURCE_DATA data{&block, 0, 0};
    const HRESULT hr = device->CreateBuffer(&desc, &data, buffer);
    if (FAILED(hr)) {
        LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateBuffer", hr);
        return false;
    }
    return true;
}

// Block and shape are copied under a single lock, so a caller that asks for both gets a matching
// pair and can then work on it without holding the lock.
CBItemFrame HD3DDeputyAreaUnit::FrameCopy(Shape *shapeCopy) const
{
    const std::lock_guard<std::mutex> guard(frameLock);
    if (shapeCopy)
        *shapeCopy = shape;
    return frame;
}

HD3DDeputyAreaUnit::Shape HD3DDeputyAreaUnit::ShapeCopy() const
{
    const std::lock_guard<std::mutex> guard(frameLock);
    return shape;
}

// The deputy's sizes replace the unit's in the kept block as well.
CBItemFrame HD3DDeputyAreaUnit::SizedFrame(Shape *shapeCopy)
{
    // The sizes are written into the kept block and not just into the returned copy, so a later
    // FrameCopy, and with it the background block, carries them too.
    const std::lock_guard<std::mutex> guard(frameLock);
    WriteSizes(shape, frame);
    if (shapeCopy)
        *shapeCopy = shape;
    return frame;
}

// Derives the background's block from a copy of the current frame, so both layers share the same
// geometry fields while mode and colour differ. The kept frame is left as it was.
CBItemFrame HD3DDeputyAreaUnit::BackgroundBlock() const
{
    Shape current;
    CBItemFrame block = FrameCopy(&current);
    block.renderMode = RenderModeBackground;
    block.color[0] = current.backColor.x;
    block.color[1] = current.backColor.y;
    block.color[2] = current.backColor.z;
    block.color[3] = current.backColor.w;
    block.textureMode = TextureUnmirrored;
    return block;
}

// Takes no lock itself: a caller either holds frameLock, as SizedFrame does, or passes its own
// copies, as Render2 does.
void HD3DDeputyAreaUnit::WriteSizes(const Shape &shape, CBItemFrame &block)
{
    block.areaWidth = shape.areaWidth;
    block.areaHeight = shape.areaHeight;
    block.textureWidth = shape.areaTexSize.cx;
    block.textureHeight = shape.areaTexSize.cy;
    block.tileWidth = shape.areaTexPageSize.cx;
    block.tileHeight = shape.areaTexPageSize.cy;
    block.pageWidth = shape.areaPageSize.cx;
    block.pageHeight = shape.areaPageSize.cy;
}

void HD3DDeputyAreaUnit::SetD3DVertex(XMFLOAT4X4 region)
{
    outputRegion = region;
    // The region is tested against the corners held at this moment. The result replaces whatever
    // Visible(bool) had set before.
    visible = IntersectVertex(region);
}

bool HD3DDeputyAreaUnit::IntersectVertex(const XMFLOAT4X4 &quad) const
{
    return QuadsMeet(ShapeCopy().corners, quad, kEdgeTolerance);
}

// Takes the corners as four matrix rows with x, y and z in the first three columns. Null is
// refused and changes nothing.
bool HD3DDeputyAreaUnit::UpdateAreaSize(XMFLOAT4X4 *newCorners)
{
    if (!newCorners)
        return false;
    const XMFLOAT4X4 &c = *newCorners;
    POINTF points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = POINTF{c.m[i][0], c.m[i][1]};
    {
        const std::lock_guard<std::mutex> guard(frameLock);
        shape.corners = c;
        // Render and Render1 choose between the two index buffers by this winding result.
        shape.mirrored = IsClockwiseNPoly(4, points);
        // Width is the length of the side from corner 0 to 1, height that from 0 to 3, so a
        // rotated quad keeps its true size. Corners (300, 300), (500, 300), (500, 400) and (300,
        // 400) give 200 by 100.
        shape.areaWidth = HNumberRange::Rounded<int>(float(PointDistance(points[0], points[1])));
        shape.areaHeight = HNumberRange::Rounded<int>(float(PointDistance(points[0], points[3])));
        for (int i = 0; i < 4; ++i)
            shape.vertices[i] = SimpleVertex{XMFLOAT3(c.m[i][0], c.m[i][1], c.m[i][2]), kCornerUv[i]};
    }
    // Raised only after the corners are stored. A draw that sees the flag therefore finds the new
    // corners; raised earlier, it could be cleared by a draw that still copied the old ones.
    verticesDirty = true;
    return true;
}

void HD3DDeputyAreaUnit::SyncCBItemFrame(CBItemFrame *block) { CBItemFrameChangedSlot(block); }

void HD3DDeputyAreaUnit::CBItemFrameChangedSlot(CBItemFrame *block)
{
    if (!block)
        return;
    {
        const std::lock_guard<std::mutex> guard(frameLock);
        // An unchanged block causes no upload.
        if (*block == frame)
            return;
        frame = *block;
    }
    // The background block is built from this frame as well, so both buffers are out of date.
    constantsDirty = true;
    backgroundDirty = true;
}

void HD3DDeputyAreaUnit::AreaSizeChangedSlot(XMFLOAT4X4 *newCorners) { UpdateAreaSize(newCorners); }
void HD3DDeputyAreaUnit::DeletedFlagSlot(bool deleted) { this->deleted = deleted; }

// The sizes go into the block at the next frame.
void HD3DDeputyAreaUnit::SetAreaTexSize(SIZE size)
{
    {
        const std::lock_guard<std::mutex> guard(frameLock);
        shape.areaTexSize = size;
    }
    constantsDirty = true;
}

void HD3DDeputyAreaUnit::SetAreaTexPageSize(SIZE size)
{
    {
        const std::lock_guard<std::mutex> guard(frameLock);
        shape.areaTexPageSize = size;
    }
    constantsDirty = true;
}

void HD3DDeputyAreaUnit::SetAreaPageSize(SIZE size)
{
    {
        const std::lock_guard<std::mutex> guard(frameLock);
        shape.areaPageSize = size;
    }
    constantsDirty = true;
}

// A null argument leaves the earlier value in place, so user and callback can be set in separate
// calls, but neither can be cleared here.
void HD3DDeputyAreaUnit::InitCallbackProc(void *user, ViewsCallback callback)
{
    if (user)
        callbackUser = user;
    if (callback)
        this->callback = callback;
}

// Reports the views now in use together with their format and sizes. Both a user and a callback
// must have been set. The views are lent without an extra reference, so a receiver that keeps them
// has to add its own.
void HD3DDeputyAreaUnit::CallbackSyncTextureResourceView()
{
    if (!callback || !callbackUser)
        return;
    const Shape current = ShapeCopy();
    callback(callbackUser, GetId(), current.textureFormat, current.areaTexSize.cx, current.areaTexSize.cy,
             activeViews, viewCount, current.areaPageSize.cx, current.areaPageSize.cy);
}

// Texture intake -------------------------------------------------------------

// The views replace the pending ones (their references move in); the render
// takes them over at its next frame, and uploads the block with the new format
// and sizes with them.
void HD3DDeputyAreaUnit::HandOver(ID3D11ShaderResourceView *const *views, int count, bool keepOwnedTextures,
                                  ID3D11Texture2D *const *newOwnedTextures)
{
    // Intake and drawing may run on different threads, so the pending set, its count and its flags
    // change together under this lock. If two hand-overs arrive between frames, the second
    // releases the views of the first, which are then never shown.
    lock.LockRun([&] {
        for (int i = 0; i < kMaxViews; ++i) {
            SafeRelease(pendingViews[i]);
            // The pointer is stored without AddRef: the caller's reference now belongs to the unit
            // and must not be released by the caller. Slots from count onwards become null, so no
            // view of a larger earlier set remains.
            pendingViews[i] = i < count ? views[i] : nullptr;
        }
        viewCount = std::min(count, int(kMaxViews));
        viewsPending = true;
        constantsDirty = true;
        // Tells CreateTextureAndUpdateData whether its next picture may be written into the
        // existing textures. It is cleared even when the owned textures are kept, because the
        // views shown then come from elsewhere.
        showsOwnTextures = newOwnedTextures != nullptr;
        if (keepOwnedTextures)
            return;
        for (int i = 0; i < kMaxViews; ++i) {
            SafeRelease(ownedTextures[i]);
            ownedTextures[i] = newOwnedTextures ? newOwnedTextures[i] : nullptr;
        }
    });
}

bool HD3DDeputyAreaUnit::ShowsOwnTextures()
{
    return lock.LockRun([&] { return showsOwnTextures; });
}

// Moves the pending references into the active slots and nulls the pending ones, so that no view
// is released twice. Without a waiting set it does nothing.
void HD3DDeputyAreaUnit::PromotePendingViews()
{
    bool promoted = false;
    lock.LockRun([&] {
        if (!viewsPending)
            return;
        viewsPending = false;
        for (int i = 0; i < kMaxViews; ++i) {
            SafeRelease(activeViews[i]);
            activeViews[i] = pendingViews[i];
            pendingViews[i] = nullptr;
        }
        promoted = true;
    });
    // The callback runs after the lock has been released, so code called from it does not run
    // under this unit's hold on that lock.
    if (promoted)
        CallbackSyncTextureResourceView();
}

// The format is a parameter because one texture can be seen in several ways: an NV12 texture is
// read as R8 for luma and as R8G8 for chroma. Returns null after logging a failure. The caller
// owns the view, and the view keeps the texture alive, so the caller may let its texture pointer
// go.
ID3D11ShaderResourceView *HD3DDeputyAreaUnit::MakeArrayView(ID3D11Texture2D *texture, DXGI_FORMAT format)
{
    D3D11_TEXTURE2D_DESC desc{};
    texture->GetDesc(&desc);
    const D3D11_SHADER_RESOURCE_VIEW_DESC viewDesc = HTexturePlanes::ArrayViewDesc(format, desc);
    ID3D11ShaderResourceView *view = nullptr;
    const HRESULT hr = device->CreateShaderResourceView(texture, &viewDesc, &view);
    if (FAILED(hr))
        LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateShaderResourceView", hr);
    return view;
}

ID3D11ShaderResourceView *HD3DDeputyAreaUnit::MakePlainView(ID3D11Texture2D *texture)
{
    ID3D11ShaderResourceView *view = nullptr;
    // Without a description the view covers the whole texture in the texture's own format.
    const HRESULT hr = device->CreateShaderResourceView(texture, nullptr, &view);
    if (FAILED(hr))
        LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateShaderResourceView", hr);
    return view;
}

// Gives an empty pointer for a null handle as well as for one that does not open. The result code
// is not kept, so callers test the pointer.
ComPtr<ID3D11Texture2D> HD3DDeputyAreaUnit::OpenShared(HANDLE handle)
{
    ComPtr<ID3D11Texture2D> texture;
    if (handle)
        device->OpenSharedResource(handle, IID_ID3D11Texture2D, reinterpret_cast<void **>(texture.GetAddressOf()));
    return texture;
}

void HD3DDeputyAreaUnit::SyncTextureShared(int format, void *handles, int count, int minWidth, int minHeight)
{
    if (!device || !handles || count <= 0)
        return;
    const HANDLE *shared = static_cast<const HANDLE *>(handles);
    ID3D11ShaderResourceView *views[kMaxViews] = {};
    int made = std::min(count, int(kMaxViews));
    D3D11_TEXTURE2D_DESC desc{};
    for (int i = 0; i < made; ++i) {
        const ComPtr<ID3D11Texture2D> texture = OpenShared(shared[i]);
        // A handle that does not open leaves its slot null while the others are still used.
        if (!texture)
            continue;
        texture->GetDesc(&desc);
        if (desc.Format == DXGI_FORMAT_NV12) {
            // NV12 keeps both planes in one texture, so a single handle yields two views and the
            // remaining handles are not opened.
            views[0] = MakeArrayView(texture.Get(), DXGI_FORMAT_R8_UNORM);
            views[1] = MakeArrayView(texture.Get(), DXGI_FORMAT_R8G8_UNORM);
            made = 2;
            break;
        }
        views[i] = MakeArrayView(texture.Get(), desc.Format);
    }
    {
        const std::lock_guard<std::mutex> guard(frameLock);
        shape.textureFormat = format;
        // The last texture that opened gives the sizes.
        if (desc.Width > 0) {
            // The texture size is raised to the given minimum, while the tile size stays that of
            // the real texture. A texture of 1920 by 1080 with a minimum height of 1088 gives 1920
            // by 1088 and 1920 by 1080. If nothing opened, the width is still zero and the earlier
            // sizes remain.
            shape.areaTexSize = SIZE{std::max(int(desc.Width), minWidth), std::max(int(desc.Height), minHeight)};
            shape.areaTexPageSize = SIZE{int(desc.Width), int(desc.Height)};
        }
    }
    HandOver(views, made, true);
}

// Opens the textures of one update record and shows them only if all needed views could be made.
// On failure it hands over an empty set, so the content is no longer drawn, and returns false. It
// also does so when the first handle does not open, in which case sizes and format keep their
// values.
bool HD3DDeputyAreaUnit::SyncTextureShareds(const HUpdateTextureHandle *record, int minWidth, int minHeight,
                                            int pages, int pageWidth, int pageHeight)
{
    if (!record || !device)
        return false;
    ID3D11ShaderResourceView *views[kMaxViews] = {};
    int count = 1;
    bool ok = false;
    if (const ComPtr<ID3D11Texture2D> texture = OpenShared(record->handles[0])) {
        D3D11_TEXTURE2D_DESC desc{};
        texture->GetDesc(&desc);
        const bool nv12 = desc.Format == DXGI_FORMAT_NV12;
        const bool opaque = desc.Format == DXGI_FORMAT_420_OPAQUE;
        const bool deep = desc.Format == DXGI_FORMAT_P010 || desc.Format == DXGI_FORMAT_P016;
        // Formats that hold several planes cannot be viewed as a whole here, so the first view
        // reads just the luma: 8 bits for NV12 and 420_OPAQUE, 16 bits for P010 and P016. Other
        // textures keep their own format.
        const DXGI_FORMAT first = (nv12 || opaque) ? DXGI_FORMAT_R8_UNORM : deep ? DXGI_FORMAT_R16_UNORM : desc.Format;
        views[0] = MakeArrayView(texture.Get(), first);
        int textureFormat = record->format;
        ok = views[0] != nullptr;
        if (nv12 || deep) {
            textureFormat = TextureYuvTwoPlane;
            views[1] = MakeArrayView(texture.Get(), nv12 ? DXGI_FORMAT_R8G8_UNORM : DXGI_FORMAT_R16G16_UNORM);
            count = 2;
        } else if (opaque) {
            textureFormat = TextureYuvThreePlane;
            views[1] = MakeArrayView(texture.Get(), DXGI_FORMAT_R8_UNORM);
            views[2] = MakeArrayView(texture.Get(), DXGI_FORMAT_R8_UNORM);
            count = 3;
        }
        if (!nv12 && !deep && !opaque) {
            // The second plane comes from slot 1, or from slot 2 if slot 1 is empty, and the third
            // from slot 3. Handles {a, 0, c, d} therefore give the views a, c and d.
            const HANDLE second = record->handles[1] ? record->handles[1] : record->handles[2];
            const HANDLE extra[2] = {second, record->handles[3]};
            for (int k = 0; k < 2; ++k) {
                if (!extra[k])
                    continue;
                const ComPtr<ID3D11Texture2D> plane = OpenShared(extra[k]);
                views[1 + k] = plane ? MakePlainView(plane.Get()) : nullptr;
                ok = ok && views[1 + k];
                // The count follows the highest plane present. With only slot 3 filled it is 3
                // while view 1 is null, and the check below then rejects the set.
                count = 2 + k;
            }
        }
        for (int i = 0; i < count; ++i)
            ok = ok && views[i];
        const std::lock_guard<std::mutex> guard(frameLock);
        shape.areaTexSize = SIZE{std::max(int(desc.Width), minWidth), std::max(int(desc.Height), minHeight)};
        shape.areaTexPageSize = SIZE{int(desc.Width), int(desc.Height)};
        // A page size with a zero in it leaves the earlier one in force.
        if (pageWidth != 0 && pageHeight != 0)
            shape.areaPageSize = SIZE{pageWidth, pageHeight};
        shape.textureFormat = textureFormat;
        // The format goes into the kept block too, since WriteSizes copies only sizes. HandOver
        // then marks the block for upload.
        frame.textureFormat = textureFormat;
    }
    if (!ok) {
        SafeRelease(views);
        count = 0;
    }
    // The textures made for in-memory pictures are released here, as false is passed and no new
    // ones are given.
    HandOver(views, count, false);
    const std::lock_guard<std::mutex> guard(frameLock);
    shape.pageCount = pages;
    return ok;
}

void HD3DDeputyAreaUnit::SyncTextureResourceViews(int format, int width, int height,
                                                  ID3D11ShaderResourceView **views, int count, int pageWidth,
                                                  int pageHeight)
{
    // Brings a negative count to zero and caps a large one, so the fixed array below cannot be
    // overrun.
    count = std::max(0, std::min(count, int(kMaxViews)));
    SIZE tile{width, height};
    ID3D11ShaderResourceView *taken[kMaxViews] = {};
    for (int i = 0; i < count && views; ++i) {
        taken[i] = views[i];
        // The caller keeps its own references, and HandOver takes over one per view, so an extra
        // one is added here.
        if (taken[i])
            taken[i]->AddRef();
    }
    // The tile size is read from the texture behind the first view. The width and height passed in
    // stand in for it when there is no such view or its resource is not a 2D texture.
    if (taken[0]) {
        ComPtr<ID3D11Resource> resource;
        taken[0]->GetResource(resource.GetAddressOf());
        ComPtr<ID3D11Texture2D> texture;
        if (SUCCEEDED(resource.As(&texture))) {
            D3D11_TEXTURE2D_DESC desc{};
            texture->GetDesc(&desc);
            tile = SIZE{int(desc.Width), int(desc.Height)};
        }
    }
    {
        const std::lock_guard<std::mutex> guard(frameLock);
        shape.textureFormat = format;
        shape.areaTexSize = SIZE{width, height};
        shape.areaPageSize = SIZE{pageWidth, pageHeight};
        shape.areaTexPageSize = tile;
    }
    HandOver(taken, count, true);
}

// Shows a picture held in memory, one pointer per plane. Textures are reused while format and size
// stay the same and are created anew otherwise. False means null planes; true is also returned
// when device, context or lock is missing and nothing was uploaded.
bool HD3DDeputyAreaUnit::CreateTextureAndUpdateData(ID3D11DeviceContext *context, std::shared_ptr<HRWLock> deviceLock,
                                                    int format, int width, int height, void **planes, int *pitches,
                                                    int pageWidth, int pageHeight)
{
    if (!planes)
        return false;
    if (!device || !context || !deviceLock)
        return true;
    // Writing in place needs the planes shown to be the deputy's own: after a
    // shared or view hand-over they are someone else's (or gone).
    const SIZE size{width, height};
    const Shape current = ShapeCopy();
    if (format == current.textureFormat && width == current.areaTexSize.cx && height == current.areaTexSize.cy &&
        viewCount > 0 && ShowsOwnTextures()) {
        UploadPlanes(context, deviceLock, format, size, planes, pitches);
        return true;
    }
    {
        const std::lock_guard<std::mutex> guard(frameLock);
        shape.textureFormat = format;
        // The tile size starts as the full size and must be set before CreatePlaneTextures runs,
        // because that method replaces it when it splits the picture.
        shape.areaTexSize = shape.areaTexPageSize = size;
        shape.areaPageSize = SIZE{pageWidth, pageHeight};
    }
    CreatePlaneTextures(context, deviceLock, format, size, planes, pitches);
    return true;
}

// Each plane is written at its own size: the chroma planes are half as wide and high.
void HD3DDeputyAreaUnit::UploadPlanes(ID3D11DeviceContext *context, const std::shared_ptr<HRWLock> &deviceLock,
                                      int format, SIZE size, void **planes, int *pitches)
{
    const std::vector<HTexturePlanes::Plane> layout = HTexturePlanes::PlanesOf(format, int(size.cx), int(size.cy));
    // A device context must not be used by two threads at once, so the whole set of planes is
    // written under the device lock.
    deviceLock->LockRun([&] {
        // Stops at the shorter of the two lists. A plane without a texture or without data is
        // skipped and keeps its old content.
        for (int i = 0; i < viewCount && i < int(layout.size()); ++i) {
            if (ownedTextures[i] && planes[i])
                HTexturePlanes::UploadPlane(context, deviceLock, format, ownedTextures[i], planes[i],
                                            pitches ? pitches[i] : 0, layout[i].width, layout[i].height);
        }
    });
}

// Creates one texture and view per plane, fills them and hands both over. The textures are kept
// beside the views so that UploadPlanes can write the next picture of the same format and size
// into them.
void HD3DDeputyAreaUnit::CreatePlaneTextures(ID3D11DeviceContext *context,
                                             const std::shared_ptr<HRWLock> &deviceLock, int format, SIZE size,
                                             void **planes, int *pitches)
{
    const int width = int(size.cx);
    const int height = int(size.cy);
    const std::vector<HTexturePlanes::Plane> layout = HTexturePlanes::PlanesOf(format, width, height);
    int slices = 1;
    SIZE tile = size;
    if (layout.size() == 1) {
        // Rounds up to whole tiles in both directions. With a limit of 8192, a picture of 20000 by
        // 1000 needs 3 by 1 slices with tiles of 8192 by 1000. Subtracting one first keeps a width
        // of exactly 8192 at one tile. Formats with several planes are not split.
        slices = std::max(((width - 1) / maxTextureSize + 1) * ((height - 1) / maxTextureSize + 1), 1);
        tile = SIZE{std::min(width, maxTextureSize), std::min(height, maxTextureSize)};
        const std::lock_guard<std::mutex> guard(frameLock);
        shape.areaTexPageSize = tile;
    }
    const int count = std::min(int(layout.size()), int(kMaxViews));
    ID3D11Texture2D *created[kMaxViews] = {};
    ID3D11ShaderResourceView *views[kMaxViews] = {};
    for (int i = 0; i < count; ++i) {
        const HTexturePlanes::Plane &plane = layout[size_t(i)];
        const D3D11_TEXTURE2D_DESC desc =
            HTexturePlanes::SharedTextureDesc(plane.format, std::min(plane.width, int(tile.cx)),
                                              std::min(plane.height, int(tile.cy)), slices);
        HRESULT hr = device->CreateTexture2D(&desc, nullptr, &created[i]);
        if (FAILED(hr)) {
            LUMO_LOG_DEVICE_CALL_FAILED("d3dDevice_->CreateTexture2D", hr);
            // The remaining planes are still created, and this one's slots stay null.
            continue;
        }
        views[i] = MakeArrayView(created[i], plane.format);
        if (views[i] && planes[i]) {
            deviceLock->LockRun([&] {
                HTexturePlanes::UploadPlane(context, deviceLock, format, created[i], planes[i],
                                            pitches ? pitches[i] : 0, plane.width, plane.height);
            });
        }
    }
    HandOver(views, count, false, created);
}

// Drawing --------------------------------------------------------------------

bool HD3DDeputyAreaUnit::BeginDraw(ID3D11DeviceContext *context)
{
    if (!context || (viewCount < 1 && !background))
        return false;
    if (viewCount > 0 && viewsPending)
        PromotePendingViews();
    return true;
}

void HD3DDeputyAreaUnit::UploadFrame(ID3D11DeviceContext *context, const CBItemFrame &block)
{
    context->UpdateSubresource(frameConstantBuffer, 0, nullptr, &block, 0, 0);
}

// Uses constant slot 1 in both shader stages, the same slot DrawContent fills afterwards. Vertex
// buffer, input layout and shaders are not set here and have to be bound beforehand.
void HD3DDeputyAreaUnit::DrawBackground(ID3D11DeviceContext *context, ID3D11Buffer *indexBuffer, UINT count)
{
    context->IASetIndexBuffer(indexBuffer, DXGI_FORMAT_R32_UINT, 0);
    context->VSSetConstantBuffers(1, 1, &backgroundConstantBuffer);
    context->PSSetConstantBuffers(1, 1, &backgroundConstantBuffer);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    context->DrawIndexed(count, 0, 0);
}

void HD3DDeputyAreaUnit::DrawContent(ID3D11DeviceContext *context, ID3D11Buffer *indexBuffer, UINT count)
{
    if (viewCount < 1)
        return;
    // Another set may have been handed over since BeginDraw. Promoting it here keeps the views in
    // step with viewCount, which HandOver has already changed.
    if (viewsPending)
        PromotePendingViews();
    context->PSSetShaderResources(0, UINT(viewCount), activeViews);
    context->IASetIndexBuffer(indexBuffer, DXGI_FORMAT_R32_UINT, 0);
    context->VSSetConstantBuffers(1, 1, &frameConstantBuffer);
    context->PSSetConstantBuffers(1, 1, &frameConstantBuffer);
    context->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP);
    context->DrawIndexed(count, 0, 0);
}

// Draws the area's own quad and uploads vertices and constants only if they changed. It reads the
// flags before the data they stand for, so a change that comes in between is at worst uploaded
// again in the next frame.
void HD3DDeputyAreaUnit::Render(ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers, bool flip)
{
    if (!indexBuffers || !BeginDraw(context) || !visible || deleted)
        return;
    // Taken before the copy: corners that come after it mark the quad again.
    const bool moved = verticesDirty.exchange(false);
    const Shape current = ShapeCopy();
    // Mirroring and flipping each reverse the winding and cancel each other: mirrored with flip
    // uses buffer 0, just one of them uses buffer 1.
    ID3D11Buffer *fill = indexBuffers[(current.mirrored != flip) ? 1 : 0];
    if (moved) {
        SimpleVertex quad[4];
        std::copy(std::begin(current.vertices), std::end(current.vertices), quad);
        std::for_each(std::begin(quad), std::end(quad), ShiftByMargin);
        context->UpdateSubresource(vertexBuffer, 0, nullptr, quad, 0, 0);
        // New corners may also have changed the area's width and height, which are part of the
        // constant block.
        constantsDirty = true;
    }
    if (constantsDirty) {
        constantsDirty = false;
        UploadFrame(context, SizedFrame());
    }
    const UINT stride = sizeof(SimpleVertex);
    const UINT offset = 0;
    context->IASetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
    // Render writes the background block itself whenever it paints one. DrawQuad and Render2 write
    // it only when this flag is up, so it is left raised for them.
    backgroundDirty = true;
    if (background) {
        const CBItemFrame block = BackgroundBlock();
        context->UpdateSubresource(backgroundConstantBuffer, 0, nullptr, &block, 0, 0);
        // The output is cleared only on its first frame; later frames paint over it.
        background = false;
        DrawBackground(context, fill, 4);
    }
    DrawContent(context, fill, 4);
}

// Builds the corners of one strip. With several strips, the columns of the texture are stacked as
// rows on the area: strip 1 of 4 on an area 400 high covers 100 to 200 below the top and shows u
// from 0.25 to 0.5 over the full v range.
void HD3DDeputyAreaUnit::StripQuad(int strip, int strips, const CBItemFrame &block, const Shape &shape,
                                   SimpleVertex (&quad)[4])
{
    std::copy(std::begin(shape.vertices), std::end(shape.vertices), quad);
    if (strips > 1) {
        const float x = shape.corners.m[0][0];
        const float y = shape.corners.m[0][1];
        const float z = shape.corners.m[0][2];
        const float areaWidth = float(shape.areaWidth);
        const float top = float(strip) * float(shape.areaHeight) / float(strips);
        const float bottom = float(strip + 1) * float(shape.areaHeight) / float(strips);
        const float u0 = float(strip) / float(strips);
        const float u1 = float(strip + 1) / float(strips);
        // Strips are laid out along the axes from corner 0, using only the area's width and
        // height, so the other stored corners have no influence.
        quad[0] = SimpleVertex{XMFLOAT3(x, y + top, z), XMFLOAT2(u0, 0.0f)};
        quad[1] = SimpleVertex{XMFLOAT3(x + areaWidth, y + top, z), XMFLOAT2(u1, 0.0f)};
        quad[2] = SimpleVertex{XMFLOAT3(x + areaWidth, y + bottom, z), XMFLOAT2(u1, 1.0f)};
        quad[3] = SimpleVertex{XMFLOAT3(x, y + bottom, z), XMFLOAT2(u0, 1.0f)};
    }
    std::for_each(std::begin(quad), std::end(quad), ShiftByMargin);
    // Pages replace the coordinates set above, including those of a strip. With an offset of 0.25
    // and 4 pages the range is 0.25 to 0.5, along v for a vertical effect and along u otherwise.
    // With stretching disabled the whole texture is used.
    if (shape.pageCount > 1) {
        const float p = block.pageOffset;
        const float q = p + 1.0f / float(shape.pageCount);
        const bool vertical = EffectIsVertical(block.effect);
        const float uMin = block.disableStretch || vertical ? 0.0f : p;
        const float uMax = block.disableStretch || vertical ? 1.0f : q;
        const float vMin = !block.disableStretch && vertical ? p : 0.0f;
        const float vMax = !block.disableStretch && vertical ? q : 1.0f;
        quad[0].texCoord = XMFLOAT2(uMin, vMin);
        quad[1].texCoord = XMFLOAT2(uMax, vMin);
        quad[2].texCoord = XMFLOAT2(uMax, vMax);
        quad[3].texCoord = XMFLOAT2(uMin, vMax);
    }
}

void HD3DDeputyAreaUnit::DrawQuad(ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers,
                                  const SimpleVertex (&quad)[4], const CBItemFrame &block, int indexSlot)
{
    // Strips share a single vertex buffer, so it has to be rewritten before each draw. The context
    // runs updates and draws in order, so an earlier strip keeps its own corners.
    context->UpdateSubresource(vertexBuffer, 0, nullptr, quad, 0, 0);
    UploadFrame(context, block);
    const UINT stride = sizeof(SimpleVertex);
    const UINT offset = 0;
    context->IASetVertexBuffers(0, 1, &vertexBuffer, &stride, &offset);
    if (background) {
        if (backgroundDirty) {
            backgroundDirty = false;
            const CBItemFrame backgroundBlock = BackgroundBlock();
            context->UpdateSubresource(backgroundConstantBuffer, 0, nullptr, &backgroundBlock, 0, 0);
        }
        DrawBackground(context, indexBuffers[indexSlot], 4);
    }
    DrawContent(context, indexBuffers[indexSlot], 4);
}

void HD3DDeputyAreaUnit::Render1(ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers, int stripCount,
                                 int stripsEnabled, unsigned int, bool flip)
{
    if (!indexBuffers || !BeginDraw(context))
        return;
    // Disabled strips or a negative count mean one ordinary quad. Enabled strips with a count of
    // zero draw nothing.
    const int strips = (stripsEnabled && stripCount >= 0) ? stripCount : 1;
    verticesDirty = false;
    Shape current;
    // One copy serves the whole loop, so corners that change meanwhile cannot tear the strips
    // apart.
    const CBItemFrame block = SizedFrame(&current);
    // StripQuad lays its strips out in a fixed corner order, so mirroring and flipping do not
    // matter for them and buffer 0 is used.
    const int slot = strips > 1 ? 0 : ((current.mirrored != flip) ? 1 : 0);
    for (int strip = 0; strip < strips; ++strip) {
        SimpleVertex quad[4];
        StripQuad(strip, strips, block, current, quad);
        DrawQuad(context, indexBuffers, quad, block, slot);
    }
}

// Gives the corners the picture takes up before it is mapped. Without a page size, or when neither
// option is set, that is the full area.
void HD3DDeputyAreaUnit::SourceQuad(const CBItemFrame &block, const Shape &shape, SimpleVertex (&quad)[4])
{
    std::copy(std::begin(shape.vertices), std::end(shape.vertices), quad);
    const float pageWidth = float(shape.areaPageSize.cx);
    const float pageHeight = float(shape.areaPageSize.cy);
    if (pageWidth <= 0.0f || pageHeight <= 0.0f)
        return;
    const float areaWidth = float(shape.areaWidth);
    const float areaHeight = float(shape.areaHeight);
    // Disabled stretching takes precedence over the aspect ratio and uses the page's own size.
    // Otherwise the page is fitted into the area, and of the values computed for that only the
    // fitted width and height are used.
    if (block.keepAspectRatio && !block.disableStretch) {
        float left, top, right, bottom, fittedWidth, fittedHeight;
        CalculateAspectRatioCoords(areaWidth, areaHeight, pageWidth, pageHeight, left, top, right, bottom,
                                   fittedWidth, fittedHeight);
        AdjustVerticesWithOrientation(shape.vertices, areaWidth, areaHeight, fittedWidth, fittedHeight, quad, false);
    } else if (block.disableStretch) {
        AdjustVerticesWithOrientation(shape.vertices, areaWidth, areaHeight, pageWidth, pageHeight, quad, true);
    }
}

// Works out which part of the texture is shown: first the page, then the crop for unstretched
// pages, and finally the clip margins.
void HD3DDeputyAreaUnit::TextureWindow(const CBItemFrame &block, const Shape &shape, float &uMin, float &uMax,
                                       float &vMin, float &vMax)
{
    uMin = 0.0f, uMax = 1.0f, vMin = 0.0f, vMax = 1.0f;
    const float areaW = float(block.areaWidth);
    const float areaH = float(block.areaHeight);
    const float pageW = float(shape.areaPageSize.cx);
    const float pageH = float(shape.areaPageSize.cy);
    const bool vertical = EffectIsVertical(block.effect);
    if (shape.pageCount > 1) {
        const float p = block.pageOffset;
        const float q = p + 1.0f / float(shape.pageCount);
        if (!block.disableStretch) {
            if (vertical)
                vMin = p, vMax = q;
            else
                uMin = p, uMax = q;
        } else if (vertical) {
            Fit(areaW, pageW, uMin, uMax);
            NarrowPage(areaH, pageH, p, q, vMin, vMax);
        } else {
            // Along the direction of the pages, the crop has to stay inside the current page. Page
            // 0.25 to 0.5 with an area half as wide as the page gives u from 0.3125 to 0.4375. The
            // other direction is cropped on the full range.
            NarrowPage(areaW, pageW, p, q, uMin, uMax);
            Fit(areaH, pageH, vMin, vMax);
        }
    } else if (block.disableStretch) {
        Fit(areaW, pageW, uMin, uMax);
        Fit(areaH, pageH, vMin, vMax);
    }

    // At least 1, so that an unset texture size does not divide by zero.
    const float texW = float(std::max(block.textureWidth, 1));
    const float texH = float(std::max(block.textureHeight, 1));
    // The spans are measured before the clips move the edges. With alignment 0, clips scale with
    // the window: 100 of 1000 pixels on 0.25 to 0.5 move uMin to 0.275. With alignment 5 they
    // count against the whole texture and move it to 0.35. Other alignments ignore them.
    const float uSpan = block.alignment == 0 ? uMax - uMin : 1.0f;
    const float vSpan = block.alignment == 0 ? vMax - vMin : 1.0f;
    if (block.alignment == 0 || block.alignment == 5) {
        uMin += float(block.clip[0]) / texW * uSpan;
        uMax -= float(block.clip[2]) / texW * uSpan;
        vMin += float(block.clip[1]) / texH * vSpan;
        vMax -= float(block.clip[3]) / texH * vSpan;
    }
}

// Orders the corners of a convex polygon, numbered around its edge, into a zigzag that one
// triangle strip can fill. Five corners become 1 2 0 3 4, which are the triangles 1-2-0, 2-0-3 and
// 0-3-4. Eight is the most corners the overlap of two convex quads can have; any other count gives
// an empty list, and Render2 then draws nothing.
std::vector<UINT> HD3DDeputyAreaUnit::PolygonStripIndices(int count)
{
    switch (count) {
    case 3: return {0, 1, 2};
    case 4: return {0, 1, 3, 2};
    case 5: return {1, 2, 0, 3, 4};
    case 6: return {1, 2, 0, 3, 5, 4};
    case 7: return {1, 2, 0, 3, 6, 4, 5};
    case 8: return {1, 2, 0, 3, 7, 4, 6, 5};
    default: return {};
    }
}

// The buffer goes with its holder however the draw ends.
ComPtr<ID3D11Buffer> HD3DDeputyAreaUnit::MakeDrawBuffer(const void *data, UINT size, UINT binding, const char *failure)
{
    const D3D11_BUFFER_DESC desc{size, D3D11_USAGE_DEFAULT, binding, 0, 0, 0};
    const D3D11_SUBRESOURCE_DATA initial{data, 0, 0};
    ComPtr<ID3D11Buffer> buffer;
    // Throwing leaves Render2 at once, and RenderMapped turns it into a skipped frame.
    if (FAILED(device->CreateBuffer(&desc, &initial, buffer.GetAddressOf())))
        throw std::runtime_error(failure);
    return buffer;
}

// Maps the fitted quad into the output region and draws the resulting polygon with buffers made
// for this frame alone. The passed index buffers are not used, because the number of corners
// varies. It can throw if a buffer cannot be created; RenderMapped is the variant that does not.
void HD3DDeputyAreaUnit::Render2(const HSimulativeArea &canvasRegion, const HSimulativeArea &outputRegion,
                                 ID3D11DeviceContext *context, ID3D11Buffer **, int stripCount, int stripsEnabled,
                                 unsigned int, bool)
{
    if (blackScreenMode || !BeginDraw(context) || !visible || deleted || !device)
        return;
    if (stripsEnabled && stripCount == 0)
        return;
    verticesDirty = false;
    Shape shapeNow;
    // The kept frame is not touched in this path; the sizes go into a local block further down.
    const CBItemFrame current = FrameCopy(&shapeNow);
    SimpleVertex quad[4];
    SourceQuad(current, shapeNow, quad);
    HRegionMapper::TextureWindow window;
    TextureWindow(current, shapeNow, window.uMin, window.uMax, window.vMin, window.vMax);

    std::vector<SimpleVertex> polygon;
    // Only the mapping is covered here. MakeDrawBuffer throws the same type, and that failure has
    // to reach the caller and not pass as an empty picture.
    try {
        polygon =
            HRegionMapper::MapUnitIntoOutput(RegionOf(canvasRegion), RegionOf(outputRegion), quad, current, window);
    } catch (const std::runtime_error &) {
        return; // a degenerate quad shows nothing this frame
    }
    const std::vector<UINT> indices = PolygonStripIndices(int(polygon.size()));
    if (indices.empty())
        return;
    // The margin comes off last, since the mapping works on coordinates that still include it.
    std::for_each(polygon.begin(), polygon.end(), ShiftByMargin);

    const ComPtr<ID3D11Buffer> vertices = MakeDrawBuffer(polygon.data(), UINT(polygon.size() * sizeof(SimpleVertex)),
                                                         D3D11_BIND_VERTEX_BUFFER, "Failed to create Vertex buffer");
    // Mirroring, clipping and fitting are already in the vertices.
    CBItemFrame block = current;
    WriteSizes(shapeNow, block);
    // Leaving these fields as they were would have the block ask for the same adjustments a second
    // time.
    block.textureMode = TextureUnmirrored;
    std::fill(std::begin(block.clip), std::end(block.clip), 0);
    block.disableStretch = 0;
    UploadFrame(context, block);
    const ComPtr<ID3D11Buffer> strip = MakeDrawBuffer(indices.data(), UINT(indices.size() * sizeof(UINT)),
                                                      D3D11_BIND_INDEX_BUFFER, "Failed to create index buffer");

    const UINT stride = sizeof(SimpleVertex);
    const UINT offset = 0;
    context->IASetVertexBuffers(0, 1, vertices.GetAddressOf(), &stride, &offset);
    if (background) {
        // The block is written only when it changed, but the background itself is painted in every
        // frame of this path while it is enabled.
        if (backgroundDirty) {
            backgroundDirty = false;
            const CBItemFrame backgroundBlock = BackgroundBlock();
            context->UpdateSubresource(backgroundConstantBuffer, 0, nullptr, &backgroundBlock, 0, 0);
        }
        DrawBackground(context, strip.Get(), UINT(indices.size()));
    }
    DrawContent(context, strip.Get(), UINT(indices.size()));
}

// Runs Render2 for callers that cannot handle exceptions: a failure is logged with the area's id
// and costs only this frame. True means that nothing was thrown, which includes frames where
// Render2 had nothing to draw.
bool HD3DDeputyAreaUnit::RenderMapped(const HSimulativeArea &canvasRegion, const HSimulativeArea &outputRegion,
                                      ID3D11DeviceContext *context, ID3D11Buffer **indexBuffers, int stripCount,
                                      int stripsEnabled, bool flip) noexcept
{
    try {
        Render2(canvasRegion, outputRegion, context, indexBuffers, stripCount, stripsEnabled, 0, flip);
        return true;
    } catch (const std::exception &error) {
        HLogger::Instance()->log(HLogLevel::Error, "Deputy area {} skipped this frame: {}", GetId(), error.what());
        return false;
    }
}

} // namespace Lumo
