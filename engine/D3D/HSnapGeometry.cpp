/*
 * Works out where dragged points can snap, which candidate to take and when a hold ends, from
 * nothing but the values passed in. A first collection pairs the points with the lines of an
 * upright target or the corners of a turned one; a second slides them along the line already
 * snapped to, looking for one that crosses it. The choosers return pointers into the list they are
 * given, so the list must outlive the pick. The band tests then say when a snap lets go, and
 * GuideCorners turns a pick into a bar to draw.
 */
#include "HSnapGeometry.h"

#include "HD3DAreaBase.h"

#include <algorithm>
#include <cmath>

using namespace DirectX;

namespace Lumo {

namespace {

POINTF Point(const XMFLOAT2 &p)
{
    return POINTF{p.x, p.y};
}

XMFLOAT2 Corner(const XMFLOAT4X4 &corners, int index)
{
    return XMFLOAT2(corners.m[index % 4][0], corners.m[index % 4][1]);
}

XMFLOAT2 Middle(const XMFLOAT2 &a, const XMFLOAT2 &b)
{
    return XMFLOAT2((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
}

float Distance(const XMFLOAT2 &a, const XMFLOAT2 &b)
{
    return std::hypot(b.x - a.x, b.y - a.y);
}

XMFLOAT2 Minus(const XMFLOAT2 &a, const XMFLOAT2 &b)
{
    return XMFLOAT2(a.x - b.x, a.y - b.y);
}

SnapCandidate Candidate(float distance, XMFLOAT2 *point, const XMFLOAT2 &start, const XMFLOAT2 &end,
                        const XMFLOAT2 &target)
{
    SnapCandidate c;
    c.distance = distance;
    c.point = point;
    c.lineStart = start;
    c.lineEnd = end;
    c.target = target;
    c.offset = Minus(target, *point);
    return c;
}

bool Within(float distance, float threshold)
{
    // With a threshold of 0 a distance of up to 0.3 still passes, which makes it a contact test;
    // with a threshold of 3, 3.2 passes and 3.4 does not.
    return double(distance) - double(HSnapGeometry::kContactTolerance) <= double(threshold);
}

float Reach(const SnapCandidate &c)
{
    // The target may lie past the line's ends: on a line from 0 to 10, a target at 14 reaches 14
    // and one at 4 reaches 6.
    return std::max(Distance(c.target, c.lineStart), Distance(c.target, c.lineEnd));
}

} // namespace

bool HSnapGeometry::IsUpright(float angleDegrees)
{
    // So 0.9 and 180.4 count as upright, while 90, 359.5 and -180 do not.
    const int whole = int(angleDegrees);
    return whole == 0 || whole == 180 || whole == 360;
}

XMFLOAT2 HSnapGeometry::PointTowards(const XMFLOAT2 &from, const XMFLOAT2 &to, float distance)
{
    const float length = Distance(from, to);
    if (length <= 0.0f)
        return from;
    return XMFLOAT2(from.x + (to.x - from.x) / length * distance, from.y + (to.y - from.y) / length * distance);
}

void HSnapGeometry::RotateTranslateCorners(XMFLOAT4 corners[4], float x, float y, float angle)
{
    // Row vectors take the left matrix first, so the corners turn about the origin before they
    // move; the other order would swing the offset round as well.
    const XMMATRIX transform = XMMatrixRotationZ(angle * XM_PI / 180.0f) * XMMatrixTranslation(x, y, 0.0f);
    for (int k = 0; k < 4; ++k) {
        const float w = corners[k].w;
        const XMVECTOR moved = XMVector3TransformCoord(XMLoadFloat4(&corners[k]), transform);
        XMStoreFloat4(&corners[k], moved);
        // XMVector3TransformCoord leaves 1 in w, so the corner's own value is put back.
        corners[k].w = w;
    }
}

XMFLOAT2 HSnapGeometry::ProjectPointOnLine(const XMFLOAT2 &a, const XMFLOAT2 &b, const XMFLOAT2 &p, bool clamp)
{
    const XMFLOAT2 d = Minus(b, a);
    const float h = d.x * d.x + d.y * d.y;
    if (h < kParallel)
        return a;
    // t is the share of the way from a to b. For a (0, 0), b (10, 0) and p (14, 3) it is 1.4,
    // giving (14, 0), or (10, 0) when clamped.
    float t = ((p.x - a.x) * d.x + (p.y - a.y) * d.y) / h;
    if (clamp)
        t = std::clamp(t, 0.0f, 1.0f);
    return XMFLOAT2(a.x + t * d.x, a.y + t * d.y);
}

std::array<HSnapGeometry::Segment, 6> HSnapGeometry::TargetLines(const XMFLOAT4X4 &corners)
{
    const XMFLOAT2 tl = Corner(corners, 0), tr = Corner(corners, 1), br = Corner(corners, 2), bl = Corner(corners, 3);
    return {Segment{tl, tr},
            Segment{tr, br},
            Segment{br, bl},
            Segment{bl, tl},
            Segment{Middle(tl, tr), Middle(br, bl)},
            Segment{Middle(tr, br), Middle(bl, tl)}};
}

void HSnapGeometry::CollectSnapCandidates(const Target &target, float threshold, XMFLOAT2 *points[], int count,
                                          Candidates &out)
{
    for (int k = 0; k < count; ++k) {
        XMFLOAT2 *m = points[k];
        if (target.upright) {
            for (const Segment &line : TargetLines(target.corners)) {
                // Not clamped, so a point also snaps to the extension of an edge: with the edge
                // (0, 0) to (10, 0) and a threshold of 3, the point (50, 2) gets the target (50,
                // 0).
                const XMFLOAT2 q = ProjectPointOnLine(line.start, line.end, *m, false);
                const float d = Distance(*m, q);
                if (Within(d, threshold))
                    out.push_back(Candidate(d, m, line.start, line.end, q));
            }
        } else {
            for (int corner = 0; corner < 4; ++corner) {
                const XMFLOAT2 c = Corner(target.corners, corner);
                const float d = Distance(*m, c);
                // The candidate's line shrinks to the corner itself, which is how later steps can
                // tell a corner contact from a line.
                if (Within(d, threshold))
                    out.push_back(Candidate(d, m, c, c, c));
            }
        }
    }
}

bool HSnapGeometry::IntersectLines(const Segment &a, const Segment &b, XMFLOAT2 &out)
{
    if (HD3DAreaBase::ParallelLine(Point(a.start), Point(a.end), Point(b.start), Point(b.end), kParallel))
        return false;
    const POINTF meet = HD3DAreaBase::IntersectionDot(Point(a.start), Point(a.end), Point(b.start), Point(b.end));
    out = XMFLOAT2(meet.x, meet.y);
    return true;
}

bool HSnapGeometry::IntersectAlongDirection(const Segment &direction, const XMFLOAT2 &p, float length,
                                            const Segment &other, XMFLOAT2 &out)
{
    XMFLOAT2 u = Minus(direction.end, direction.start);
    const float size = std::hypot(u.x, u.y);
    // A direction without length, such as a corner candidate's, stays as it is, since it cannot be
    // divided by its size.
    if (size > kParallel)
        u = XMFLOAT2(u.x / size, u.y / size);
    // length sizes the probes on both sides of p; the result is not checked against it here, so
    // that is left to the choosers.
    const Segment forward{p, XMFLOAT2(p.x + u.x * length, p.y + u.y * length)};
    const Segment backward{p, XMFLOAT2(p.x - u.x * length, p.y - u.y * length)};
    return IntersectLines(forward, other, out) || IntersectLines(backward, other, out);
}

void HSnapGeometry::CollectCrossSnapCandidates(const Segment &first, const Target &target, float threshold,
                                               XMFLOAT2 *points[], int count, Candidates &out)
{
    if (!target.upright)
        return;
    for (int k = 0; k < count; ++k) {
        XMFLOAT2 *m = points[k];
        for (const Segment &line : TargetLines(target.corners)) {
            XMFLOAT2 q;
            if (IntersectAlongDirection(first, *m, threshold, line, q))
                out.push_back(Candidate(Distance(*m, q), m, line.start, line.end, q));
        }
    }
}

bool HSnapGeometry::Parallel(const SnapCandidate &a, const SnapCandidate &b)
{
    return HD3DAreaBase::ParallelLine(Point(a.lineStart), Point(a.lineEnd), Point(b.lineStart), Point(b.lineEnd),
                                      kParallel);
}

HSnapGeometry::Candidates HSnapGeometry::TouchingSet(const Candidates &contacts)
{
    if (contacts.empty())
        return {};
    // HSnapDrag branches on the size, which is 0, 1 or 2. Contacts with two parallel top edges and
    // then a left edge give the first top edge and the left one.
    Candidates set{contacts.front()};
    const auto crossing = std::find_if(contacts.begin() + 1, contacts.end(),
                                       [&](const SnapCandidate &c) { return !Parallel(contacts.front(), c); });
    if (crossing != contacts.end())
        set.push_back(*crossing);
    return set;
}

const SnapCandidate *HSnapGeometry::Nearest(const Candidates &list)
{
    const SnapCandidate *chosen = list.empty() ? nullptr : &list.front();
    for (const SnapCandidate &c : list) {
        if (c.distance < chosen->distance)
            chosen = &c;
    }
    return chosen;
}

const SnapCandidate *HSnapGeometry::NearestBelow(const Candidates &list, float bound)
{
    const SnapCandidate *chosen = nullptr;
    for (const SnapCandidate &c : list) {
        if (c.distance < bound) {
            chosen = &c;
            bound = c.distance;
        }
    }
    return chosen;
}

const SnapCandidate *HSnapGeometry::ByReach(const Candidates &list, float threshold, const SnapCandidate *first)
{
    if (list.empty())
        return nullptr;
    const SnapCandidate *chosen = first ? nullptr : &list.front();
    float bestDistance = first ? threshold : list.front().distance;
    float bestReach = Reach(list.front());
    for (const SnapCandidate &c : list) {
        if (c.distance > threshold || (first && Parallel(*first, c)))
            continue;
        if (c.distance < bestDistance) {
            chosen = &c;
            bestDistance = c.distance;
        } else if (int(bestDistance) == int(c.distance) && Reach(c) > bestReach) {
            // Distances 1.2 and 1.8 share the whole number 1, so the second replaces the first if
            // it reaches farther, say 80 against 50.
            chosen = &c;
            bestReach = Reach(c);
        }
    }
    return chosen;
}

XMFLOAT4X4 HSnapGeometry::GuideCorners(const SnapCandidate &candidate, float scale)
{
    const XMFLOAT2 &s = candidate.lineStart, &e = candidate.lineEnd, &t = candidate.target;
    const float se = Distance(s, e), st = Distance(s, t), et = Distance(e, t);
    const float n = std::max({se, st, et});
    // The bar spans the longest of the three pairs. For a line from (0, 0) to (10, 0) with its
    // target at (14, 0) the distances are 10, 14 and 4, so it runs from s to t. Comparing exactly
    // works because n is a copy of one of them.
    const XMFLOAT2 first = n == se ? s : n == st ? s : e;
    const XMFLOAT2 second = n == se ? e : t;
    // At scale 2, h is 0.25, so a span of 14 gives a bar 14.5 long and 0.5 thick; a corner
    // candidate, whose span is 0, gives a square.
    const float h = 0.5f / scale, half = n / 2.0f + h;
    XMFLOAT4 bar[4] = {{-half, -h, 0.0f, 1.0f}, {half, -h, 0.0f, 1.0f}, {half, h, 0.0f, 1.0f}, {-half, h, 0.0f, 1.0f}};
    const XMFLOAT2 middle = Middle(first, second);
    RotateTranslateCorners(bar, middle.x, middle.y,
                           360.0f - float(HD3DAreaBase::VertorDegrees(Point(first), Point(second))));
    XMFLOAT4X4 corners;
    for (int k = 0; k < 4; ++k) {
        corners.m[k][0] = bar[k].x;
        corners.m[k][1] = bar[k].y;
        corners.m[k][2] = bar[k].z;
        corners.m[k][3] = bar[k].w;
    }
    return corners;
}

bool HSnapGeometry::OutsideLineBand(const XMFLOAT2 &anchor, const XMFLOAT2 &pointer, const Segment &line, float band)
{
    // Only the change in distance from the line counts, so moving along it does not let go. With a
    // band of 6, a pointer going from 2 to 9 away has left the band, and one going from 2 to 7 has
    // not.
    const float dA = Distance(anchor, ProjectPointOnLine(line.start, line.end, anchor, false));
    const float dC = Distance(pointer, ProjectPointOnLine(line.start, line.end, pointer, false));
    return std::fabs(dC - dA) > band;
}

bool HSnapGeometry::OutsidePointBand(const XMFLOAT2 &anchor, const XMFLOAT2 &pointer, const XMFLOAT2 &point,
                                     float band)
{
    // Likewise, circling the point at an unchanged distance stays within the band.
    return std::fabs(Distance(pointer, point) - Distance(anchor, point)) > band;
}

} // namespace Lumo
