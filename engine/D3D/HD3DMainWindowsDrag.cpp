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

const XMFLOAT4 kGuideYellow{1.0f, 1.0f, 0.0f, 1.0f};

XMFLOAT2 Float2(POINTF p)
{
    return XMFLOAT2(p.x, p.y);
}

XMFLOAT2 Minus(XMFLOAT2 a, XMFLOAT2 b)
{
    return XMFLOAT2(a.x - b.x, a.y - b.y);
}

float Length(XMFLOAT2 v)
{
    return std::hypot(v.x, v.y);
}

void Translate(IHD3DAreaUnitBase *unit, XMFLOAT2 by)
{
    unit->AdjustAreaSize(POINTF{by.x, by.y}, IHD3DAreaUnitBase::Inside, false);
}

void DragHandle(IHD3DAreaUnitBase *unit, int handle, XMFLOAT2 to)
{
    unit->AdjustAreaSize(POINTF{to.x, to.y}, IHD3DAreaUnitBase::HBorderIndex(handle), false);
}

// A corner candidate: its line is one point, whole pixels compared.
bool IsCornerCandidate(const SnapCandidate &c)
{
    return int(c.lineStart.x) == int(c.lineEnd.x) && int(c.lineStart.y) == int(c.lineEnd.y);
}

HSnapGeometry::Segment SegmentOf(const SnapCandidate &c)
{
    return HSnapGeometry::Segment{c.lineStart, c.lineEnd};
}

// The corners a resize handle moves: one for a corner, both ends of an edge.
const int kHandlePoints[9][2] = {{0, 0}, {0, 3}, {0, -1}, {0, 1}, {1, -1}, {1, 2}, {2, -1}, {2, 3}, {3, -1}};

} // namespace

bool HD3DMainWindows::MouseMove(float x, float y, float dx, float dy, int buttons, bool ctrl,
                                std::vector<int> *changedIds)
{
    movedSincePress = true;
    if (globalLock || (ctrl && buttons != kLeftButton))
        return false;
    const UnitList snapshot = OperableUnits();
    UnitList selected;
    std::copy_if(snapshot.begin(), snapshot.end(), std::back_inserter(selected),
                 [](IHD3DAreaUnitBase *unit) { return unit->GetSelected(); });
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
    if (!selected.empty() && !ctrl)
        return MoveSelection(snapshot, point, dx, dy, changed);
    return false;
}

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
    if (!IsCorner(borderIndex))
        return false;
    const XMFLOAT4X4 unrotated = selected->GetOrgVertex();
    const XMFLOAT4 middle = HD3DAreaBase::VertexCentralPoint(unrotated);
    const POINTF centre{middle.x, middle.y};
    const POINTF handle = CornerOf(unrotated, borderIndex / 2 - 1);
    selected->RotationArea(Degrees(centre, point) - Degrees(centre, handle), true, 4);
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
    selected->DisableAreaSizeChanged(true);
    resizeTargetId = selected->GetId();
    const int handle = borderIndex;
    const bool edge = handle % 2 == 1;
    const int draggedId = selected->GetState()->areaId;
    XMFLOAT2 points[2];
    XMFLOAT2 *moving[2] = {&points[0], &points[1]};
    const int count = kHandlePoints[handle][1] < 0 ? 1 : 2;
    const auto refresh = [&] {
        const XMFLOAT4X4 corners = selected->GetVertex();
        for (int k = 0; k < count; ++k)
            points[k] = Float2(CornerOf(corners, kHandlePoints[handle][k]));
    };
    const auto drag = [&](XMFLOAT2 to) {
        DragHandle(selected, handle, to);
        refresh();
    };
    const float v = SnapThreshold();
    // Snaps the handle to the nearest target and across it; false when an edge
    // snapped and edgeEnds ends the move there.
    const auto snapNear = [&](bool engage, bool anchorOnSecond, bool edgeEnds) {
        const HSnapGeometry::Candidates nearList = Collect(draggedId, v, moving, count);
        if (nearList.empty())
            return true;
        if (engage)
            EngageSnap(point);
        const SnapCandidate first = *HSnapGeometry::Nearest(nearList);
        drag(first.target);
        PlaceSnapGuide(0, first);
        snapGuides[1].SetPlayFinished(true);
        if (edge && edgeEnds)
            return false;
        const HSnapGeometry::Candidates cross = CollectCross(draggedId, first, moving, count);
        if (const SnapCandidate *second = HSnapGeometry::NearestBelow(cross, v)) {
            const SnapCandidate chosen = *second;
            drag(chosen.target);
            PlaceSnapGuide(1, chosen);
            if (anchorOnSecond)
                snapAnchor = point;
        }
        return true;
    };
    refresh();
    const HSnapGeometry::Candidates touching = HSnapGeometry::TouchingSet(Collect(draggedId, 0.0f, moving, count));
    const XMFLOAT2 pointer = Float2(point), anchor = Float2(snapAnchor);
    if (touching.empty()) {
        snapEngaged = false;
        HideSnapGuides();
        drag(pointer);
        if (!snapNear(true, false, true))
            return false;
    } else if (!snapEngaged) {
        EngageSnap(point);
    } else if (touching.size() == 1) {
        if (HSnapGeometry::OutsideLineBand(anchor, pointer, SegmentOf(touching[0]), ReleaseBand())) {
            snapEngaged = false;
            drag(pointer);
        } else {
            drag(pointer);
            snapNear(false, true, false);
        }
    } else {
        const bool stays = edge ? !HSnapGeometry::OutsideLineBand(anchor, pointer, SegmentOf(touching[0]), ReleaseBand())
                && !HSnapGeometry::OutsideLineBand(anchor, pointer, SegmentOf(touching[1]), ReleaseBand())
                                : !HSnapGeometry::OutsidePointBand(anchor, pointer, touching[0].target, ReleaseBand());
        if (!stays) {
            drag(pointer);
            snapNear(true, false, false);
        }
    }
    changed.push_back(selected->GetId());
    return true;
}

