// The main canvas's pointer presses and releases, the selection they make, the
// key operations on the selected areas and the pointer cursor.
#include "HD3DMainWindows.h"

#include "HAreaCursor.h"
#include "MainCanvasPointer.h"

#include <algorithm>
#include <iterator>

using namespace DirectX;
using namespace Lumo::MainCanvasPointer;

namespace Lumo {

namespace {

// In microseconds, so 400 ms.
constexpr qint64 kDoubleClickUs = 400000;
// A ctrl drag shorter than this (canvas pixels) is no copy.
constexpr double kCopyDistance = 50.0;

} // namespace

// Copies the operable areas in list order, which is also drawing order. Callers work on the copy
// without unitLock, so they can emit signals while walking it.
HD3DWindows::UnitList HD3DMainWindows::OperableUnits()
{
    UnitList snapshot;
    unitLock.LockRun([&] {
        std::copy_if(units.begin(), units.end(), std::back_inserter(snapshot),
                     [](IHD3DAreaUnitBase *unit) { return unit->Operability(); });
    });
    return snapshot;
}

// Searches from the back, because later areas are drawn over earlier ones. Returns null when the
// point meets none.
IHD3DAreaUnitBase *HD3DMainWindows::TopmostAt(const UnitList &snapshot, POINTF point)
{
    const auto found = std::find_if(snapshot.rbegin(), snapshot.rend(),
                                    [&](IHD3DAreaUnitBase *unit) { return unit->InVertex(point); });
    return found == snapshot.rend() ? nullptr : *found;
}

// Selects or deselects one area and sees to it that some area is current afterwards. An id that
// matches none, such as 0 for empty canvas, deselects everything when exclusive and select are
// set. The signal goes out in that case too, but not when there are no operable areas.
void HD3DMainWindows::SelectArea(int id, bool exclusive, bool select)
{
    const UnitList snapshot = OperableUnits();
    if (snapshot.empty())
        return;
    IHD3DAreaUnitBase *candidate = nullptr;
    bool currentFound = false;
    const auto target = std::find_if(snapshot.begin(), snapshot.end(),
                                     [id](IHD3DAreaUnitBase *unit) { return unit->GetId() == id; });
    if (target != snapshot.end()) {
        // One area is current at a time: it leads every drag of the selection.
        if (select) {
            for (IHD3DAreaUnitBase *unit : snapshot)
                unit->SetCurrentSelected(false);
        }
        (*target)->SetSelected(select);
        (*target)->SetCurrentSelected(select);
        // A deselected area takes the current mark back if no other area has it.
        if (!select)
            candidate = *target;
        currentFound = select;
    }
    for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
        IHD3DAreaUnitBase *unit = *it;
        // Notes the current area before the lines below clear its mark. After a press on empty
        // canvas the former current area is thus current again, though no longer selected, and
        // MoveSelection does not take it as lead.
        if (!candidate && unit->CurrentSelected())
            candidate = unit;
        if (exclusive && select && unit->GetId() != id) {
            unit->SetSelected(false);
            unit->SetCurrentSelected(false);
        }
        if (!currentFound && unit->CurrentSelected())
            currentFound = true;
    }
    // No area was current before, so the topmost one becomes it.
    if (!candidate)
        candidate = snapshot.back();
    if (!currentFound)
        candidate->SetCurrentSelected(true);
    emit SelectedAreaChangedSignal(id);
}

// Every press drops an earlier rubber band; only PressLeft can arm a new one.
void HD3DMainWindows::MousePress(float x, float y, int button, bool ctrl)
{
    rubberBandShown = false;
    rubberBandArmed = false;
    if (button == kLeftButton)
        PressLeft(POINTF{x, y}, ctrl);
    else if (button == kRightButton)
        PressRight(POINTF{x, y}, ctrl);
}

