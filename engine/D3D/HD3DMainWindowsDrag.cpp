// The main canvas's pointer moves: the rubber band, hover cursors, and rotating,
// resizing and moving the selection with snapping and its guides.
#include "HD3DMainWindows.h"

#include "HAreaCursor.h"
#include "MainCanvasPointer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iterator>

using namespace DirectX;
using namespace Lumo::MainCanvasPointer;

namespace Lumo {

namespace {

XMFLOAT2 Float2(POINTF p)
{
    return XMFLOAT2(p.x, p.y);
}

} // namespace

// Dispatches one pointer move. With no button down it only hovers a single selected area. With the
// left button the rubber band comes first, then a grabbed handle, then a move of the selection.
// Hover and the rubber band return false even when they change something, so true can come only
// from Rotate, Resize and MoveSelection.
bool HD3DMainWindows::MouseMove(float x, float y, float dx, float dy, int buttons, bool ctrl,
                                std::vector<int> *changedIds)
{
    // Set before the lock check, so even a move that is refused here makes ReleaseLeft treat the
    // release as the end of a drag and not as a click.
    movedSincePress = true;
    if (globalLock || (ctrl && buttons != kLeftButton))
        return false;
    const UnitList snapshot = OperableUnits();
    UnitList selected;
    std::copy_if(snapshot.begin(), snapshot.end(), std::back_inserter(selected),
                 [](IHD3DAreaUnitBase *unit) { return unit->GetSelected(); });
    // Stands in for a null changedIds, so the handlers below can append without testing for it.
    std::vector<int> unused;
    std::vector<int> &changed = changedIds ? *changedIds : unused;
    changed.clear();
    const POINTF point{x, y};
    if (buttons == 0)
        return selected.size() == 1 && Hover(selected.front(), point);
    if (buttons != kLeftButton)
        return false;
    if (rubberBandArmed)
        return MoveRubberBand(snapshot, point);
    if (selected.size() == 1 && borderIndex >= IHD3DAreaUnitBase::Left && borderIndex <= IHD3DAreaUnitBase::BottomLeft)
        return rotating ? Rotate(selected.front(), point, changed) : Resize(selected.front(), point, changed);
    // A ctrl drag moves nothing: it is the copy gesture that ReleaseLeft judges by its length.
    if (!selected.empty() && !ctrl)
        return MoveSelection(snapshot, point, dx, dy, changed);
    return false;
}

// Sizes the band from the press point to the pointer, then makes each area's selection match
// whether the band meets it. Areas already in the right state are left alone.
bool HD3DMainWindows::MoveRubberBand(const UnitList &snapshot, POINTF point)
{
    currentPoint = point;
    if (!rubberBand)
        return false;
    const POINTF press = pressPoint;
    XMFLOAT4X4 corners = Rectangle(press.x, press.y, point.x, point.y);
    if (!rubberBand->UpdateAreaSize(&corners, true, false))
        return false;
    rubberBandShown = true;
    // The hit test uses the corners the band holds after the update, not the ones asked for.
    const XMFLOAT4X4 band = rubberBand->GetVertex();
    IHD3DAreaUnitBase *lastChanged = nullptr;
    bool lastChange = false;
    for (IHD3DAreaUnitBase *unit : snapshot) {
        const bool hit = unit->IntersectVertex(band);
        if (hit != unit->GetSelected()) {
            unit->SetSelected(hit);
            lastChanged = unit;
            lastChange = hit;
        }
    }
    if (!lastChanged)
        return false;
    // If the last change selected an area, that one becomes current; if it deselected one, the
    // last area still selected does. With A, B and C selected and the band drawn back off C, B
    // becomes current. If nothing is left selected, the area just deselected takes the mark.
    IHD3DAreaUnitBase *lastSelected = nullptr;
    for (IHD3DAreaUnitBase *unit : snapshot) {
        unit->SetCurrentSelected(false);
        if (!lastChange && unit->GetSelected())
            lastSelected = unit;
    }
    (lastChange || !lastSelected ? lastChanged : lastSelected)->SetCurrentSelected(true);
    return false;
}

bool HD3DMainWindows::Hover(IHD3DAreaUnitBase *selected, POINTF point)
{
    int handle = 0;
    float angle = 0.0f;
    // A locked area gets mode -1, the same answer as no handle under the pointer, so its handles
    // are not offered.
    const int mode = selected->GetLocked() ? -1 : HandleMode(selected, point, scale, handle, angle);
    SetAreaCursor(mode, angle);
    return false;
}

bool HD3DMainWindows::Rotate(IHD3DAreaUnitBase *selected, POINTF point, std::vector<int> &changed)
{
    if (selected->GetLocked()) {
        emit ProhibitSignal(selected->GetId());
        return false;
    }
    // Only corners turn an area; a press on an edge handle changes nothing here.
    if (!IsCorner(borderIndex))
        return false;
    RotateByHandle(selected, point, borderIndex);
    // The angle is read after the rotation, from the new corners, so the cursor turns along with
    // the area.
    SetAreaCursor(HAreaCursor::Rotate, HandleAngle(selected->GetVertex(), borderIndex));
    changed.push_back(selected->GetId());
    return true;
}

bool HD3DMainWindows::Resize(IHD3DAreaUnitBase *selected, POINTF point, std::vector<int> &changed)
{
    if (selected->GetLocked()) {
        emit ProhibitSignal(selected->GetId());
        return false;
    }
    // Size notices are held back during the drag. ReleaseLeft finds the area again by
    // resizeTargetId, switches them back on and sends one.
    selected->DisableAreaSizeChanged(true);
    resizeTargetId = selected->GetId();
    const int draggedId = selected->GetState()->areaId;
    const auto targets = [&](bool) { return SnapTargets(draggedId, false); };
    if (!snapDrag.Resize(*selected, borderIndex, Float2(point), targets, [](XMFLOAT2) {}))
        return false;
    changed.push_back(selected->GetId());
    return true;
}

// Moves the current area as the lead, with snapping, and lets the other selected areas follow it.
bool HD3DMainWindows::MoveSelection(const UnitList &snapshot, POINTF point, float dx, float dy,
                                    std::vector<int> &changed)
{
    IHD3DAreaUnitBase *lead = nullptr;
    for (IHD3DAreaUnitBase *unit : snapshot) {
        if (!unit->GetSelected())
            continue;
        if (unit->CurrentSelected())
            lead = unit;
        // One locked area stops the whole selection. The loop ends before the lead is moved, so a
        // refused move leaves every area in its place.
        if (unit->GetLocked()) {
            emit ProhibitSignal(unit->GetId());
            return false;
        }
    }
    // Selected areas of which none is current have no lead to follow.
    if (!lead)
        return false;
    const int draggedId = lead->GetState()->areaId;
    const auto targets = [&](bool contacts) { return SnapTargets(draggedId, contacts); };
    const auto unreported = [](XMFLOAT2) {};
    const bool upright = HSnapGeometry::IsUpright(lead->GetState()->angle);
    bool result = false;
    // A turned lead that MoveTurned refuses ends the move here, before any follower. An upright
    // lead's answer is only passed back, and the followers are handled either way.
    if (upright)
        result = snapDrag.MoveUpright(*lead, Float2(point), dx, dy, targets, unreported);
    else if (!snapDrag.MoveTurned(*lead, Float2(point), dx, dy, targets, unreported))
        return false;
    // Follow is given no offset, only the area, so it relies on what snapDrag kept from the lead's
    // move and must come after it.
    for (IHD3DAreaUnitBase *unit : snapshot) {
        if (!unit->GetSelected() || unit->GetLocked() || unit == lead)
            continue;
        if (!upright) {
            unit->AreaOutBorder();
            changed.push_back(unit->GetId());
        }
        snapDrag.Follow(*unit);
    }
    areaCursor.Apply(QCursor(Qt::SizeAllCursor));
    return result;
}

// Lists what a drag can snap to. With simulated area S and areas A and B the order is S, A, B,
// canvas, or A, B, S, canvas when areasFirst is set.
std::vector<HSnapGeometry::Target> HD3DMainWindows::SnapTargets(int draggedId, bool areasFirst)
{
    const auto targetsOf = [draggedId](const auto &list) {
        std::vector<HSnapGeometry::Target> targets;
        for (IHD3DAreaUnitBase *unit : list) {
            // Selected areas are left out because they move with the drag, and the dragged one
            // because it would snap to itself.
            if (unit->GetState()->areaId != draggedId && !unit->GetSelected())
                targets.push_back({unit->GetVertex(), HSnapGeometry::IsUpright(unit->GetState()->angle)});
        }
        return targets;
    };
    std::vector<HSnapGeometry::Target> simulated = targetsOf(GetSimulativeAreaUnits());
    std::vector<HSnapGeometry::Target> areas = targetsOf(GetUnitItems());
    std::vector<HSnapGeometry::Target> targets = areasFirst ? areas : simulated;
    const std::vector<HSnapGeometry::Target> &then = areasFirst ? simulated : areas;
    targets.insert(targets.end(), then.begin(), then.end());
    // The canvas outline comes last and is added unconditionally, so the list is never empty.
    targets.push_back({canvasBounds.GetVertex(), true});
    return targets;
}

} // namespace Lumo
