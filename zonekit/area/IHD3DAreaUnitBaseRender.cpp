// How an area unit is drawn: selection, colours, background and line blocks,
// pages and fades. The draw passes themselves run on the render thread.

#include "IHD3DAreaUnitBase.h"

#include "IHAreaStateModel.h"

#include <wrl/client.h>

#include <algorithm>
#include <iterator>
#include <utility>

using namespace DirectX;

namespace Lumo {

namespace {

constexpr qint64 kNsPerMs = 1'000'000;
// Fade lengths are cut down modulo one week of milliseconds. The largest remainder, 604,799,999,
// still fits the int that the constant block's fade time is set from.
constexpr qint64 kWeekMs = 604'800'000;
const XMFLOAT4 kWhite{1.0f, 1.0f, 1.0f, 1.0f};
// The canvas's fixed guide lines: their colour, where they cross and how far they reach.
const XMFLOAT4 kGuideColor{0.2588f, 0.2863f, 0.349f, 1.0f};
constexpr float kGuideAt = 300.0f;
constexpr float kGuideLength = 600000.0f;

} // namespace

// The draw passes; the canvas calls them once per frame, holding the device lock.
void IHD3DAreaUnitBase::Render(ID3D11Buffer **indexBuffers, bool flipWinding)
{
    // DrawsNothing also answers true when there is no device context, so the rest of the pass can
    // use d3dContext without checking it again.
    if (DrawsNothing() || !indexBuffers)
        return;
    // Entries 0 and 1 index the same four corners for the two windings. A mirrored area and a
    // flipped canvas cancel each other out, so entry 1 is taken when exactly one of them holds.
    // Entry 2 belongs to the border.
    ID3D11Buffer *fill = indexBuffers[(mirrored != flipWinding) ? 1 : 0];
    SimpleVertex quad[4];
    const bool geometry = viewCount > 0 || drawLine || background;
    if (geometry) {
        // Changed constants can mean another page or another page count, so the strip coordinates
        // are renewed before BuildDrawQuad cuts the quad from them, and the new quad is marked for
        // upload.
        if (constantsDirty) {
            SetStripTexCoords();
            vertexBufferDirty = true;
        }
        BuildDrawQuad(quad);
        // The exchange reads and clears the flag in one step, so a change another thread marks
        // after it is not lost. Uploading the quad also marks the constants, which the next test
        // then sends within the same frame.
        if (vertexBufferDirty.exchange(false)) {
            UploadQuad(quad);
            constantsDirty = true;
        }
        if (constantsDirty.exchange(false))
            UploadContentBlock(false);
        BindVertexBuffer(vertexBuffer);
    }
    // With a specified colour the background is drawn twice: white here, before the content, and
    // backColor further down, after the content and after the area quad has been restored.
    if (background)
        DrawBackground(fill, specifiedBgColor ? kWhite : backColor);
    if (viewCount > 0) {
        // Another thread may have marked the quad since the first test. The quad sent here is the
        // one built above, but marking the constants makes the next frame compute the strip and
        // the quad afresh.
        if (vertexBufferDirty.exchange(false)) {
            UploadQuad(quad);
            constantsDirty = true;
        }
        DrawContent(fill);
        contentDrawn = true;
    }
    if (FitsContentIntoArea()) {
        // Later draws of this frame (the border) cover the whole area again.
        vertexBufferDirty = false;
        UploadAreaQuad();
        // The buffer now holds the full area quad, so the next frame has to upload the fitted one
        // again before it draws content. Marking the constants starts that chain: strip
        // coordinates, quad, block. Without it the fitted content would be stretched over the
        // whole area from the second frame on.
        constantsDirty = true;
    }
    if (background && specifiedBgColor)
        DrawBackground(fill, backColor);
    // DrawBackground uploads its block at every call, so this pass has no use for the flag.
    // RenderSimulationScreen does rely on it.
    backgroundConstantsDirty = false;
    if (drawLine)
        DrawBorder(indexBuffers);
    // The title and page number bind their own vertex buffers and their own texture in slot 0.
    // They come after the border because DrawBorder uses whichever vertex buffer is bound, and
    // that must still be the area's quad.
    DrawTitle(fill);
    DrawPageNumber(fill);
}

// The preview draws the plain area quad and leaves fitting to the constant block, which keeps its
// disableStretch value here. It uploads the background block only when that is marked dirty, draws
// no page number and does not set contentDrawn, so FirstFrameShown depends on Render alone.
void IHD3DAreaUnitBase::RenderSimulationScreen(ID3D11Buffer **indexBuffers, bool flipWinding)
{
    if (DrawsNothing() || !indexBuffers)
        return;
    ID3D11Buffer *fill = indexBuffers[(mirrored != flipWinding) ? 1 : 0];
    if (viewCount > 0 || drawLine || background) {
        if (vertexBufferDirty.exchange(false)) {
            UploadAreaQuad();
            constantsDirty = true;
        }
        if (constantsDirty.exchange(false))
            UploadContentBlock(true);
        BindVertexBuffer(vertexBuffer);
    }
    if (background && backgroundConstantBuffer) {
        if (backgroundConstantsDirty.exchange(false)) {
            const CBItemFrame block = BlockWithColor(RenderModeBackground, backColor);
            d3dContext->UpdateSubresource(backgroundConstantBuffer, 0, nullptr, &block, 0, 0);
        }
        DrawWithBlock(fill, backgroundConstantBuffer, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, 4);
    }
    if (viewCount > 0)
        DrawContent(fill);
    if (drawLine)
        DrawBorder(indexBuffers);
    DrawTitle(fill);
}

void IHD3DAreaUnitBase::RenderLine(ID3D11Buffer **indexBuffers)
{
    if (!d3dContext || !lineConstantBuffer || !indexBuffers)
        return;
    if (vertexBufferDirty.exchange(false))
        UploadAreaQuad();
    // RSGetState adds a reference to the state it returns. The ComPtr gives it back on leaving,
    // after the caller's rasterizer state has been set again.
    Microsoft::WRL::ComPtr<ID3D11RasterizerState> saved;
    d3dContext->RSGetState(saved.GetAddressOf());
    d3dContext->RSSetState(lineRasterizer);
    BindVertexBuffer(vertexBuffer);
    DrawBorder(indexBuffers);
    d3dContext->RSSetState(saved.Get());
}

// Draws one guide line by borrowing the area's background constant buffer and vertex buffer. The
// vertical line runs from (300, 0) to (300, 600000), the horizontal one from (0, 300) to (600000,
// 300). The depth of both ends comes from the area's first two corners.
void IHD3DAreaUnitBase::RenderCrossLine(ID3D11Buffer **, bool vertical)
{
    if (!d3dContext || !backgroundConstantBuffer || !vertexBuffer)
        return;
    const CBItemFrame block = BlockWithColor(RenderModeLine, kGuideColor);
    d3dContext->UpdateSubresource(backgroundConstantBuffer, 0, nullptr, &block, 0, 0);
    ID3D11Buffer *blocks[] = {backgroundConstantBuffer};
    d3dContext->VSSetConstantBuffers(1, 1, blocks);
    d3dContext->PSSetConstantBuffers(1, 1, blocks);

    float z0, z1;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        z0 = vertex.m[0][2];
        z1 = vertex.m[1][2];
    }
    const SimpleVertex line[2] = {
        {XMFLOAT3(vertical ? kGuideAt : 0.0f, vertical ? 0.0f : kGuideAt, z0), XMFLOAT2(0.0f, 0.0f)},
        {XMFLOAT3(vertical ? kGuideAt : kGuideLength, vertical ? kGuideLength : kGuideAt, z1), XMFLOAT2(0.0f, 0.0f)},
    };
    // For a buffer the box counts bytes, so just the first two vertices are overwritten and the
    // other two keep their contents.
    const D3D11_BOX start{0, 0, 0, UINT(sizeof(line)), 1, 1};
    d3dContext->UpdateSubresource(vertexBuffer, 0, &start, line, 0, 0);
    // The quad in the buffer is no longer whole.
    vertexBufferDirty = true;
    BindVertexBuffer(vertexBuffer);
    d3dContext->IASetPrimitiveTopology(D3D11_PRIMITIVE_TOPOLOGY_LINELIST);
    d3dContext->Draw(2, 0);
}