bool HD3DMainWindows::MoveSelection(const UnitList &snapshot, POINTF point, float dx, float dy,
                                    std::vector<int> &changed)
{
    snapTranslation = POINTF{0.0f, 0.0f};
    IHD3DAreaUnitBase *lead = nullptr;
    for (IHD3DAreaUnitBase *unit : snapshot) {
        if (!unit->GetSelected())
            continue;
        if (unit->CurrentSelected())
            lead = unit;
        if (unit->GetLocked()) {
            emit ProhibitSignal(unit->GetId());
            return false;
        }
    }
    // Selected areas of which none is current have no lead to follow.
    if (!lead)
        return false;
    const bool upright = HSnapGeometry::IsUpright(lead->GetState()->angle);
    bool result = false;
    if (upright)
        result = MoveUpright(lead, point, dx, dy);
    else if (!MoveTurned(lead, point, dx, dy))
        return false;
    const XMFLOAT2 by = Float2(snapTranslation);
    for (IHD3DAreaUnitBase *unit : snapshot) {
        if (!unit->GetSelected() || unit->GetLocked() || unit == lead)
            continue;
        if (!upright) {
            unit->AreaOutBorder();
            changed.push_back(unit->GetId());
        }
        Translate(unit, by);
    }
    ApplyCursor(QCursor(Qt::SizeAllCursor));
    return result;
}