// Tries the meanings of a left press in a fixed order: ctrl toggle, a handle of the single
// selected area, a press inside the selection, and last a new selection.
void HD3DMainWindows::PressLeft(POINTF point, bool ctrl)
{
    const UnitList snapshot = OperableUnits();
    movedSincePress = false;
    pressPoint = currentPoint = point;
    UnitList selected;
    std::copy_if(snapshot.begin(), snapshot.end(), std::back_inserter(selected),
                 [](IHD3DAreaUnitBase *unit) { return unit->GetSelected(); });
    if (ctrl) {
        IHD3DAreaUnitBase *hit = TopmostAt(snapshot, point);
        if (!hit)
            return;
        // This press may begin a copy drag or be meant as a toggle, and only the distance moved
        // tells which.
        if (selected.size() == 1 && hit->GetSelected()) {
            ctrlToggleHandled = false; // the release decides
        } else {
            SelectArea(hit->GetId(), false, !hit->GetSelected());
            ctrlToggleHandled = true;
        }
        return;
    }
    if (selected.size() == 1 && PressHandle(selected.front(), point))
        return;
    // A press inside any selected area keeps the selection, even if another area lies on top.
    // Without this, dragging several areas would reduce them to one.
    if (!selected.empty()
        && std::any_of(selected.begin(), selected.end(), [&](IHD3DAreaUnitBase *unit) { return unit->InVertex(point); }))
        return;
    IHD3DAreaUnitBase *hit = TopmostAt(snapshot, point);
    // Over empty canvas the id 0 deselects everything, and the rubber band is armed.
    SelectArea(hit ? hit->GetId() : 0, true, true);
    if (!hit)
        rubberBandArmed = true;
}

// Keeps the grabbed handle in rotating and borderIndex, which MouseMove uses until the release. A
// locked area's handle is grabbed as well; Rotate and Resize then refuse it with ProhibitSignal.
bool HD3DMainWindows::PressHandle(IHD3DAreaUnitBase *selected, POINTF point)
{
    int handle = 0;
    float angle = 0.0f;
    const int mode = HandleMode(selected, point, scale, handle, angle);
    if (mode != -1) {
        rotating = mode == HAreaCursor::Rotate;
        borderIndex = handle;
    }
    SetAreaCursor(mode, angle);
    return mode != -1;
}

// Selects the topmost area alone, or nothing over empty canvas. With ctrl it toggles the area
// under the pointer: selecting it deselects the others, deselecting it leaves them as they are,
// and a miss changes nothing.
void HD3DMainWindows::PressRight(POINTF point, bool ctrl)
{
    rightPressPoint = point;
    const UnitList snapshot = OperableUnits();
    IHD3DAreaUnitBase *hit = TopmostAt(snapshot, point);
    if (ctrl) {
        if (hit)
            SelectArea(hit->GetId(), true, !hit->GetSelected());
        return;
    }
    SelectArea(hit ? hit->GetId() : 0, true, true);
}

// Returns the id of the area that a ctrl drag asks to copy, or 0. The band and the snapping end
// for every button, before the release is judged.
int HD3DMainWindows::MouseRelease(float x, float y, int button, bool ctrl)
{
    rubberBandShown = false;
    rubberBandArmed = false;
    snapDrag.End();
    if (button == kLeftButton)
        return ReleaseLeft(POINTF{x, y}, ctrl);
    if (button == kRightButton) {
        IHD3DAreaUnitBase *hit = TopmostAt(OperableUnits(), POINTF{x, y});
        emit RClickedSignal(hit ? hit->GetId() : 0);
    }
    return 0;
}

