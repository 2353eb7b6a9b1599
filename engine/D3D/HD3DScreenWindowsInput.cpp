// The preview canvas's pointer input: presses and releases that select, the
// selection box, the handles that resize and rotate the only selected unit,
// moving the selection with snapping, and the cursor that shows the handle.
#include "HD3DScreenWindows.h"

#include "HAreaCursor.h"
#include "MainCanvasPointer.h"

#include <algorithm>
#include <iterator>

using namespace DirectX;
using namespace Lumo::MainCanvasPointer;

namespace Lumo {

namespace {

XMFLOAT2 Float2(POINTF p)
{
    return XMFLOAT2(p.x, p.y);
}

// A unit its record switches off: neither drawn nor picked.
bool Disabled(const IHD3DAreaUnitBase *unit)
{
    return unit->GetState()->renderSuppressed;
}

bool SelectedAndEnabled(const IHD3DAreaUnitBase *unit)
{
    return unit->GetSelected() && !Disabled(unit);
}

// Relies on the handle values running without a gap from Left to BottomLeft.
bool IsHandle(int handle)
{
    return handle >= IHD3DAreaUnitBase::Left && handle <= IHD3DAreaUnitBase::BottomLeft;
}

// The first match in list order wins, whereas TopmostAt searches its snapshot from the back.
template<typename Unit>
Unit *FirstEnabledAt(const std::vector<Unit *> &units, POINTF point)
{
    const auto found = std::find_if(units.begin(), units.end(),
                                    [&](Unit *unit) { return unit->InVertex(point) && !Disabled(unit); });
    return found == units.end() ? nullptr : *found;
}

} // namespace

void HD3DScreenWindows::OnMousePress(float x, float y, int button, bool ctrl)
{
    // Both flags are cleared before the button is looked at; PressLeft sets pressedOnEmpty again
    // if the press hits nothing.
    selectionBoxShown = false;
    pressedOnEmpty = false;
    const POINTF point{x, y};
    if (button == kLeftButton) {
        PressLeft(point, ctrl);
    } else if (button == kRightButton) {
        // With Ctrl the old selection flag is read before SelectUnit clears them all: a right
        // press on a selected unit leaves nothing selected, one on an unselected unit makes it the
        // sole selection.
        if (IHD3DAreaUnit *hit = TopmostAt(AllUnits(), point, true))
            SelectUnit(hit->GetId(), true, ctrl ? !hit->GetSelected() : true);
    }
}

// Tries the meanings of a left press in a fixed order: Ctrl, a handle of the only selected unit,
// the inside of the selection, another unit, empty canvas. The first that applies ends the press.
void HD3DScreenWindows::PressLeft(POINTF point, bool ctrl)
{
    const Snapshot snapshot = AllUnits();
    movedSincePress = false;
    // Both points start out equal, so SelectionBoxDue stays false until the pointer has really
    // moved.
    pressPoint = boxPoint = Float2(point);
    if (ctrl) {
        if (IHD3DAreaUnit *hit = TopmostAt(snapshot, point, true))
            SelectUnit(hit->GetId(), false, !hit->GetSelected());
        // Leaves here even when nothing was hit, so pressedOnEmpty stays false and a Ctrl press
        // does not start a selection box.
        return;
    }
    Snapshot selected;
    std::copy_if(snapshot.begin(), snapshot.end(), std::back_inserter(selected), SelectedAndEnabled);
    // Handles belong to a single selected unit; with two or more selected the press can only move,
    // replace or clear the selection.
    if (selected.size() == 1 && PressHandle(selected.front(), point))
        return;
    // A press inside the selection keeps it, ready to be moved.
    if (!selected.empty()
        && std::any_of(selected.begin(), selected.end(), [&](IHD3DAreaUnit *unit) { return unit->InVertex(point); }))
        return;
    if (IHD3DAreaUnit *hit = TopmostAt(snapshot, point, true)) {
        SelectUnit(hit->GetId(), true, true);
        return;
    }
    // Lets the following moves drag a selection box. The id -1 is not looked up, because select is
    // false; the call just clears the selection and the current unit.
    pressedOnEmpty = true;
    SelectUnit(-1, true, false);
}

// True means the press is used up. That includes a unit that refuses adjusting, where HandleTest
// fails: it stays selected and no handle drag begins. False, for a point on no handle, lets
// PressLeft go on.
bool HD3DScreenWindows::PressHandle(IHD3DAreaUnit *unit, POINTF point)
{
    int mode = -1, handle = 0;
    float angle = 0.0f;
    if (!HandleTest(unit, point, mode, handle, angle))
        return true;
    // A point on no handle leaves rotating and dragHandle as they were; ReleaseLeft is what resets
    // them.
    if (mode != -1) {
        rotating = mode == HAreaCursor::Rotate;
        dragHandle = handle;
    }
    UpdateCursor(mode, angle);
    SelectUnit(unit->GetId(), true, true);
    return mode != -1;
}

// False means the unit may not be adjusted at this point, and the output arguments are then left
// untouched. True can still come with mode -1, for no handle.
bool HD3DScreenWindows::HandleTest(IHD3DAreaUnit *unit, POINTF point, int &mode, int &handle, float &angle) const
{
    // Points are in canvas units, so the tolerance is divided by the scale to cover the same
    // distance on screen: at scale 0.5 it is twice as many units.
    const bool nearBorder = unit->InVertexBorder(point, kBorderTolerance / scale) != IHD3DAreaUnitBase::Outside;
    // With rotation enabled, a point away from the border goes on to HandleMode even if the unit
    // refuses resizing, so it can still be rotated.
    if ((nearBorder || !rotationEnabled) && unit->DisableMouseAdjustAreaSize())
        return false;
    mode = HandleMode(unit, point, scale, handle, angle, rotationEnabled);
    return true;
}

// Goes from the back of the snapshot, so the last entry under the point wins. Presses skip
// disabled units; the right release does not, so it can report one.
IHD3DAreaUnit *HD3DScreenWindows::TopmostAt(const Snapshot &snapshot, POINTF point, bool skipDisabled)
{
    const auto found = std::find_if(snapshot.rbegin(), snapshot.rend(), [&](IHD3DAreaUnit *unit) {
        return !unit->GetHide() && unit->InVertex(point) && !(skipDisabled && Disabled(unit));
    });
    return found == snapshot.rend() ? nullptr : *found;
}

void HD3DScreenWindows::OnMouseRelease(float x, float y, int button, bool ctrl)
{
    // Ends a snapping drag whichever button was released, before the release is interpreted.
    snapDrag.End();
    selectionBoxShown = false;
    pressedOnEmpty = false;
    const POINTF point{x, y};
    if (button == kLeftButton) {
        ReleaseLeft(point, ctrl);
    } else if (button == kRightButton) {
        IHD3DAreaUnit *hit = TopmostAt(AllUnits(), point, false);
        // The id 0 reports a right click that hit no unit.
        emit RClickedSignal(hit ? hit->GetId() : 0);
    }
}

void HD3DScreenWindows::ReleaseLeft(POINTF point, bool ctrl)
{
    rotating = false;
    dragHandle = 0;
    areaCursor.Apply(QCursor(Qt::ArrowCursor));
    const ScreenUnits screens = GetScreenUnits();
    const AreaUnits areas = GetAreaUnits();
    // After a drag or with Ctrl the selection stays as the press and moves left it. The current
    // unit is dropped once no screen or area is selected; sub-screens do not count, as they cannot
    // be current.
    if (movedSincePress || ctrl) {
        const auto selected = [](IHD3DAreaUnitBase *unit) { return unit->GetSelected(); };
        const bool anySelected = std::any_of(screens.begin(), screens.end(), selected)
            || std::any_of(areas.begin(), areas.end(), selected);
        if (!anySelected)
            SetCurrentUnit(nullptr);
        return;
    }
    // The window size is in pixels and the point in canvas units: a width of 1920 at scale 0.5
    // accepts x from 0 to 3840.
    if (point.x < 0.0f || point.x > float(width) / scale || point.y < 0.0f || point.y > float(height) / scale)
        return;
    // An area lying over a screen wins the click.
    IHD3DAreaUnit *hit = FirstEnabledAt(areas, point);
    if (!hit)
        hit = FirstEnabledAt(screens, point);
    if (hit)
        SelectUnit(hit->GetId(), true, true);
}

// Returns true when a unit was rotated, resized or moved; a selection box, a hover and an ignored
// move return false.
bool HD3DScreenWindows::OnMouseMove(float x, float y, float dx, float dy, int buttons, bool ctrl)
{
    // Set before the checks below, so even a move that is then ignored turns the next release into
    // the end of a drag. PressLeft clears it.
    movedSincePress = true;
    if (globalLock || (ctrl && buttons != kLeftButton))
        return false;
    const Snapshot snapshot = AllUnits();
    Snapshot selected;
    std::copy_if(snapshot.begin(), snapshot.end(), std::back_inserter(selected), SelectedAndEnabled);
    const POINTF point{x, y};
    // An exact comparison: with a second button held down, the move does nothing.
    if (buttons == kLeftButton) {
        if (pressedOnEmpty) {
            DragSelectionBox(point);
            return false;
        }
        if (selected.size() == 1 && IsHandle(dragHandle)) {
            IHD3DAreaUnit *unit = selected.front();
            // Returns instead of falling through, so dragging a handle of a locked unit does not
            // move it either.
            if (unit->GetLocked())
                return false;
            return rotating && rotationEnabled ? RotateByHandle(unit, point) : ResizeByHandle(unit, point);
        }
        return !selected.empty() && !ctrl && MoveSelection(snapshot, point, dx, dy);
    }
    if (buttons == 0 && selected.size() == 1)
        Hover(selected.front(), point);
    return false;
}

void HD3DScreenWindows::DragSelectionBox(POINTF point)
{
    // Stored even without a box object, so the point always follows the pointer during such a
    // drag.
    boxPoint = Float2(point);
    if (!selectionBox)
        return;
    const XMFLOAT2 press = pressPoint;
    XMFLOAT4X4 corners = Rectangle(press.x, press.y, point.x, point.y);
    if (!selectionBox->UpdateAreaSize(&corners, true, false))
        return;
    selectionBoxShown = true;
    const XMFLOAT4X4 box = selectionBox->GetVertex();
    IHD3DAreaUnit *lastSelected = nullptr;
    bool currentStays = false;
    // Sub-screens go with their screen and are never boxed.
    const auto boxed = [&](IHD3DAreaUnit *unit) {
        // Worked out afresh on each move, so a unit that drops out of the shrinking box is
        // deselected again.
        const bool in = unit->IntersectVertex(box) && !Disabled(unit);
        unit->SetSelected(in);
        if (in) {
            lastSelected = unit;
            currentStays = currentStays || unit == currentUnit;
        }
    };
    // Screens come before areas, so the last boxed area, if there is one, ends up in lastSelected
    // rather than a screen.
    for (IHD3DAreaUnit *unit : GetScreenUnits())
        boxed(unit);
    for (IHD3DAreaUnit *unit : GetAreaUnits())
        boxed(unit);
    // The current unit stays while it is still boxed, which avoids a signal per move. If the box
    // holds nothing it is left alone here, and ReleaseLeft clears it.
    if (!currentStays && lastSelected)
        SetCurrentUnit(lastSelected);
}

void HD3DScreenWindows::Hover(IHD3DAreaUnit *unit, POINTF point)
{
    // A locked unit gets mode -1, so no handle cursor is offered for a drag that OnMouseMove would
    // refuse.
    if (unit->GetLocked()) {
        UpdateCursor(-1, 0.0f);
        return;
    }
    int mode = -1, handle = 0;
    float angle = 0.0f;
    if (HandleTest(unit, point, mode, handle, angle))
        UpdateCursor(mode, angle);
}

bool HD3DScreenWindows::RotateByHandle(IHD3DAreaUnit *unit, POINTF point)
{
    // Only corners rotate; a drag that began on an edge handle changes nothing.
    if (!IsCorner(dragHandle))
        return false;
    // Qualified because this method's own name hides the function of the namespace.
    const float angle = MainCanvasPointer::RotateByHandle(unit, point, dragHandle);
    emit RotationArea(*unit, angle);
    // The corners are read after the signal, so a slot that turns the unit at once is already
    // reflected in the cursor's angle.
    UpdateCursor(HAreaCursor::Rotate, HandleAngle(unit->GetVertex(), dragHandle));
    return true;
}

bool HD3DScreenWindows::ResizeByHandle(IHD3DAreaUnit *unit, POINTF point)
{
    // State and corners are copied before the drag touches the unit, so the signal carries the
    // geometry from before this move step.
    const IHAreaStateModel oldState = *unit->GetState();
    const XMFLOAT4X4 oldCorners = unit->GetVertex();
    if (unit->DisableMouseAdjustAreaSize())
        return false;
    const auto handle = IHD3DAreaUnitBase::HBorderIndex(dragHandle);
    // Passed as a function, which leaves it to the snapping code when to collect the targets. The
    // unit's own area id is left out, so it cannot snap to itself.
    const auto targets = [&](bool) { return SnapTargets(oldState.areaId); };
    snapDrag.Resize(*unit, dragHandle, Float2(point), targets, [&](XMFLOAT2 to) {
        emit AdjustAreaSize(*unit, POINTF{to.x, to.y}, handle, oldCorners, oldState);
    });
    return true;
}

bool HD3DScreenWindows::MoveSelection(const Snapshot &snapshot, POINTF point, float dx, float dy)
{
    // Without a current unit (a sub-screen alone selected) nothing leads the move.
    IHD3DAreaUnit *lead = currentUnit;
    if (!lead)
        return false;
    const int draggedId = lead->GetState()->areaId;
    const auto targets = [&](bool) { return SnapTargets(draggedId); };
    const auto report = [&](XMFLOAT2 by) { emit mousePressMove(*lead, POINTF{by.x, by.y}); };
    // An upright lead takes the first path. A turned one can refuse the move, and then the rest of
    // the selection stays put too.
    if (HSnapGeometry::IsUpright(lead->GetState()->angle))
        snapDrag.MoveUpright(*lead, Float2(point), dx, dy, targets, report);
    else if (!snapDrag.MoveTurned(*lead, Float2(point), dx, dy, targets, report))
        return false;
    // The lead alone snaps; the others keep their offsets to it. A unit's
    // current-selected flag may be stale after a Ctrl selection or absent
    // after a box, so the lead is told apart by identity.
    for (IHD3DAreaUnit *unit : snapshot) {
        if (unit == lead || !unit->GetSelected() || unit->GetLocked())
            continue;
        snapDrag.Follow(*unit);
        emit mousePressMove(*unit, POINTF{dx, dy});
    }
    areaCursor.Apply(QCursor(Qt::SizeAllCursor));
    return true;
}

// Collects what a dragged unit can snap to, in the order reference units, areas, screens, canvas
// frame. Sub-screens are not offered.
HSnapDrag::Targets HD3DScreenWindows::SnapTargets(int draggedAreaId)
{
    HSnapDrag::Targets targets;
    const auto add = [&](IHD3DAreaUnitBase *unit) {
        targets.push_back({unit->GetVertex(), HSnapGeometry::IsUpright(unit->GetState()->angle)});
    };
    if (referenceUnitsShown) {
        // Capped and walked backwards in the same way as in DrawReferenceUnits.
        const int inUse = std::min<int>(referenceUnitCount, int(referenceUnits.size()));
        for (int k = inUse - 1; k >= 0; --k)
            add(referenceUnits[std::size_t(k)]);
    }
    // Selected units are left out as well, since they travel with the drag and would be moving
    // targets.
    const auto other = [&](IHD3DAreaUnitBase *unit) {
        return unit->GetState()->areaId != draggedAreaId && !unit->GetSelected() && !Disabled(unit);
    };
    for (IHD3DAreaUnit *unit : GetAreaUnits()) {
        if (other(unit))
            add(unit);
    }
    for (IHD3DAreaUnit *unit : GetScreenUnits()) {
        if (other(unit))
            add(unit);
    }
    // Added without a condition, so the list is not empty even on a bare canvas.
    add(&canvasFrame);
    return targets;
}

bool HD3DScreenWindows::UpdateCursor(int mode, float angle)
{
    return areaCursor.Update(mode, angle);
}

void HD3DScreenWindows::SetCursorSetter(std::function<void(const QCursor &)> setter)
{
    areaCursor.SetSetter(std::move(setter));
}

} // namespace Lumo