void IHD3DAreaUnitBase::RenderTitle(ID3D11Buffer **indexBuffers, bool flipWinding)
{
    if (d3dContext && indexBuffers)
        DrawTitle(indexBuffers[(mirrored != flipWinding) ? 1 : 0]);
}

bool IHD3DAreaUnitBase::FirstFrameShown() const
{
    // A fade says nothing while no content has been drawn, so contentDrawn is asked first. A fade
    // time of zero or below then counts as finished at once.
    if (!contentDrawn)
        return false;
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    const CBItemFrame &block = cbItemFrame;
    if (block.fadeTime <= 0)
        return true;
    if (block.playPhase == PhaseNotStarted)
        return false;
    // Reckoned as the shader reckons the fade: from its start, or else from the pass's.
    const qint64 start = block.fadeStart != 0 ? block.fadeStart : block.beginTime;
    // Adding a week before the second remainder keeps the result from going negative when the week
    // wraps. With a start of 604,799,900 and a current value of 100 the difference is
    // -604,799,800, which becomes 200 ms; a fade of 150 ms is then over.
    const qint64 since = ((WeekMilliseconds(frameTime) - start) % kWeekMs + kWeekMs) % kWeekMs;
    return since >= block.fadeTime;
}

// An area draws nothing while rendering is suppressed, without a device context, or once its pass
// has finished in finish mode 2. Otherwise one of content, border, background or title is enough
// to keep it drawing; a page number by itself is not.
bool IHD3DAreaUnitBase::DrawsNothing() const
{
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        if (state->renderSuppressed || (state->playFinished && state->playFinishMode == 2) || !d3dContext)
            return true;
    }
    return viewCount == 0 && !drawLine && !background && !showTitle;
}

