#pragma once

#include "ZonekitGlobal.h"

#include <vector>
#include <windows.h>

namespace Lumo {

// Intersection of two convex quads as an ordered convex polygon, with the
// segment and containment tests it is built from.
class ZONEKIT_EXPORT HConvexClipper {
public:
    using Polygon = std::vector<POINTF>;

    static Polygon ClipQuad(const POINTF (&quad)[4], const POINTF (&clip)[4]);
    // No point, the crossing point, or the two ends of a collinear overlap.
    static Polygon SegmentIntersection(POINTF p1, POINTF p2, POINTF p3, POINTF p4);
    // Points on an edge count as inside.
    static bool PointInConvexPolygon(POINTF point, const Polygon &polygon);
    // Monotone chain; collinear points are dropped.
    static Polygon ConvexHullOrder(Polygon points);
};

} // namespace Lumo