int HD3DMainWindows::ReleaseLeft(POINTF point, bool ctrl)
{
    rotating = false;
    borderIndex = 0;
    areaCursor.Apply(QCursor(Qt::ArrowCursor));
    const UnitList snapshot = OperableUnits();
    // The resized area is looked up by id because it may have left the canvas during the drag;
    // then there is nothing to notify.
    if (movedSincePress && resizeTargetId > 0) {
        const auto resized = std::find_if(snapshot.begin(), snapshot.end(),
                                          [this](IHD3DAreaUnitBase *unit) { return unit->GetId() == resizeTargetId; });
        if (resized != snapshot.end()) {
            (*resized)->DisableAreaSizeChanged(false);
            (*resized)->NotificationAreaSizeChanged();
        }
    }
    resizeTargetId = 0;
    // A drag or a ctrl release ends here and never counts as a click.
    if (movedSincePress || ctrl) {
        int result = 0;
        UnitList selected;
        for (IHD3DAreaUnitBase *unit : snapshot) {
            // Two are enough to tell whether exactly one area is selected.
            if (unit->GetSelected() && selected.size() < 2)
                selected.push_back(unit);
        }
        // Settles the ctrl press that PressLeft left open. Pressed at (100, 100) and released at
        // (151, 100), the distance 51 exceeds 50 and the area's id is returned for copying.
        // Released at (150, 100) it does not, and the area is deselected instead.
        if (selected.size() == 1 && !ctrlToggleHandled && ctrl && movedSincePress) {
            IHD3DAreaUnitBase *single = selected.front();
            if (single->InVertex(pressPoint) && HD3DAreaBase::PointDistance(pressPoint, point) > kCopyDistance)
                result = single->GetId();
            if (result == 0) {
                SelectArea(single->GetId(), false, false);
                ctrlToggleHandled = true;
            }
        }
        return result;
    }
    IHD3DAreaUnitBase *hit = TopmostAt(snapshot, point);
    const int id = hit ? hit->GetId() : 0;
    const qint64 now = HD3DAreaBase::GetSysTimeMicros();
    // A double click needs a press and release on one spot, the same area as the last click and
    // less than 400 ms between them. Two clicks on area 7 that are 250000 us apart emit
    // DoubleClickSignal(7). The time is stored after a double click too, so a third quick click
    // makes another.
    if (SamePoint(pressPoint, point) && id == lastClickId) {
        const qint64 dt = now - lastClickTimeUs;
        if (dt > 0 && dt < kDoubleClickUs)
            doubleClick = true;
    }
    if (doubleClick && id > 0)
        emit DoubleClickSignal(id);
    else
        SelectArea(id, true, true);
    doubleClick = false;
    lastClickId = id;
    lastClickTimeUs = now;
    return 0;
}

// Collects the ids a key operation acts on. A single locked area among the selected empties the
// whole list, so the operation is done for all of them or for none.
std::vector<int> HD3DMainWindows::KeyTargets()
{
    if (globalLock)
        return {};
    std::vector<int> targets;
    for (IHD3DAreaUnitBase *unit : GetUnitItems()) {
        if (!unit->GetSelected() || !unit->Operability())
            continue;
        if (unit->GetLocked()) {
            emit ProhibitSignal(unit->GetId());
            return {};
        }
        targets.push_back(unit->GetId());
    }
    return targets;
}

// Sends all ids in one signal, unlike the other key operations, which emit one signal per area.
void HD3DMainWindows::DeleteSelected()
{
    QStringList ids;
    for (int id : KeyTargets())
        ids << QString::number(id);
    if (!ids.isEmpty())
        emit DeleteSignal(ids);
}

void HD3DMainWindows::PlayPauseSelected()
{
    for (int id : KeyTargets())
        emit BackSpaceSignal(id);
}

void HD3DMainWindows::PreviousPageSelected()
{
    for (int id : KeyTargets())
        emit LeftSignal(id);
}

void HD3DMainWindows::NextPageSelected()
{
    for (int id : KeyTargets())
        emit RightSignal(id);
}

bool HD3DMainWindows::SetAreaCursor(int mode, float angle)
{
    return areaCursor.Update(mode, angle);
}

void HD3DMainWindows::SetCursorSetter(std::function<void(const QCursor &)> setter)
{
    areaCursor.SetSetter(std::move(setter));
}

} // namespace Lumo