bool IHD3DAreaUnitBase::FitsContentIntoArea() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    return cbItemFrame.keepAspectRatio || cbItemFrame.disableStretch;
}

// Fills the caller's quad and leaves the area's own corners as the starting point for every frame.
// The lock is held throughout because CropToPage reads the constant block without locking. When
// both options are set, disableStretch wins over keepAspectRatio. The early return on a missing
// page size also keeps CropToPage from dividing by zero.
void IHD3DAreaUnitBase::BuildDrawQuad(SimpleVertex (&quad)[4])
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    std::copy(std::begin(vertices), std::end(vertices), quad);
    // Without a page size there is nothing to fit to: the content fills the area.
    if (pageWidth <= 0 || pageHeight <= 0)
        return;
    if (cbItemFrame.keepAspectRatio && !cbItemFrame.disableStretch) {
        float left, top, right, bottom, fittedWidth, fittedHeight;
        CalculateAspectRatioCoords(float(areaWidth), float(areaHeight), float(pageWidth), float(pageHeight), left, top,
                                   right, bottom, fittedWidth, fittedHeight);
        AdjustVerticesWithOrientation(vertices, float(areaWidth), float(areaHeight), fittedWidth, fittedHeight, quad,
                                      false);
    } else if (cbItemFrame.disableStretch) {
        vertexBufferDirty = true;
        AdjustVerticesWithOrientation(vertices, float(areaWidth), float(areaHeight), float(pageWidth),
                                      float(pageHeight), quad, true);
        CropToPage(quad);
    }
}

// Natural size: a page larger than the area is cut centred; a smaller one
// already had its quad shrunk and keeps the whole window.
void IHD3DAreaUnitBase::CropToPage(SimpleVertex (&quad)[4]) const
{
    const float rW = float(areaWidth) / float(pageWidth);
    const float rH = float(areaHeight) / float(pageHeight);
    // For an area 800 wide and a page 1000 wide the ratio is 0.8, so lo gives 0.1 and hi 0.9. If
    // the page occupies 0.25 to 0.5 of a horizontal strip, the span is 0.25 and the cut runs from
    // 0.275 to 0.475, which keeps the neighbouring pages out.
    const auto lo = [](float r) { return (1.0f - r) * 0.5f; };
    const auto hi = [](float r) { return r / 2.0f + 0.5f; };
    const bool paged = std::max(GetSourceFileSize(), 1) > 1;
    const bool vertical = EffectIsVertical(cbItemFrame.effect);
    const float span = pageEnd - pageStart;

    if (paged && !vertical) {
        const float from = rW > 1.0f ? pageStart : pageStart + lo(rW) * span;
        const float to = rW > 1.0f ? pageEnd : pageEnd - lo(rW) * span;
        quad[0].texCoord.x = quad[3].texCoord.x = from;
        quad[1].texCoord.x = quad[2].texCoord.x = to;
    } else if (rW <= 1.0f) {
        quad[0].texCoord.x = quad[3].texCoord.x = lo(rW);
        quad[1].texCoord.x = quad[2].texCoord.x = hi(rW);
    }
    if (paged && vertical) {
        const float from = rH > 1.0f ? pageStart : pageStart + lo(rH) * span;
        const float to = rH > 1.0f ? pageEnd : pageEnd - lo(rH) * span;
        quad[0].texCoord.y = quad[1].texCoord.y = from;
        quad[2].texCoord.y = quad[3].texCoord.y = to;
    } else if (rH <= 1.0f) {
        quad[0].texCoord.y = quad[1].texCoord.y = lo(rH);
        quad[2].texCoord.y = quad[3].texCoord.y = hi(rH);
    }
}

