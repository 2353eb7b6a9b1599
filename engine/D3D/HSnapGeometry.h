#pragma once

#include "SnapCandidate.h"
#include "StagecoreGlobal.h"

#include <DirectXMath.h>

#include <array>
#include <vector>

namespace Lumo {

// The geometry of snapping dragged areas to other areas, over corner sets
// alone (corners top-left, top-right, bottom-right, bottom-left), so that every
// canvas that snaps shares it. Points are canvas pixels.
class STAGECORE_EXPORT HSnapGeometry
{
public:
    using Candidates = std::vector<SnapCandidate>;

    struct Segment {
        DirectX::XMFLOAT2 start;
        DirectX::XMFLOAT2 end;
    };

    // A snap target: its corners and whether it lies upright (then its edges and
    // centre lines are targets, otherwise only its corners).
    struct Target {
        DirectX::XMFLOAT4X4 corners;
        bool upright;
    };

    // A candidate's distance less this still counts as within a threshold.
    static constexpr float kContactTolerance = 0.3f;
    // Below this, a cross product means parallel and a squared length no length.
    static constexpr float kParallel = 1e-6f;

    // An area's rotation angle, truncated to whole degrees, lies upright at 0, 180 and 360.
    static bool IsUpright(float angleDegrees);
    // The point distance away from from towards to (beyond from when negative);
    // from when the two coincide.
    static DirectX::XMFLOAT2 PointTowards(const DirectX::XMFLOAT2 &from, const DirectX::XMFLOAT2 &to, float distance);
    // Turns the four corners about the origin by angle degrees, then moves them by (x, y).
    static void RotateTranslateCorners(DirectX::XMFLOAT4 corners[4], float x, float y, float angle);
    // The point of the line a-b nearest p; with clamp only within the segment; a
    // when the line has no length.
    static DirectX::XMFLOAT2 ProjectPointOnLine(const DirectX::XMFLOAT2 &a, const DirectX::XMFLOAT2 &b,
                                                const DirectX::XMFLOAT2 &p, bool clamp);
    // The four edges (top, right, bottom, left), then the vertical and the
    // horizontal centre line.
    static std::array<Segment, 6> TargetLines(const DirectX::XMFLOAT4X4 &corners);
    // Appends every candidate of the points against target within threshold.
    static void CollectSnapCandidates(const Target &target, float threshold, DirectX::XMFLOAT2 *points[], int count,
                                      Candidates &out);
    // Where the lines through a and b meet; false when they are parallel.
    static bool IntersectLines(const Segment &a, const Segment &b, DirectX::XMFLOAT2 &out);
    // Where the line through p parallel to direction meets other.
    static bool IntersectAlongDirection(const Segment &direction, const DirectX::XMFLOAT2 &p, float length,
                                        const Segment &other, DirectX::XMFLOAT2 &out);
    // Candidates on the target's lines reached by sliding each point along first.
    static void CollectCrossSnapCandidates(const Segment &first, const Target &target, float threshold,
                                           DirectX::XMFLOAT2 *points[], int count, Candidates &out);
    // The first contact and the first later one on a line that crosses it; a
    // corner contact crosses nothing.
    static Candidates TouchingSet(const Candidates &contacts);
    static bool Parallel(const SnapCandidate &a, const SnapCandidate &b);

    // Choice rules; null when nothing is chosen.
    static const SnapCandidate *Nearest(const Candidates &list);
    static const SnapCandidate *NearestBelow(const Candidates &list, float bound);
    // Within threshold, the nearest, and among distances of one whole number the
    // one reaching farthest along its line; with first (the second axis) only
    // lines crossing first's.
    static const SnapCandidate *ByReach(const Candidates &list, float threshold, const SnapCandidate *first);

    // A bar one screen pixel (at scale) thick along the candidate's line, from
    // its farthest pair of line ends and target.
    static DirectX::XMFLOAT4X4 GuideCorners(const SnapCandidate &candidate, float scale);

    // Whether the pointer left the band of width band around where the anchor
    // lay from the line a-b, or from the point.
    static bool OutsideLineBand(const DirectX::XMFLOAT2 &anchor, const DirectX::XMFLOAT2 &pointer,
                                const Segment &line, float band);
    static bool OutsidePointBand(const DirectX::XMFLOAT2 &anchor, const DirectX::XMFLOAT2 &pointer,
                                 const DirectX::XMFLOAT2 &point, float band);
};

} // namespace Lumo
