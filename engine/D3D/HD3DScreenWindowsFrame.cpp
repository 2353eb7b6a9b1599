// The preview canvas's view, frame and selection.
#include "HD3DScreenWindows.h"

#include "HSnapGuide.h"

#include <algorithm>

using namespace DirectX;

namespace Lumo {

namespace {

// Opaque dark grey: Direct3D takes channels from 0 to 1, so the 8-bit levels 14, 16 and 19 are
// divided by 255.
const FLOAT kCanvasClear[4] = {14.0f / 255.0f, 16.0f / 255.0f, 19.0f / 255.0f, 1.0f};
const FLOAT kBlendFactor[4] = {0.0f, 0.0f, 0.0f, 0.0f};

// Draws in list order, so a later unit covers an earlier one. One call handles one selection
// state, which lets the caller put the selected units on top with a second call.
template<typename Unit>
void DrawUnits(const std::vector<Unit *> &units, bool selected, bool skipHidden, ID3D11Buffer **buffers)
{
    for (Unit *unit : units) {
        if (unit->GetSelected() == selected && !(skipHidden && unit->GetHide()))
            unit->Render(buffers, false);
    }
}

// On duplicate ids the first entry in list order wins; no match gives nullptr.
template<typename Unit>
Unit *FirstWithId(const std::vector<Unit *> &units, int id)
{
    const auto found = std::find_if(units.begin(), units.end(), [id](Unit *unit) { return unit->GetId() == id; });
    return found == units.end() ? nullptr : *found;
}

// Compares addresses and does not dereference the unit, so a pointer that is no longer in the list
// just gives false.
template<typename Unit>
bool Holds(const std::vector<Unit *> &units, const IHD3DAreaUnit *unit)
{
    return std::find(units.begin(), units.end(), unit) != units.end();
}

} // namespace

void HD3DScreenWindows::SetScale(float newScale)
{
    if (newScale == scale)
        return;
    // Stored before the rebuild, which has to work from the new scale.
    scale = newScale;
    RebuildFrameConstants();
    for (HSimulativeScreenUnit *unit : screenUnits)
        unit->updataScale(newScale);
    for (HSimulativeAreaUnit *unit : areaUnits)
        unit->updataScale(newScale);
}

void HD3DScreenWindows::SetScrollOffset(int dx, int dy)
{
    origin = XMFLOAT2(float(dx), float(dy));
    RebuildFrameConstants();
}

void HD3DScreenWindows::RenderFrame()
{
    ScreenUnits screens;
    SubScreenUnits subScreens;
    AreaUnits areas;
    // Copies the unit pointers, not the units, so canvasLock is free again before the device lock
    // is taken and the drawing starts.
    canvasLock.LockRun([&] {
        screens = screenUnits;
        subScreens = subScreenUnits;
        areas = areaUnits;
    });
    if (deviceLock)
        deviceLock->LockRun([&] { DrawFrame(screens, subScreens, areas); });
}

void HD3DScreenWindows::DrawFrame(const ScreenUnits &screens, const SubScreenUnits &subScreens,
                                  const AreaUnits &areas)
{
    ID3D11DeviceContext *context = d3d.context;
    // No depth buffer is bound, so the order of the draw calls below decides what covers what.
    context->OMSetRenderTargets(1, &d3d.renderTargetView, nullptr);
    context->ClearRenderTargetView(d3d.renderTargetView, kCanvasClear);
    if (d3d.blendState)
        context->OMSetBlendState(d3d.blendState, kBlendFactor, 0xFFFFFFFF);
    // The background has its own constants in slot 0; the frame constants must therefore be bound
    // after it, or the units would be drawn with the background's block.
    if (background && backgroundConstants) {
        ID3D11Buffer *block = backgroundConstants.Get();
        context->VSSetConstantBuffers(0, 1, &block);
        context->PSSetConstantBuffers(0, 1, &block);
        background->Render(d3d.indexBuffers, false);
    }
    // Uploaded only after a change; the flag is cleared here so that the next frames reuse the
    // buffer's contents.
    if (frameConstantsDirty) {
        frameConstantsDirty = false;
        context->UpdateSubresource(d3d.frameConstantBuffer, 0, nullptr, &frameConstants, 0, 0);
    }
    context->VSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    context->PSSetConstantBuffers(0, 1, &d3d.frameConstantBuffer);
    DrawReferenceUnits();
    // A port lies under the sub-screens and screens on it, also while it is
    // selected; its selection outline and handles come back over them.
    DrawUnits(screens, false, true, d3d.indexBuffers);
    DrawUnits(screens, true, true, d3d.indexBuffers);
    DrawPass(subScreens, areas, false);
    DrawSelectedPortOutlines(screens);
    // Selected sub-screens and areas come last of the units, above the port outlines and
    // everything unselected.
    DrawPass(subScreens, areas, true);
    if (selectionBox && SelectionBoxDue())
        selectionBox->Render(d3d.indexBuffers, false);
    for (IHD3DAreaUnit &guide : guideLines)
        guide.Render(d3d.indexBuffers, false);
    // Goes back to the default blend state, so the blending set above does not outlive the frame.
    context->OMSetBlendState(nullptr, kBlendFactor, 0xFFFFFFFF);
    d3d.swapChain->Present(0, 0);
}

// Sub-screens go first, so an area covers a sub-screen of the same selection state.
void HD3DScreenWindows::DrawPass(const SubScreenUnits &subScreens, const AreaUnits &areas, bool selected)
{
    DrawUnits(subScreens, selected, false, d3d.indexBuffers);
    DrawUnits(areas, selected, false, d3d.indexBuffers);
}

void HD3DScreenWindows::DrawSelectedPortOutlines(const ScreenUnits &screens)
{
    for (HSimulativeScreenUnit *screen : screens) {
        if (screen->GetSelected() && !screen->GetHide() && !screen->GetState()->renderSuppressed)
            screen->RenderLine(d3d.indexBuffers);
    }
}

void HD3DScreenWindows::DrawReferenceUnits()
{
    if (!referenceUnitsShown)
        return;
    // The count may exceed the list, so it is capped. The loop runs backwards and leaves unit 0 on
    // top: with a count of 3 and two units it draws 1, then 0.
    const int count = std::min<int>(referenceUnitCount, int(referenceUnits.size()));
    for (int k = count - 1; k >= 0; --k)
        referenceUnits[std::size_t(k)]->Render(d3d.indexBuffers, false);
}

// A press that has not moved, or a pointer back on the exact press point, shows no box.
bool HD3DScreenWindows::SelectionBoxDue() const
{
    const XMFLOAT2 press = pressPoint, box = boxPoint;
    const bool dragged = press.x != box.x || press.y != box.y;
    return movedSincePress && pressedOnEmpty && selectionBoxShown && dragged;
}

// Returns the unit now selected, or nullptr when select is false or the id is unknown. clearOthers
// takes effect in both of those cases too.
IHD3DAreaUnit *HD3DScreenWindows::SelectUnit(int id, bool clearOthers, bool select)
{
    if (clearOthers) {
        for (IHD3DAreaUnitBase *unit : AllUnits()) {
            unit->SetSelected(false);
            unit->SetCurrentSelected(false);
        }
    }
    if (!select) {
        SetCurrentUnit(nullptr);
        return nullptr;
    }
    // Searched in the order screens, areas, sub-screens, so a screen wins if an id occurs twice.
    IHD3DAreaUnit *unit = FirstWithId(screenUnits, id);
    if (!unit)
        unit = FirstWithId(areaUnits, id);
    if (!unit)
        unit = FirstWithId(subScreenUnits, id);
    if (!unit)
        return nullptr;
    unit->SetSelected(true);
    unit->SetCurrentSelected(true);
    SetCurrentUnit(unit);
    return unit;
}

// Keeps currentUnit and currentKind in step and signals only a real change; both are stored before
// the signal, so a slot already sees the new values.
void HD3DScreenWindows::SetCurrentUnit(IHD3DAreaUnit *unit)
{
    if (unit == currentUnit)
        return;
    if (!unit) {
        currentUnit = nullptr;
        currentKind = UnitKind::None;
        emit changeCurrentSelected(nullptr);
        return;
    }
    // Sub-screens and units off the canvas never become current.
    const UnitKind kind = Holds(screenUnits, unit) ? UnitKind::Screen
        : Holds(areaUnits, unit)                   ? UnitKind::Area
                                                   : UnitKind::None;
    if (kind == UnitKind::None)
        return;
    currentUnit = unit;
    currentKind = kind;
    emit changeCurrentSelected(unit);
}

std::vector<int> HD3DScreenWindows::GetSelectedIds()
{
    // Fetched before unitLock is taken; only the selection flags and ids are read under that lock.
    const std::vector<IHD3DAreaUnit *> all = AllUnits();
    return unitLock.LockRun([&] {
        std::vector<int> ids;
        for (IHD3DAreaUnitBase *unit : all) {
            if (unit->GetSelected())
                ids.push_back(unit->GetId());
        }
        return ids;
    });
}

// The index is not checked here, so the caller must keep it within guideLines. The scale is passed
// along for the guide's drawing.
void HD3DScreenWindows::PlaceGuideLine(int index, const SnapCandidate &candidate)
{
    ShowSnapGuide(guideLines[index], candidate, scale);
}

} // namespace Lumo