void IHD3DAreaUnitBase::UploadQuad(const SimpleVertex (&quad)[4])
{
    d3dContext->UpdateSubresource(vertexBuffer, 0, nullptr, quad, 0, 0);
}

// Restores the uncropped quad. The corners are copied under timingLock and uploaded after it is
// released, so the lock is not held during the device call.
void IHD3DAreaUnitBase::UploadAreaQuad()
{
    SimpleVertex quad[4];
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        std::copy(std::begin(vertices), std::end(vertices), quad);
    }
    UploadQuad(quad);
}

// The preview canvas takes the block as it stands; the canvas draws the
// natural size into the quad itself and so sends disableStretch 0.
void IHD3DAreaUnitBase::UploadContentBlock(bool forPreview)
{
    std::unique_lock<std::recursive_mutex> guard(timingLock);
    cbItemFrame.textureFormat = formatCode;
    cbItemFrame.textureWidth = textureWidth;
    cbItemFrame.textureHeight = textureHeight;
    cbItemFrame.tileWidth = tileWidth;
    cbItemFrame.tileHeight = tileHeight;
    cbItemFrame.areaWidth = areaWidth;
    cbItemFrame.areaHeight = areaHeight;
    if (!forPreview) {
        cbItemFrame.pageWidth = pageWidth;
        cbItemFrame.pageHeight = pageHeight;
    }
    // The signal goes out with timingLock held and before the copy is taken, so a directly
    // connected slot can still change the block that gets uploaded. Such a slot runs on this
    // thread and may take the recursive lock again.
    emit CBItemFrameChangedSignal(&cbItemFrame);
    CBItemFrame block = cbItemFrame;
    guard.unlock();
    // Only the copy is changed. cbItemFrame keeps its own disableStretch, which BuildDrawQuad and
    // FitsContentIntoArea read to decide on the quad.
    if (!forPreview)
        block.disableStretch = 0;
    d3dContext->UpdateSubresource(frameConstantBuffer, 0, nullptr, &block, 0, 0);
}

void IHD3DAreaUnitBase::BindVertexBuffer(ID3D11Buffer *buffer)
{
    const UINT stride = sizeof(SimpleVertex);
    const UINT offset = 0;
    d3dContext->IASetVertexBuffers(0, 1, &buffer, &stride, &offset);
}

// The block goes to constant buffer slot 1 of both shader stages. The vertex buffer and textures
// are left as they are, so the caller binds those beforehand.
void IHD3DAreaUnitBase::DrawWithBlock(ID3D11Buffer *indexBuffer, ID3D11Buffer *block,
                                      D3D11_PRIMITIVE_TOPOLOGY topology, UINT count)
{
    d3dContext->IASetIndexBuffer(indexBuffer, DXGI_FORMAT_R32_UINT, 0);
    d3dContext->VSSetConstantBuffers(1, 1, &block);
    d3dContext->PSSetConstantBuffers(1, 1, &block);
    d3dContext->IASetPrimitiveTopology(topology);
    d3dContext->DrawIndexed(count, 0, 0);
}

void IHD3DAreaUnitBase::DrawBackground(ID3D11Buffer *indexBuffer, const XMFLOAT4 &color)
{
    if (!backgroundConstantBuffer)
        return;
    const CBItemFrame block = BlockWithColor(RenderModeBackground, color);
    d3dContext->UpdateSubresource(backgroundConstantBuffer, 0, nullptr, &block, 0, 0);
    DrawWithBlock(indexBuffer, backgroundConstantBuffer, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, 4);
}

