/*
 * Carries out a snapping drag step by step, for resizing and for moving upright or turned units. A
 * step first looks whether the unit already touches a target. Without contact the unit moves
 * freely and may then snap; with contact but no hold, the step only takes hold. Once held, the
 * pointer is compared with the anchor to decide between staying, sliding and letting go. The hold
 * and its anchor last from step to step, while the translation belongs to the latest move, so
 * Follow must run before the next one.
 */
#include "HSnapDrag.h"

#include "HSnapGuide.h"
#include "area/IHD3DAreaUnit.h"

#include <array>
#include <cmath>

using namespace DirectX;

namespace Lumo {

namespace {

XMFLOAT2 Minus(XMFLOAT2 a, XMFLOAT2 b)
{
    return XMFLOAT2(a.x - b.x, a.y - b.y);
}

XMFLOAT2 Plus(XMFLOAT2 a, XMFLOAT2 b)
{
    return XMFLOAT2(a.x + b.x, a.y + b.y);
}

float Length(XMFLOAT2 v)
{
    return std::hypot(v.x, v.y);
}

XMFLOAT2 CornerOf(const XMFLOAT4X4 &corners, int index)
{
    return XMFLOAT2(corners.m[index % 4][0], corners.m[index % 4][1]);
}

void Translate(IHD3DAreaUnitBase &unit, XMFLOAT2 by)
{
    // For Inside the point is an offset, unlike the handle positions DragHandle passes through the
    // same parameter.
    unit.AdjustAreaSize(POINTF{by.x, by.y}, IHD3DAreaUnitBase::Inside, false);
}

void DragHandle(IHD3DAreaUnitBase &unit, int handle, XMFLOAT2 to)
{
    unit.AdjustAreaSize(POINTF{to.x, to.y}, IHD3DAreaUnitBase::HBorderIndex(handle), false);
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

HSnapDrag::HSnapDrag(IHD3DAreaUnit (&guides)[2], const float &scale)
    : guides(guides)
    , scale(scale)
{
}

bool HSnapDrag::Resize(IHD3DAreaUnitBase &unit, int handle, XMFLOAT2 pointer, const TargetSource &targetsOf,
                       const Report &report)
{
    const bool edge = handle % 2 == 1;
    const Targets targets = targetsOf(false);
    XMFLOAT2 points[2];
    XMFLOAT2 *moving[2] = {&points[0], &points[1]};
    const int count = kHandlePoints[handle][1] < 0 ? 1 : 2;
    // The searches read the unit through points, so the corners must be fetched again after each
    // drag and before another search.
    const auto refresh = [&] {
        const XMFLOAT4X4 corners = unit.GetVertex();
        for (int k = 0; k < count; ++k)
            points[k] = CornerOf(corners, kHandlePoints[handle][k]);
    };
    const auto drag = [&](XMFLOAT2 to, bool reported) {
        DragHandle(unit, handle, to);
        refresh();
        if (reported)
            report(to);
    };
    const float v = Threshold();
    // Snaps the handle to the nearest target and across it; false when an edge
    // snapped and edgeEnds ends the step there.
    const auto snapNear = [&](bool engage, bool anchorOnSecond, bool edgeEnds, bool reported) {
        const HSnapGeometry::Candidates nearList = Collect(targets, v, moving, count);
        if (nearList.empty())
            return true;
        if (engage)
            Engage(pointer);
        const SnapCandidate first = *HSnapGeometry::Nearest(nearList);
        drag(first.target, reported);
        ShowGuide(0, first);
        guides[1].SetPlayFinished(true);
        if (edge && edgeEnds)
            return false;
        // The drag above has refreshed the points, so this search starts from the snapped
        // position. It slides along the first line, which keeps that snap while looking for a
        // second.
        const HSnapGeometry::Candidates cross = CollectCross(targets, first, moving, count);
        if (const SnapCandidate *second = HSnapGeometry::NearestBelow(cross, v)) {
            const SnapCandidate chosen = *second;
            drag(chosen.target, reported);
            ShowGuide(1, chosen);
            if (anchorOnSecond)
                anchor = pointer;
        }
        return true;
    };
    refresh();
    // A zero threshold still admits the contact tolerance, so this finds points that already lie
    // on a target; TouchingSet cuts them down to none, one, or two on crossing lines.
    const HSnapGeometry::Candidates touching = HSnapGeometry::TouchingSet(Collect(targets, 0.0f, moving, count));
    if (touching.empty()) {
        engaged = false;
        HideGuides();
        drag(pointer, true);
        // The pointer position has been reported already and the snap that may follow is not, so
        // the report carries the pointer rather than the snapped point.
        return snapNear(true, false, true, false);
    }
    if (!engaged) {
        Engage(pointer);
    } else if (touching.size() == 1) {
        if (HSnapGeometry::OutsideLineBand(anchor, pointer, SegmentOf(touching[0]), ReleaseBand())) {
            engaged = false;
            drag(pointer, true);
        } else {
            // Following the pointer first and then snapping again lets the handle slide along a
            // line. The anchor stays where the hold began unless a second line catches the handle.
            drag(pointer, true);
            snapNear(false, true, false, true);
        }
    } else {
        // On two lines an edge must stay within the band of both, whereas a corner is measured
        // from the one point it is held at.
        const bool stays = edge ? !HSnapGeometry::OutsideLineBand(anchor, pointer, SegmentOf(touching[0]), ReleaseBand())
                && !HSnapGeometry::OutsideLineBand(anchor, pointer, SegmentOf(touching[1]), ReleaseBand())
                                : !HSnapGeometry::OutsidePointBand(anchor, pointer, touching[0].target, ReleaseBand());
        if (!stays) {
            drag(pointer, true);
            snapNear(true, false, false, true);
        }
    }
    return true;
}

bool HSnapDrag::MoveUpright(IHD3DAreaUnitBase &lead, XMFLOAT2 pointer, float dx, float dy,
                            const TargetSource &targetsOf, const Report &report)
{
    // Cleared first, so that a step which holds the lead gives Follow a zero offset and the rest
    // of the selection stays too.
    translation = XMFLOAT2(0.0f, 0.0f);
    const Targets targets = targetsOf(false);
    const XMFLOAT2 step(dx, dy);
    XMFLOAT2 points[8];
    XMFLOAT2 *moving[8];
    for (int k = 0; k < 8; ++k)
        moving[k] = &points[k];
    const auto refresh = [&] {
        const XMFLOAT4X4 corners = lead.GetVertex();
        for (int k = 0; k < 4; ++k) {
            const XMFLOAT2 a = CornerOf(corners, k), b = CornerOf(corners, k + 1);
            points[k] = a;
            // Points 0 to 3 are corners and 4 to 7 edge midpoints; the last midpoint pairs corner
            // 3 with corner 0, as CornerOf wraps the index.
            points[4 + k] = XMFLOAT2((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
        }
    };
    // Moves the lead by by and tells where: snaps report the pointer's step.
    const auto move = [&](XMFLOAT2 by, bool add, XMFLOAT2 reported) {
        Translate(lead, by);
        refresh();
        // A free move or a release sets the translation and a snap adds to it: a step of (5, 0)
        // followed by a snap offset of (2, 0) gives (7, 0).
        translation = add ? Plus(translation, by) : by;
        report(reported);
    };
    const float v = Threshold();
    const auto snapNear = [&](bool engage, bool anchorOnSecond) {
        const HSnapGeometry::Candidates nearList = Collect(targets, v, moving, 8);
        if (nearList.empty())
            return false;
        if (engage)
            Engage(pointer);
        // Without a first candidate ByReach gives null only for an empty list, which has been
        // ruled out above.
        const SnapCandidate first = *HSnapGeometry::ByReach(nearList, v, nullptr);
        move(first.offset, true, step);
        ShowGuide(0, first);
        guides[1].SetPlayFinished(true);
        const HSnapGeometry::Candidates cross = CollectCross(targets, first, moving, 8);
        if (const SnapCandidate *second = HSnapGeometry::ByReach(cross, v, &first)) {
            const SnapCandidate chosen = *second;
            move(chosen.offset, true, step);
            if (anchorOnSecond)
                anchor = pointer;
            ShowGuide(1, chosen);
        }
        return true;
    };
    refresh();
    // Contacts come in target order and TouchingSet builds on the first one, so the order the
    // source gives for this test decides which line counts as held.
    const HSnapGeometry::Candidates touching = HSnapGeometry::TouchingSet(Collect(targetsOf(true), 0.0f, moving, 8));
    if (touching.empty()) {
        HideGuides();
        engaged = false;
        move(step, false, step);
        return snapNear(true, false);
    }
    if (!engaged) {
        Engage(pointer);
        if (touching.size() == 2) {
            ShowGuide(0, touching[0]);
            ShowGuide(1, touching[1]);
        }
        return false;
    }
    if (touching.size() == 2) {
        if (HSnapGeometry::OutsidePointBand(anchor, pointer, touching[0].target, ReleaseBand())) {
            // While held on two lines the lead ignores the steps, so on release it makes up for
            // the pointer's way since the anchor: from (100, 100) to (110, 100) gives (10, 0).
            const XMFLOAT2 by = Minus(pointer, anchor);
            move(by, false, by);
            snapNear(true, false);
        }
        return false;
    }
    const SnapCandidate &line = touching[0];
    // For a corner contact the line has no length, so the projection gives that corner and the
    // band is measured from it.
    if (HSnapGeometry::OutsideLineBand(anchor, pointer, SegmentOf(line), ReleaseBand())) {
        // The unit jumps off the line by the release band rather than following the pointer.
        const XMFLOAT2 onLine = HSnapGeometry::ProjectPointOnLine(line.lineStart, line.lineEnd, pointer, false);
        const XMFLOAT2 onLineAnchor = HSnapGeometry::ProjectPointOnLine(line.lineStart, line.lineEnd, anchor, false);
        const XMFLOAT2 away = Minus(pointer, onLine);
        const float length = Length(away);
        // The sign makes the jump go the way the pointer went. With the line x = 100 and a band of
        // 6, a pointer going from x = 102 to 109 moves the lead by +6, and one going from 109 to
        // 102 by -6. The jump is twice the snap distance, which takes the held point out of the
        // line's reach.
        const float jump = length > Length(Minus(anchor, onLineAnchor)) ? ReleaseBand() : -ReleaseBand();
        const XMFLOAT2 by = length > 0.0f ? XMFLOAT2(away.x / length * jump, away.y / length * jump) : XMFLOAT2(0, 0);
        engaged = false;
        move(by, false, by);
    } else if (!IsCornerCandidate(line)) {
        // Only a real line can be slid along: the step is taken whole, then the snap pulls the
        // lead back to a line within reach. A lead held at a corner skips this and does not move.
        move(step, false, step);
        snapNear(false, true);
    }
    return false;
}

bool HSnapDrag::MoveTurned(IHD3DAreaUnitBase &lead, XMFLOAT2 pointer, float dx, float dy,
                           const TargetSource &targetsOf, const Report &report)
{
    translation = XMFLOAT2(0.0f, 0.0f);
    const Targets targets = targetsOf(false);
    const auto leadCorners = [&] {
        const XMFLOAT4X4 corners = lead.GetVertex();
        std::array<XMFLOAT2, 4> points;
        for (int k = 0; k < 4; ++k)
            points[std::size_t(k)] = CornerOf(corners, k);
        return points;
    };
    const auto move = [&](XMFLOAT2 by) {
        Translate(lead, by);
        translation = by;
    };
    bool touch = false;
    XMFLOAT2 touched;
    for (const XMFLOAT2 &c : leadCorners()) {
        for (const HSnapGeometry::Target &target : targets) {
            for (int k = 0; k < 4; ++k) {
                const XMFLOAT2 corner = CornerOf(target.corners, k);
                // Contact means equal coordinates here; when several pairs match, the last one
                // found is kept.
                if (Length(Minus(c, corner)) <= 0.0f) {
                    touch = true;
                    touched = corner;
                }
            }
        }
    }
    if (!touch) {
        HideGuides();
        engaged = false;
        move(XMFLOAT2(dx, dy));
    } else if (!engaged) {
        Engage(pointer);
        return false;
    } else if (!HSnapGeometry::OutsidePointBand(anchor, pointer, touched, ReleaseBand())) {
        return false;
    } else {
        move(Minus(pointer, anchor));
    }
    report(translation);
    // Runs after a free move and after a release alike. The bound shrinks with each nearer pair,
    // so the closest two corners below the snap distance win.
    float bound = Threshold();
    bool found = false;
    XMFLOAT2 source, target;
    for (const XMFLOAT2 &c : leadCorners()) {
        for (const HSnapGeometry::Target &candidate : targets) {
            for (int k = 0; k < 4; ++k) {
                const XMFLOAT2 corner = CornerOf(candidate.corners, k);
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
        Engage(pointer);
        const XMFLOAT2 by = Minus(target, source);
        // Added to the move above so that Follow repeats both parts, although the report carries
        // only the pointer's step.
        translation = Plus(translation, by);
        Translate(lead, by);
        report(XMFLOAT2(dx, dy));
    }
    return true;
}

void HSnapDrag::Follow(IHD3DAreaUnitBase &unit) const
{
    Translate(unit, translation);
}

void HSnapDrag::End()
{
    // The anchor may keep its old value: it is read only while engaged is set, and Engage writes
    // both.
    engaged = false;
    HideGuides();
}

void HSnapDrag::HideGuides()
{
    for (IHD3DAreaUnit &guide : guides)
        guide.SetPlayFinished(true);
}

float HSnapDrag::Threshold() const
{
    // Turns screen pixels into canvas pixels, so that snapping feels alike across zooms: 3 at
    // scale 1, 1.5 at scale 2 and 6 at scale 0.5. The scale must not be zero.
    return snapDistance / scale;
}

float HSnapDrag::ReleaseBand() const
{
    return releaseFactor * Threshold();
}

void HSnapDrag::Engage(XMFLOAT2 pointer)
{
    engaged = true;
    anchor = pointer;
}

void HSnapDrag::ShowGuide(int index, const SnapCandidate &candidate)
{
    ShowSnapGuide(guides[index], candidate, scale);
}

HSnapGeometry::Candidates HSnapDrag::Collect(const Targets &targets, float threshold, XMFLOAT2 *points[], int count)
{
    HSnapGeometry::Candidates found;
    for (const HSnapGeometry::Target &target : targets)
        HSnapGeometry::CollectSnapCandidates(target, threshold, points, count, found);
    return found;
}

HSnapGeometry::Candidates HSnapDrag::CollectCross(const Targets &targets, const SnapCandidate &first,
                                                  XMFLOAT2 *points[], int count) const
{
    HSnapGeometry::Candidates found;
    for (const HSnapGeometry::Target &target : targets)
        HSnapGeometry::CollectCrossSnapCandidates(SegmentOf(first), target, Threshold(), points, count, found);
    return found;
}

} // namespace Lumo
