#pragma once

#include "RasterTypes.h"
#include "ShadeSetup.h"
#include "SpanKernels.h"

#include <cstdint>

namespace D3D11Soft::Raster {

// A vertex in target pixels with the attributes the spans step: content
// pixel coordinates (U, V) and the quad coordinate (s, t).
struct ScreenVertex {
    double x = 0, y = 0;
    double u = 0, v = 0, s = 0, t = 0;
};

// The pixel rectangle a draw may touch: viewport within the target.
struct Scissor {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// One triangle ready for scan conversion. Vertices are snapped to 1/256
// pixel; a pixel belongs to it when its centre is inside, with the top-left
// rule on the edges, so triangles sharing an edge neither gap nor overlap.
class TriangleSetup {
public:
    // False for a triangle with no area.
    bool prepare(const ScreenVertex &a, const ScreenVertex &b, const ScreenVertex &c);
    // Twice the signed area in snapped units; positive is clockwise on screen.
    int64_t signedArea() const { return area; }
    // Texture steps of one texel per pixel with centres on centres, close
    // enough that no pixel of the triangle drifts by 1/256 texel.
    bool unscaled() const;

    int firstRow() const { return top; }
    int lastRow() const { return bottom; }
    // The covered pixels [x0, x1) of row y, clipped to the scissor.
    bool rowSpan(int y, const Scissor &scissor, int &x0, int &x1) const;
    // The span's attributes for pixels x0 .. x1 - 1 of row y.
    Span spanAt(int y, int x0, int x1) const;

private:
    struct AttributePlane {
        double at0 = 0, dx = 0, dy = 0;
    };
    AttributePlane attributePlane(double a0, double a1, double a2) const;

    int64_t px[3] = {}, py[3] = {};
    int64_t area = 0;
    int top = 0, bottom = -1;
    double extent = 1; // pixels across, the longest possible span
    double originX = 0, originY = 0;
    double e1x = 0, e1y = 0, e2x = 0, e2y = 0, inverseArea = 0;
    AttributePlane u, v, s, t;
};

} // namespace D3D11Soft::Raster