void IHD3DAreaUnitBase::DrawContent(ID3D11Buffer *indexBuffer)
{
    // The callback runs after TakePendingViews has given up the texture lock, and only in a frame
    // that really took new views.
    if (viewsPending && TakePendingViews())
        CallbackSyncTextureResourceView();
    d3dContext->PSSetShaderResources(0, UINT(viewCount.load()), currentViews);
    DrawWithBlock(indexBuffer, frameConstantBuffer, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, 4);
}

// A frame never waits for an upload in progress: the views are taken at a later frame then.
bool IHD3DAreaUnitBase::TakePendingViews()
{
    bool taken = false;
    textureLock.TryLockRun([&] {
        // The flag is tested again under the lock, since the caller's test was made without it.
        // The old views are released before the swap; after it, the release would hit the fresh
        // ones.
        if (!viewsPending.exchange(false))
            return;
        SafeRelease(currentViews);
        std::swap(currentViews, pendingViews);
        taken = true;
    });
    return taken;
}

void IHD3DAreaUnitBase::DrawBorder(ID3D11Buffer **indexBuffers)
{
    if (!lineConstantBuffer)
        return;
    if (lineConstantsDirty.exchange(false)) {
        const CBItemFrame block = BlockWithColor(RenderModeLine, CurrentLineColor());
        d3dContext->UpdateSubresource(lineConstantBuffer, 0, nullptr, &block, 0, 0);
    }
    // Five indices in a line strip give four segments, enough to close the outline round the four
    // corners.
    DrawWithBlock(indexBuffers[2], lineConstantBuffer, D3D11_PRIMITIVE_TOPOLOGY_LINESTRIP, 5);
}

void IHD3DAreaUnitBase::DrawOverlay(ID3D11Buffer *quad, ID3D11Buffer *block, ID3D11ShaderResourceView *view,
                                    ID3D11Buffer *indexBuffer)
{
    if (!quad || !block || !view)
        return;
    BindVertexBuffer(quad);
    d3dContext->PSSetShaderResources(0, 1, &view);
    DrawWithBlock(indexBuffer, block, D3D11_PRIMITIVE_TOPOLOGY_TRIANGLESTRIP, 4);
}

void IHD3DAreaUnitBase::DrawTitle(ID3D11Buffer *indexBuffer)
{
    if (!showTitle)
        return;
    // The lock is held until the draw call has been issued, so code that replaces the title's
    // resources under overlayLock cannot do so halfway through.
    std::lock_guard<std::mutex> guard(overlayLock);
    if (titleView)
        DrawOverlay(titleVertexBuffer, titleConstantBuffer, titleView, indexBuffer);
}

// A label placed anew (the area was resized) takes its new size into its block.
void IHD3DAreaUnitBase::DrawPageNumber(ID3D11Buffer *indexBuffer)
{
    if (!showPageNumber)
        return;
    std::lock_guard<std::mutex> guard(overlayLock);
    if (!pageNumView)
        return;
    // The dirty flag is read after the check for a view, so a new size that arrives before the
    // label's texture stays pending until there is something to draw.
    if (pageNumDirty.exchange(false) && pageNumConstantBuffer) {
        FillOverlayFrame(pageNumFrame, QSize(pageNumWidth, pageNumHeight));
        d3dContext->UpdateSubresource(pageNumConstantBuffer, 0, nullptr, &pageNumFrame, 0, 0);
    }
    DrawOverlay(pageNumVertexBuffer, pageNumConstantBuffer, pageNumView, indexBuffer);
}

// Starts from a copy of the content block, so background and border follow its clipping, alpha and
// fade while the content's own mode and colour stay untouched.
CBItemFrame IHD3DAreaUnitBase::BlockWithColor(int renderMode, const XMFLOAT4 &color) const
{
    CBItemFrame block = BlockCopy();
    block.renderMode = renderMode;
    block.color[0] = color.x;
    block.color[1] = color.y;
    block.color[2] = color.z;
    block.color[3] = color.w;
    return block;
}

// For setters that run outside the draw passes: the device context is used under rwLock here,
// whereas the passes call it directly because the canvas already holds the device lock.
void IHD3DAreaUnitBase::UploadBlock(ID3D11Buffer *buffer, const CBItemFrame &block)
{
    if (d3dContext && rwLock)
        rwLock->LockRun([&] { d3dContext->UpdateSubresource(buffer, 0, nullptr, &block, 0, 0); });
}

