// The main canvas's frames: render-loop pacing, one frame's timing, drawing and
// units leaving, the frame rate, and the screenshot.
#include "HD3DMainWindows.h"

#include "HD3DDeviceSetup.h"
#include "MainCanvasPointer.h"

#include <d3dx11.h>

#include <QImage>
#include <wrl/client.h>

#include <algorithm>
#include <limits>

using namespace DirectX;
using Microsoft::WRL::ComPtr;
using namespace Lumo::MainCanvasPointer;

namespace Lumo {

namespace {

// Channels run from 0 to 1; times 255 this is about 14, 16, 19, an opaque near-black.
const FLOAT kCanvasClear[4] = {0.0549f, 0.0627f, 0.0745f, 1.0f};
const FLOAT kScreenshotClear[4] = {0.0f, 0.0f, 0.0f, 1.0f};
// Matters only to blend states that use the blend factor, but OMSetBlendState takes it on every
// call.
const FLOAT kBlendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
// CheckDelayDeleteState's answer once a delayed deletion has run its course.
constexpr int kDelayedDeletionDone = 4;
constexpr int kEmptyScreenshotSide = 240;
constexpr qint64 kNsPerSecond = 1'000'000'000;

} // namespace

// Does not notify, so a waiting WaitFrame sees the flag at the next tick or when its time limit
// runs out.
void HD3DMainWindows::SetExitRequested(bool exit)
{
    std::lock_guard<std::mutex> guard(frameMutex);
    exitRequested = exit;
}

// Under frameMutex, so a waiter that has just found the flag clear is already
// waiting when the tick notifies.
void HD3DMainWindows::SetFrameDue()
{
    std::lock_guard<std::mutex> guard(frameMutex);
    // Stays set until WaitFrame clears it: a tick that comes while a frame is being drawn is not
    // lost, and several such ticks count as one.
    frameDue = true;
}

// Waits for a tick, an exit request or frameWaitLimit, whichever comes first, and returns whether
// to exit. False can also mean that the time ran out, so it does not prove a tick came.
bool HD3DMainWindows::WaitFrame(std::condition_variable_any *tick, bool freeRun)
{
    if (freeRun)
        return exitRequested;
    // Used when there is no tick. Nobody can notify it, so unless a flag is already set the wait
    // lasts the full limit, which then paces the loop.
    std::condition_variable_any unnotified;
    std::unique_lock<std::mutex> lock(frameMutex);
    (tick ? *tick : unnotified).wait_for(lock, frameWaitLimit, [this] { return exitRequested || frameDue; });
    frameDue = false;
    return exitRequested;
}

// The blend state is not among the requirements: the drawing code tests it separately and does
// without it.
bool HD3DMainWindows::PipelineReady() const
{
    return d3d.vertexShader && d3d.pixelShader && d3d.inputLayout && d3d.sampler;
}

// Runs one frame: advances the areas, collects what is to leave, draws, and only then signals and
// frees. The drawing works from lists copied at the start, which may still hold a unit removed
// since, so nothing may be freed before RenderFrame is done.
void HD3DMainWindows::UpdateFrame(qint64 now, bool waitForVerticalBlank)
{
    const UnitList areas = GetUnitItems();
    const AreaUnitList simulated = GetSimulativeAreaUnits();
    for (IHD3DAreaUnitBase *unit : areas) {
        unit->UpdateFrameTime(now);
        if (unit->CheckDelayDeleteState(now) == kDelayedDeletionDone)
            emit ImmediatelyDeleteSignal(unit->GetId());
    }
    // Without a pipeline nothing leaves either: what is pending stays for a frame
    // that can hand it on.
    if (!PipelineReady())
        return;
    UnitList leaving;
    UnitList freeable;
    UnitList held;
    // TakeFreeable reads and changes the hold lists, so it runs under the same lock as the swap.
    // HoldUnit and LetGoUnit then cannot step in between.
    unitLock.LockRun([&] {
        leaving.swap(pendingDeletion);
        freeable = TakeFreeable(leaving, held);
    });
    // An area its edit keeps waits off the canvas, paused: it shows and sounds
    // nothing until it is freed. Outside unitLock, as a player's pause may wait
    // for a frame in delivery.
    for (IHD3DAreaUnitBase *unit : held)
        unit->Play(1);
    // Simulated units that were removed wait in these lists. Swapping them out keeps listsLock
    // short, and the units are deleted further down without it.
    AreaUnitList framesToDelete, screensToDelete;
    listsLock.LockRun([&] {
        framesToDelete.swap(areaFramesToDelete);
        screensToDelete.swap(screenUnitsToDelete);
    });
    // Only an attempt: the steps below do not depend on the frame having been drawn, so deletions
    // and the frame count go on regardless.
    deviceLock->TryLockRun([&] { RenderFrame(areas, simulated, now, waitForVerticalBlank); });
    // Held areas are announced too, since they have left the canvas even though their objects live
    // on. This must precede DeleteUnitsLater, after which the units are no longer ours to read.
    for (IHD3DAreaUnitBase *unit : leaving)
        emit DeleteUnitItemsSignal(unit->GetId());
    if (!freeable.empty())
        DeleteUnitsLater(std::move(freeable));
    for (AreaUnitList *list : {&framesToDelete, &screensToDelete}) {
        for (IHD3DAreaUnit *unit : *list)
            delete unit;
    }
    CountFrame(now);
}

// Draws back to front without a depth buffer, so the order of the calls decides what covers what:
// cross lines, areas, simulated areas, border lines, snap guides, rubber band. With screenOff set
// the canvas is still cleared and presented.
void HD3DMainWindows::RenderFrame(const UnitList &areas, const AreaUnitList &simulated, qint64 now,
                                  bool waitForVerticalBlank)
{
    ID3D11DeviceContext *context = d3d.context;
    // The buffer is uploaded only after a change. DrawScreenshot also sets the flag, because it
    // leaves its own projection in the buffer.
    if (frameConstantsDirty) {
        frameConstantsDirty = false;
        context->UpdateSubresource(d3d.frameConstantBuffer, 0, nullptr, &frameConstants, 0, 0);
    }
    context->OMSetRenderTargets(1, &d3d.renderTargetView, nullptr);
    context->ClearRenderTargetView(d3d.renderTargetView, kCanvasClear);
    context->VSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    context->PSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    timeConstants.time = IHD3DAreaUnitBase::WeekMilliseconds(now);
    context->UpdateSubresource(d3d.timeConstantBuffer, 0, nullptr, &timeConstants, 0, 0);
    ID3D11Buffer **indexBuffers = d3d.indexBuffers;
    if (!screenOff) {
        if (axisUnits[0] && axisUnits[1]) {
            axisUnits[0]->RenderCrossLine(indexBuffers, false);
            axisUnits[1]->RenderCrossLine(indexBuffers, true);
        }
        if (d3d.blendState)
            context->OMSetBlendState(d3d.blendState, kBlendFactor, 0xFFFFFFFF);
        for (IHD3DAreaUnitBase *unit : areas) {
            // A flagged area is a deleted source that stays in the list for its mirrors, so it is
            // skipped here and not drawn.
            if (!unit->DeletedFlag())
                unit->Render(indexBuffers, false);
        }
        for (IHD3DAreaUnit *unit : simulated)
            unit->Render(indexBuffers, false);
        // A second pass, so that a border line is not covered by an area later in the list.
        for (IHD3DAreaUnitBase *unit : areas) {
            if (unit->Operability())
                unit->RenderLine(indexBuffers);
        }
        for (IHD3DAreaUnit &guide : snapGuides)
            guide.Render(indexBuffers, false);
        // A null state restores the default, which does not blend; the rubber band and the next
        // frame's cross lines are drawn that way.
        if (d3d.blendState)
            context->OMSetBlendState(nullptr, kBlendFactor, 0xFFFFFFFF);
    }
    // rubberBandShown turns true only once MoveRubberBand has sized the band for this press, so
    // the rectangle of an earlier drag does not flash up.
    if (movedSincePress && rubberBandArmed && rubberBandShown && !SamePoint(pressPoint, currentPoint) && rubberBand)
        rubberBand->Render(indexBuffers, false);
    // An interval of 1 waits for the vertical blank, 0 presents at once.
    d3d.swapChain->Present(waitForVerticalBlank ? 1 : 0, 0);
}

void HD3DMainWindows::DeleteUnitsLater(UnitList leaving)
{
    leavingUnits.Delete(std::move(leaving));
}

// Measures the rate over a window of frames; now is in nanoseconds. The first call only opens the
// window, counting itself as its first frame.
void HD3DMainWindows::CountFrame(qint64 now)
{
    if (!frameWindowStarted) {
        frameWindowStarted = true;
        frameWindowStart = now;
    }
    ++framesInWindow;
    const qint64 elapsed = now - frameWindowStart;
    // At 240 frames a second the window closes after 120 frames, or 0.5 s: 120 / 0.5 = 240. At 5 a
    // second it needs 11 frames, or 2.2 s, and 11 / 2.2 gives 5. The lower limit of one
    // millisecond keeps the divisor away from zero.
    const bool complete = (framesInWindow > 10 && elapsed > kNsPerSecond)
        || (framesInWindow >= 120 && elapsed > 1'000'000);
    if (!complete)
        return;
    const int fps = int(double(framesInWindow) / (double(elapsed) / double(kNsPerSecond)) + 0.5);
    if (fps != renderFrameRate)
        renderFrameRate = fps;
    frameWindowStart = now;
    framesInWindow = 0;
}

// Draws the operable areas with their selection taken off for the moment, then selects them again.
// With no such area a plain black square is written instead.
bool HD3DMainWindows::SaveScreenshot(QString path)
{
    UnitList drawn, deselected;
    unitLock.LockRun([&] {
        for (IHD3DAreaUnitBase *unit : units) {
            if (!unit->Operability())
                continue;
            if (unit->GetSelected()) {
                unit->SetSelected(false);
                deselected.push_back(unit);
            }
            drawn.push_back(unit);
        }
    });
    bool saved = false;
    if (drawn.empty()) {
        QImage empty(kEmptyScreenshotSide, kEmptyScreenshotSide, QImage::Format_RGBA8888);
        empty.fill(Qt::black);
        empty.save(path);
    } else if (deviceLock) {
        saved = DrawScreenshot(drawn, path);
    }
    // unitLock is not held while drawing, so an area may have stopped being operable since; such
    // an area stays deselected.
    unitLock.LockRun([&] {
        for (IHD3DAreaUnitBase *unit : deselected) {
            if (unit->Operability())
                unit->SetSelected(true);
        }
    });
    return saved;
}

// Builds the projection that fits the bounding box of all drawn corners into the image, centred
// and undistorted. The list must not be empty, or the bounds keep their starting values.
XMFLOAT4X4 HD3DMainWindows::FitMatrix(const UnitList &drawn) const
{
    float minX = std::numeric_limits<float>::max(), minY = minX;
    // lowest() is the most negative float; min() would be the smallest positive one and hide
    // negative corners.
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    for (IHD3DAreaUnitBase *unit : drawn) {
        const XMFLOAT4X4 corners = unit->GetVertex();
        for (const auto &corner : corners.m) {
            minX = std::min(minX, corner[0]);
            maxX = std::max(maxX, corner[0]);
            minY = std::min(minY, corner[1]);
            maxY = std::max(maxY, corner[1]);
        }
    }
    const float w = float(width), h = float(height);
    const float sx = w / (maxX - minX), sy = h / (maxY - minY);
    // The smaller factor fits both ways. A 960 x 1080 box in a 1920 x 1080 image gives sx = 2, sy
    // = 1 and k = 1. Then cx = 1 - 960 / 1920 = 0.5, and the box spans -0.5 to 0.5 across and the
    // full height.
    const float k = std::min(sx, sy);
    const float cx = sy < sx ? 1.0f - (maxX - minX) * k / w : 0.0f;
    const float cy = sy > sx ? 1.0f - (maxY - minY) * k / h : 0.0f;
    XMFLOAT4X4 fit;
    // Applied left to right: the box's corner goes to the origin, the size becomes clip units with
    // y turned upwards, and the result is shifted to the top left corner plus the margin.
    XMStoreFloat4x4(&fit, XMMatrixTranslation(-minX, -minY, 0.0f) * XMMatrixScaling(2.0f * k / w, -2.0f * k / h, 1.0f)
                              * XMMatrixTranslation(-1.0f + cx, 1.0f - cy, 0.0f));
    return fit;
}

// Renders into a texture of the canvas size instead of the swap chain's buffer and saves that
// texture as PNG.
bool HD3DMainWindows::DrawScreenshot(const UnitList &drawn, const QString &path)
{
    const D3D11_TEXTURE2D_DESC desc = HD3DDeviceSetup::RenderTextureDesc(UINT(width), UINT(height));
    ComPtr<ID3D11Texture2D> texture;
    ComPtr<ID3D11RenderTargetView> target;
    if (FAILED(d3d.device->CreateTexture2D(&desc, nullptr, texture.GetAddressOf()))
        || FAILED(d3d.device->CreateRenderTargetView(texture.Get(), nullptr, target.GetAddressOf())))
        return false;
    const XMFLOAT4X4 fit = FitMatrix(drawn);
    return deviceLock->LockRun([&] {
        ID3D11DeviceContext *context = d3d.context;
        // frameConstants is shared with RenderFrame, so the projection is exchanged and put back
        // within one hold of the device lock.
        const XMFLOAT4X4 kept = frameConstants.projection;
        frameConstants.projection = fit;
        context->UpdateSubresource(d3d.frameConstantBuffer, 0, nullptr, &frameConstants, 0, 0);
        context->OMSetRenderTargets(1, target.GetAddressOf(), nullptr);
        context->ClearRenderTargetView(target.Get(), kScreenshotClear);
        context->VSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
        context->PSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
        if (d3d.blendState)
            context->OMSetBlendState(d3d.blendState, kBlendFactor, 0xFFFFFFFF);
        for (IHD3DAreaUnitBase *unit : drawn)
            unit->Render(d3d.indexBuffers, false);
        if (d3d.blendState)
            context->OMSetBlendState(nullptr, kBlendFactor, 0xFFFFFFFF);
        // True only if both steps succeed; when Present fails no file is written.
        bool saved = SUCCEEDED(d3d.swapChain->Present(1, 0))
            && SUCCEEDED(D3DX11SaveTextureToFileW(context, texture.Get(), D3DX11_IFF_PNG, path.toStdWString().c_str()));
        // Binds the canvas target again, so the texture is not left bound after the function lets
        // go of it.
        context->OMSetRenderTargets(1, &d3d.renderTargetView, nullptr);
        frameConstants.projection = kept;
        // The GPU buffer still holds the fitted projection; the flag makes the next RenderFrame
        // upload the restored one.
        frameConstantsDirty = true;
        return saved;
    });
}

} // namespace Lumo