bool HD3DMainWindows::MoveUpright(IHD3DAreaUnitBase *lead, POINTF point, float dx, float dy)
{
    const int draggedId = lead->GetState()->areaId;
    XMFLOAT2 points[8];
    XMFLOAT2 *moving[8];
    for (int k = 0; k < 8; ++k)
        moving[k] = &points[k];
    const auto refresh = [&] {
        const XMFLOAT4X4 corners = lead->GetVertex();
        for (int k = 0; k < 4; ++k) {
            const POINTF a = CornerOf(corners, k), b = CornerOf(corners, k + 1);
            points[k] = Float2(a);
            points[4 + k] = XMFLOAT2((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
        }
    };
    const auto move = [&](XMFLOAT2 by, bool add) {
        Translate(lead, by);
        refresh();
        snapTranslation = add ? POINTF{snapTranslation.x + by.x, snapTranslation.y + by.y} : POINTF{by.x, by.y};
    };
    const float v = SnapThreshold();
    const auto snapNear = [&](bool engage, bool anchorOnSecond) {
        const HSnapGeometry::Candidates nearList = Collect(draggedId, v, moving, 8);
        if (nearList.empty())
            return false;
        if (engage)
            EngageSnap(point);
        const SnapCandidate first = *HSnapGeometry::ByReach(nearList, v, nullptr);
        move(first.offset, true);
        PlaceSnapGuide(0, first);
        snapGuides[1].SetPlayFinished(true);
        const HSnapGeometry::Candidates cross = CollectCross(draggedId, first, moving, 8);
        if (const SnapCandidate *second = HSnapGeometry::ByReach(cross, v, &first)) {
            const SnapCandidate chosen = *second;
            move(chosen.offset, true);
            if (anchorOnSecond)
                snapAnchor = point;
            PlaceSnapGuide(1, chosen);
        }
        return true;
    };
    refresh();
    const HSnapGeometry::Candidates touching =
        HSnapGeometry::TouchingSet(Collect(draggedId, 0.0f, moving, 8, true));
    const XMFLOAT2 pointer = Float2(point), anchor = Float2(snapAnchor);
    if (touching.empty()) {
        HideSnapGuides();
        snapEngaged = false;
        move(XMFLOAT2(dx, dy), false);
        return snapNear(true, false);
    }
    if (!snapEngaged) {
        EngageSnap(point);
        if (touching.size() == 2) {
            PlaceSnapGuide(0, touching[0]);
            PlaceSnapGuide(1, touching[1]);
        }
        return false;
    }
    if (touching.size() == 2) {
        if (HSnapGeometry::OutsidePointBand(anchor, pointer, touching[0].target, ReleaseBand())) {
            move(Minus(pointer, anchor), false);
            snapNear(true, false);
        }
        return false;
    }
    const SnapCandidate &line = touching[0];
    if (HSnapGeometry::OutsideLineBand(anchor, pointer, SegmentOf(line), ReleaseBand())) {
        // The area jumps off the line by the release band rather than following the pointer.
        const XMFLOAT2 onLine = HSnapGeometry::ProjectPointOnLine(line.lineStart, line.lineEnd, pointer, false);
        const XMFLOAT2 onLineAnchor = HSnapGeometry::ProjectPointOnLine(line.lineStart, line.lineEnd, anchor, false);
        const XMFLOAT2 away = Minus(pointer, onLine);
        const float length = Length(away);
        const float jump = Length(away) > Length(Minus(anchor, onLineAnchor)) ? ReleaseBand() : -ReleaseBand();
        const XMFLOAT2 by = length > 0.0f ? XMFLOAT2(away.x / length * jump, away.y / length * jump) : XMFLOAT2(0, 0);
        snapEngaged = false;
        move(by, false);
    } else if (!IsCornerCandidate(line)) {
        move(XMFLOAT2(dx, dy), false);
        snapNear(false, true);
    }
    return false;
}

bool HD3DMainWindows::MoveTurned(IHD3DAreaUnitBase *lead, POINTF point, float dx, float dy)
{
    const int draggedId = lead->GetState()->areaId;
    const std::vector<HSnapGeometry::Target> targets = SnapTargets(draggedId, false);
    const auto leadCorners = [&] {
        const XMFLOAT4X4 corners = lead->GetVertex();
        std::array<XMFLOAT2, 4> points;
        for (int k = 0; k < 4; ++k)
            points[std::size_t(k)] = Float2(CornerOf(corners, k));
        return points;
    };
    const auto move = [&](XMFLOAT2 by) {
        Translate(lead, by);
        snapTranslation = POINTF{by.x, by.y};
    };
    bool touch = false;
    XMFLOAT2 touched;
    for (const XMFLOAT2 &c : leadCorners()) {
        for (const HSnapGeometry::Target &target : targets) {
            for (int k = 0; k < 4; ++k) {
                const XMFLOAT2 corner = Float2(CornerOf(target.corners, k));
                if (Length(Minus(c, corner)) <= 0.0f) {
                    touch = true;
                    touched = corner;
                }
            }
        }
    }
    const XMFLOAT2 pointer = Float2(point);
    if (!touch) {
        HideSnapGuides();
        snapEngaged = false;
        move(XMFLOAT2(dx, dy));
    } else if (!snapEngaged) {
        EngageSnap(point);
        return false;
    } else if (!HSnapGeometry::OutsidePointBand(Float2(snapAnchor), pointer, touched, ReleaseBand())) {
        return false;
    } else {
        move(Minus(pointer, Float2(snapAnchor)));
    }
    float bound = SnapThreshold();
    bool found = false;
    XMFLOAT2 source, target;
    for (const XMFLOAT2 &c : leadCorners()) {
        for (const HSnapGeometry::Target &candidate : targets) {
            for (int k = 0; k < 4; ++k) {
                const XMFLOAT2 corner = Float2(CornerOf(candidate.corners, k));
                const float d = Length(Minus(c, corner));
                if (d < bound) {
                    bound = d;
                    found = true;
                    source = c;
                    target = corner;
                }
            }
        }
    }
    if (found) {
        EngageSnap(point);
        const XMFLOAT2 by = Minus(target, source);
        snapTranslation = POINTF{snapTranslation.x + by.x, snapTranslation.y + by.y};
        Translate(lead, by);
    }
    return true;
}

std::vector<HSnapGeometry::Target> HD3DMainWindows::SnapTargets(int draggedId, bool areasFirst)
{
    const auto targetsOf = [draggedId](const auto &list) {
        std::vector<HSnapGeometry::Target> targets;
        for (IHD3DAreaUnitBase *unit : list) {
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
    targets.push_back({canvasBounds.GetVertex(), true});
    return targets;
}

HSnapGeometry::Candidates HD3DMainWindows::Collect(int draggedId, float threshold, XMFLOAT2 *points[], int count,
                                                   bool areasFirst)
{
    HSnapGeometry::Candidates found;
    for (const HSnapGeometry::Target &target : SnapTargets(draggedId, areasFirst))
        HSnapGeometry::CollectSnapCandidates(target, threshold, points, count, found);
    return found;
}

HSnapGeometry::Candidates HD3DMainWindows::CollectCross(int draggedId, const SnapCandidate &first, XMFLOAT2 *points[],
                                                        int count)
{
    HSnapGeometry::Candidates found;
    for (const HSnapGeometry::Target &target : SnapTargets(draggedId, false))
        HSnapGeometry::CollectCrossSnapCandidates(SegmentOf(first), target, SnapThreshold(), points, count, found);
    return found;
}

void HD3DMainWindows::PlaceSnapGuide(int guide, const SnapCandidate &candidate)
{
    IHD3DAreaUnit &unit = snapGuides[guide];
    XMFLOAT4X4 corners = HSnapGeometry::GuideCorners(candidate, scale);
    unit.UpdateAreaSize(&corners, true, false);
    unit.UpdateBackColor(kGuideYellow);
    unit.EnabledBackgrounp(true);
    unit.setLineColor(kGuideYellow);
    unit.SetPlayFinished(false);
}

void HD3DMainWindows::HideSnapGuides()
{
    for (IHD3DAreaUnit &guide : snapGuides)
        guide.SetPlayFinished(true);
}

void HD3DMainWindows::EngageSnap(POINTF point)
{
    snapEngaged = true;
    snapAnchor = point;
}

float HD3DMainWindows::SnapThreshold() const
{
    return snapDistance / scale;
}

float HD3DMainWindows::ReleaseBand() const
{
    return snapReleaseFactor * SnapThreshold();
}

} // namespace Lumo