XMFLOAT4 IHD3DAreaUnitBase::CurrentLineColor() const
{
    return selectedFlag ? selectedLineColor : lineColor;
}

// The flag is set last, so background turns true only once its constant buffer exists; if creation
// fails the former setting stays. Switching off keeps the buffer for the next time, and switching
// on again refreshes it with the current colour.
void IHD3DAreaUnitBase::EnabledBackgrounp(bool on)
{
    if (on) {
        const CBItemFrame block = BlockWithColor(RenderModeBackground, backColor);
        if (backgroundConstantBuffer) {
            UploadBlock(backgroundConstantBuffer, block);
        } else if (!d3dDevice || !CreateConstantBlockBuffer(block, &backgroundConstantBuffer)) {
            return;
        }
    }
    background = on;
}

bool IHD3DAreaUnitBase::EnabledBackgrounp() const { return background; }

void IHD3DAreaUnitBase::EnabledDrawLine(bool on)
{
    if (on && !lineConstantBuffer) {
        if (!d3dDevice || !CreateConstantBlockBuffer(BlockWithColor(RenderModeLine, CurrentLineColor()), &lineConstantBuffer))
            return;
    }
    drawLine = on;
}

bool IHD3DAreaUnitBase::EnabledDrawLine() const { return drawLine; }

// While the area is selected the upload carries the selected colour, so the new normal colour is
// stored now and appears when the selection ends.
void IHD3DAreaUnitBase::setLineColor(const XMFLOAT4 &color)
{
    lineColor = color;
    if (lineConstantBuffer)
        UploadBlock(lineConstantBuffer, BlockWithColor(RenderModeLine, CurrentLineColor()));
}

void IHD3DAreaUnitBase::UpdateLineColor(XMFLOAT4 normal, XMFLOAT4 selected)
{
    lineColor = normal;
    selectedLineColor = selected;
}

void IHD3DAreaUnitBase::UpdateBackColor(XMFLOAT4 color) { backColor = color; }
void IHD3DAreaUnitBase::SetSpecifiedBgColor(bool on) { specifiedBgColor = on; }
bool IHD3DAreaUnitBase::GetSpecifiedBgColor() const { return specifiedBgColor; }

// Hiding an area does not clear its selection: the flag stays set and counts again as soon as the
// area is shown.
bool IHD3DAreaUnitBase::GetSelected() const { return selectedFlag && !hiddenFlag; }
bool IHD3DAreaUnitBase::CurrentSelected() const { return currentSelectedFlag && !hiddenFlag; }

void IHD3DAreaUnitBase::SetSelected(bool selected)
{
    if (selected != selectedFlag) {
        selectedFlag = selected;
        lineConstantsDirty = true;
        emit SelectedStateChangedSignal(GetId(), selected, state->currentSelected);
    }
    // Written even when the flag did not change, so the record catches up if it had drifted from
    // the flag.
    state->selected = selected;
}

void IHD3DAreaUnitBase::SetCurrentSelected(bool selected)
{
    if (selected == currentSelectedFlag)
        return;
    currentSelectedFlag = selected;
    state->currentSelected = selected;
    emit SelectedStateChangedSignal(GetId(), selectedFlag, selected);
}

CBItemFrame *IHD3DAreaUnitBase::GetCBItemFrame() { return &cbItemFrame; }

CBItemFrame IHD3DAreaUnitBase::BlockCopy() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    return cbItemFrame;
}

XMFLOAT4X4 IHD3DAreaUnitBase::VertexCopy() const
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    return vertex;
}

// Command 1 goes forward and 2 goes back, wrapping at both ends. With four pages, forward from
// index 3 gives 0, and back from 0 gives 3 with offset 0.75. The label counts from 1 and is
// updated after timingLock is released.
void IHD3DAreaUnitBase::SwitchPage(int command)
{
    const int pages = GetSourceFileSize();
    if (pages <= 1 || (command != 1 && command != 2))
        return;
    int index;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        if (cbItemFrame.effect < EffectNone || cbItemFrame.effect > EffectDown)
            return;
        index = cbItemFrame.pageIndex;
        if (command == 1)
            index = index + 1 >= pages ? 0 : index + 1;
        else
            index = index - 1 < 0 ? pages - 1 : index - 1;
        cbItemFrame.pageIndex = index;
        cbItemFrame.pageOffset = float(index) * (1.0f / float(pages));
    }
    if (showPageNumber)
        ShowPage(index + 1, pages);
    vertexBufferDirty = true;
    constantsDirty = true;
}

