/*
 * Places area units on the window's own device and draws the whole unit list as one frame. Adopt
 * must succeed before a unit is placed and its texture thread started, which is the order AdoptAt
 * keeps. UpdateFrame then advances the units' time and renders them under the device lock that
 * adopted units were given too.
 */
#include "LookCanvasWindow.h"

#include "area/IHD3DAreaUnit.h"

#include <HSysConfigInfo.h>

DirectX::XMFLOAT4X4 LookCanvasWindow::Box(float x, float y, float width, float height)
{
    return DirectX::XMFLOAT4X4(x, y, 0, 1, x + width, y, 0, 1, x + width, y + height, 0, 1, x, y + height, 0, 1);
}

bool LookCanvasWindow::Adopt(Lumo::IHD3DAreaUnit &unit)
{
    return unit.Init(std::make_shared<Lumo::HSysConfigInfo>(), width, height, d3d.device, d3d.context, deviceLock,
                     0);
}

bool LookCanvasWindow::AdoptAt(Lumo::IHD3DAreaUnit &unit, const DirectX::XMFLOAT4X4 &box)
{
    if (!Adopt(unit))
        return false;
    // The box is const but UpdateAreaSize takes a pointer to mutable corners, hence the copy.
    DirectX::XMFLOAT4X4 corners = box;
    unit.UpdateAreaSize(&corners, true, false);
    unit.NotificationAreaSizeChanged();
    unit.StartUpdateTextrueThread(nullptr, nullptr, nullptr, nullptr);
    return true;
}

void LookCanvasWindow::UpdateFrame(qint64 now, bool)
{
    // One list serves both loops, so the units rendered are exactly those whose time was just
    // advanced.
    const UnitList drawn = GetUnitItems();
    for (Lumo::IHD3DAreaUnitBase *unit : drawn)
        unit->UpdateFrameTime(now);
    // A device context is not thread-safe and the units share it, so everything from clearing to
    // presenting happens under one lock.
    deviceLock->LockRun([&] {
        const FLOAT backdrop[4] = {0.10f, 0.11f, 0.13f, 1.0f};
        const FLOAT blendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
        d3d.context->ClearRenderTargetView(d3d.renderTargetView, backdrop);
        // Moving content reads the frame's time from here.
        timeConstants.time = Lumo::IHD3DAreaUnitBase::WeekMilliseconds(now);
        d3d.context->UpdateSubresource(d3d.timeConstantBuffer, 0, nullptr, &timeConstants, 0, 0);
        d3d.context->VSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
        d3d.context->PSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
        d3d.context->OMSetBlendState(d3d.blendState, blendFactor, 0xFFFFFFFF);
        for (Lumo::IHD3DAreaUnitBase *unit : drawn)
            unit->Render(d3d.indexBuffers, false);
        d3d.swapChain->Present(0, 0);
    });
}
