/*
 * Computes the common area of two convex quads. Edge crossings and the corners that lie inside the
 * other quad are gathered, near-duplicates are removed, and a convex hull puts the remaining
 * points in order. Nothing is kept between calls, and an empty result means that the quads do not
 * touch.
 */
#include "HConvexClipper.h"

#include <algorithm>
#include <cmath>

namespace Lumo {

namespace {

constexpr float kEpsilon = 1e-6f;

POINTF Minus(POINTF a, POINTF b)
{
    return POINTF{a.x - b.x, a.y - b.y};
}

POINTF Along(POINTF origin, POINTF direction, float t)
{
    return POINTF{origin.x + t * direction.x, origin.y + t * direction.y};
}

float Cross(POINTF a, POINTF b)
{
    return a.x * b.y - a.y * b.x;
}

float Dot(POINTF a, POINTF b)
{
    return a.x * b.x + a.y * b.y;
}

bool InUnitRange(float t)
{
    return t >= 0.0f && t <= 1.0f;
}

// Expresses the second segment as a range of t along the first, where p1 is 0 and p2 is 1, and
// cuts it to 0..1. For (0,0)-(10,0) and (5,0)-(15,0) the range 0.5..1.5 becomes 0.5..1, giving
// (5,0) and (10,0). Segments that touch in one point give that point once.
HConvexClipper::Polygon CollinearOverlap(POINTF p1, POINTF p2, POINTF p3, POINTF p4)
{
    const POINTF r = Minus(p2, p1);
    const bool onLine = std::fabs(Cross(r, Minus(p3, p1))) < kEpsilon && std::fabs(Cross(r, Minus(p4, p1))) < kEpsilon;
    const float squaredLength = Dot(r, r);
    // Parallel segments on different lines end here, as does a first segment without length, which
    // would make the divisions below divide by zero.
    if (!onLine || squaredLength == 0.0f)
        return {};
    const float t3 = Dot(Minus(p3, p1), r) / squaredLength;
    const float t4 = Dot(Minus(p4, p1), r) / squaredLength;
    const float tMin = std::max(0.0f, std::min(t3, t4));
    const float tMax = std::min(1.0f, std::max(t3, t4));
    if (tMax < tMin)
        return {};
    HConvexClipper::Polygon points{Along(p1, r, tMin)};
    if (std::fabs(tMin - tMax) > kEpsilon)
        points.push_back(Along(p1, r, tMax));
    return points;
}

void AppendUnique(HConvexClipper::Polygon &points, POINTF candidate)
{
    const auto coincides = [candidate](POINTF kept) {
        return std::fabs(kept.x - candidate.x) < kEpsilon && std::fabs(kept.y - candidate.y) < kEpsilon;
    };
    if (std::none_of(points.begin(), points.end(), coincides))
        points.push_back(candidate);
}

// One chain of the monotone chain hull, without its last point.
HConvexClipper::Polygon HalfHull(const HConvexClipper::Polygon &sorted)
{
    HConvexClipper::Polygon chain;
    for (const POINTF &p : sorted) {
        while (chain.size() >= 2) {
            const POINTF &a = chain[chain.size() - 2];
            const POINTF &b = chain.back();
            // Only a strict left turn keeps b; on a straight run or a right turn it is dropped,
            // which removes collinear points.
            if (Cross(Minus(b, a), Minus(p, a)) > 0.0f)
                break;
            chain.pop_back();
        }
        chain.push_back(p);
    }
    // The last point starts the opposite chain, so keeping it would list it twice. The input must
    // not be empty, which ConvexHullOrder ensures.
    chain.pop_back();
    return chain;
}

} // namespace

// Squares spanning 0..10 and 5..15 on both axes give the crossings (10,5) and (5,10) and the inner
// corners (10,10) and (5,5).
HConvexClipper::Polygon HConvexClipper::ClipQuad(const POINTF (&quad)[4], const POINTF (&clip)[4])
{
    Polygon collected;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            const Polygon crossings = SegmentIntersection(quad[i], quad[(i + 1) % 4], clip[j], clip[(j + 1) % 4]);
            collected.insert(collected.end(), crossings.begin(), crossings.end());
        }
    }
    const Polygon quadPolygon(std::begin(quad), std::end(quad));
    const Polygon clipPolygon(std::begin(clip), std::end(clip));
    for (const POINTF &corner : quad) {
        if (PointInConvexPolygon(corner, clipPolygon))
            collected.push_back(corner);
    }
    for (const POINTF &corner : clip) {
        if (PointInConvexPolygon(corner, quadPolygon))
            collected.push_back(corner);
    }

    // One corner may be found by two neighbouring edges and again by the containment test, so
    // repeats are merged before the hull is built.
    Polygon unique;
    for (const POINTF &point : collected)
        AppendUnique(unique, point);
    return ConvexHullOrder(unique);
}

HConvexClipper::Polygon HConvexClipper::SegmentIntersection(POINTF p1, POINTF p2, POINTF p3, POINTF p4)
{
    const POINTF r = Minus(p2, p1);
    const POINTF s = Minus(p4, p3);
    const POINTF d = Minus(p3, p1);
    const float denominator = r.y * s.x - r.x * s.y;
    // Zero means parallel directions or a segment without length, where t and k cannot be
    // computed.
    if (denominator == 0.0f)
        return CollinearOverlap(p1, p2, p3, p4);
    const float t = (s.x * d.y - s.y * d.x) / denominator;
    const float k = (r.x * d.y - r.y * d.x) / denominator;
    if (InUnitRange(t) && InUnitRange(k))
        return {Along(p1, r, t)};
    return {};
}

bool HConvexClipper::PointInConvexPolygon(POINTF point, const Polygon &polygon)
{
    const size_t n = polygon.size();
    if (n < 3)
        return false;
    // The sign of this sum, twice the area, tells the winding, so polygons listed in either
    // direction are accepted.
    float area = 0.0f;
    for (size_t i = 0; i < n; ++i)
        area += Cross(polygon[i], polygon[(i + 1) % n]);
    for (size_t i = 0; i < n; ++i) {
        const POINTF &a = polygon[i];
        const float side = Cross(Minus(polygon[(i + 1) % n], a), Minus(point, a));
        if (area > 0.0f ? side < 0.0f : side > 0.0f)
            return false;
    }
    return true;
}

HConvexClipper::Polygon HConvexClipper::ConvexHullOrder(Polygon points)
{
    if (points.size() < 2)
        return points;
    std::sort(points.begin(), points.end(), [](POINTF a, POINTF b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    Polygon hull = HalfHull(points);
    const Polygon upper = HalfHull(Polygon(points.rbegin(), points.rend()));
    hull.insert(hull.end(), upper.begin(), upper.end());
    return hull;
}

} // namespace Lumo