// Keeps the current page if it still exists and otherwise falls back to the last one: index 5 with
// four pages becomes 3, offset 0.75. With no pages both are 0. A pending page request beyond the
// new count is dropped, as the frame timing could not jump to it.
void IHD3DAreaUnitBase::SetPageCount(int pages)
{
    int index;
    bool changed;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        // A count a parse set already still places the page in the strip.
        changed = pages != sourceFileCount;
        sourceFileCount = pages;
        if (changed)
            RetimeMove(pages);
        index = pages > 0 ? std::clamp(cbItemFrame.pageIndex, 0, pages - 1) : 0;
        cbItemFrame.pageIndex = index;
        cbItemFrame.pageOffset = pages > 1 ? float(index) * (1.0f / float(pages)) : 0.0f;
        if (requestedPage > pages)
            requestedPage = -1;
    }
    SetStripTexCoords();
    if (changed)
        RefreshPageNumber(index + 1, pages);
    vertexBufferDirty = true;
    constantsDirty = true;
}

// The index counts from 0, unlike the page in UpdateAreaPageIndex. The range check also rejects
// every index when there are no pages, which protects the division below. The page label is left
// alone.
void IHD3DAreaUnitBase::TurnToPage(int index)
{
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        const int pages = sourceFileCount;
        if (index < 0 || index >= pages)
            return;
        cbItemFrame.pageIndex = index;
        cbItemFrame.pageOffset = float(index) * (1.0f / float(pages));
    }
    vertexBufferDirty = true;
    constantsDirty = true;
}

// The page counts from 1. A moving effect owns its page index, so the request is just noted for
// the frame timing. Without an effect the page is set at once, and any other effect ignores the
// request.
void IHD3DAreaUnitBase::UpdateAreaPageIndex(int page)
{
    const int pages = GetSourceFileSize();
    if (page < 1 || page > pages || pages <= 1)
        return;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        if (EffectIsMoving(cbItemFrame.effect)) {
            requestedPage = page; // the frame timing jumps there at its next frame
            return;
        }
        if (cbItemFrame.effect != EffectNone)
            return;
        cbItemFrame.pageIndex = page - 1;
        cbItemFrame.pageOffset = float(cbItemFrame.pageIndex) * (1.0f / float(pages));
    }
    SetStripTexCoords();
    if (showPageNumber)
        ShowPage(page, pages);
    vertexBufferDirty = true;
    constantsDirty = true;
}

void IHD3DAreaUnitBase::SetImmediatelyFadeEffect(int mode)
{
    if (mode != 1 && mode != -1 && mode != 0)
        return;
    {
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        if (mode == 0) {
            cbItemFrame.fadeTime = 0;
        } else {
            cbItemFrame.fadeStart = WeekMilliseconds(frameTime);
            const int length = int((state->fadeTime / kNsPerMs) % kWeekMs);
            // The sign carries the direction of the fade: 2,000,000,000 ns become 2000 ms, stored
            // as 2000 for mode 1 and -2000 for mode -1. FirstFrameShown treats the negative one as
            // nothing to wait for.
            cbItemFrame.fadeTime = mode * length;
        }
    }
    constantsDirty = true;
    // The background block is a copy of the content block, so a new fade has to reach it as well.
    backgroundConstantsDirty = true;
}

void IHD3DAreaUnitBase::updataScale(float scale)
{
    if (scale <= 0.0f)
        return;
    this->scale = scale;
    if (showTitle)
        UpdateAreaTitleSize(titleWidth, titleHeight);
}

IHD3DAreaUnitBase::ContentSource IHD3DAreaUnitBase::GetContentSource() const
{
    ContentSource source;
    source.views = currentViews;
    source.viewCount = viewCount;
    source.constants = frameConstantBuffer;
    // These coordinates come from the area's own corners. The fitted or cropped quad lives only
    // inside Render and is not handed on.
    for (int k = 0; k < 4; ++k)
        source.texCoords[k] = vertices[k].texCoord;
    source.mirrored = mirrored;
    return source;
}

} // namespace Lumo
