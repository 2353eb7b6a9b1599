/*
 * Turns a triangle in target pixels into rows of covered pixels and the attribute steps the spans
 * walk. Once prepare has returned true, rowSpan gives a row's covered range and spanAt evaluates
 * the attributes from its first pixel. Coverage is decided in integers of 1/256 pixel, while
 * attributes use doubles built from the same snapped vertices.
 */
#include "TriangleSetup.h"

#include <algorithm>
#include <cmath>

namespace D3D11Soft::Raster {

namespace {

constexpr double SubPixels = 256;
constexpr double Limit = double(1 << 22); // keeps the edge products inside 64 bits

int64_t Snap(double coordinate)
{
    // The argument order matters: a NaN fails both comparisons and comes out as -Limit, so llround
    // gets a finite value.
    return std::llround(std::min(Limit, std::max(-Limit, coordinate)) * SubPixels);
}

int64_t FloorDiv(int64_t a, int64_t b) // b > 0
{
    const int64_t q = a / b;
    // Division truncates towards zero, so negative inexact quotients need one less: -129 / 256
    // gives 0, the floor is -1.
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

int64_t CeilDiv(int64_t a, int64_t b) { return -FloorDiv(-a, b); }

int64_t Fixed(double texels) { return std::llround(texels * 65536.0); }

constexpr double Drift = 1.0 / 256; // texels

bool OnTexelCentre(double offset) { return std::fabs(offset - std::round(offset)) < Drift; }

} // namespace

bool TriangleSetup::prepare(const ScreenVertex &a, const ScreenVertex &b, const ScreenVertex &c)
{
    const ScreenVertex *v[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        px[i] = Snap(v[i]->x);
        py[i] = Snap(v[i]->y);
    }
    area = (px[1] - px[0]) * (py[2] - py[0]) - (px[2] - px[0]) * (py[1] - py[0]);
    if (area == 0)
        return false;
    // area keeps its sign through the swap, so signedArea still reports the caller's winding.
    if (area < 0) { // keep the inside on the positive side of every edge
        std::swap(px[1], px[2]);
        std::swap(py[1], py[2]);
        std::swap(v[1], v[2]);
    }
    const int64_t minY = std::min({py[0], py[1], py[2]}), maxY = std::max({py[0], py[1], py[2]});
    // Pixel centres lie at y * 256 + 128: minY 128 starts at row 0, 129 at row 1. With no centre
    // between, top exceeds bottom.
    top = int(CeilDiv(minY - 128, 256));
    bottom = int(FloorDiv(maxY - 128, 256));
    const int64_t minX = std::min({px[0], px[1], px[2]}), maxX = std::max({px[0], px[1], px[2]});
    extent = std::max(1.0, double(std::max(maxX - minX, maxY - minY)) / SubPixels);

    originX = px[0] / SubPixels;
    originY = py[0] / SubPixels;
    e1x = (px[1] - px[0]) / SubPixels;
    e1y = (py[1] - py[0]) / SubPixels;
    e2x = (px[2] - px[0]) / SubPixels;
    e2y = (py[2] - py[0]) / SubPixels;
    inverseArea = 1.0 / (e1x * e2y - e2x * e1y);
    u = attributePlane(v[0]->u, v[1]->u, v[2]->u);
    this->v = attributePlane(v[0]->v, v[1]->v, v[2]->v);
    s = attributePlane(v[0]->s, v[1]->s, v[2]->s);
    t = attributePlane(v[0]->t, v[1]->t, v[2]->t);
    return true;
}

TriangleSetup::AttributePlane TriangleSetup::attributePlane(double a0, double a1, double a2) const
{
    const double d1 = a1 - a0, d2 = a2 - a0;
    // Solves d1 and d2 along the two edges for the change per pixel in x and y (Cramer's rule).
    return {a0, (d1 * e2y - d2 * e1y) * inverseArea, (d2 * e1x - d1 * e2x) * inverseArea};
}

bool TriangleSetup::unscaled() const
{
    // Slope errors add up across the triangle: at an extent of 512 pixels, each may be off by less
    // than 1/131072.
    const double step = Drift / extent;
    auto near = [step](double a, double b) { return std::fabs(a - b) < step; };
    return near(u.dx, 1) && near(u.dy, 0) && near(v.dx, 0) && near(v.dy, 1) && OnTexelCentre(u.at0 - originX)
           && OnTexelCentre(v.at0 - originY);
}

// Only the scissor's x range is applied here; limiting y is up to the caller.
bool TriangleSetup::rowSpan(int y, const Scissor &scissor, int &x0, int &x1) const
{
    const int64_t centreY = int64_t(y) * 256 + 128;
    int64_t lowest = int64_t(scissor.x0) * 256 + 128, highest = int64_t(scissor.x1 - 1) * 256 + 128;
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int64_t dx = px[j] - px[i], dy = py[j] - py[i];
        const int64_t across = dx * (centreY - py[i]);
        if (dy == 0) {
            if (across < 0 || (across == 0 && dx <= 0)) // outside, or on a bottom edge
                return false;
        } else if (dy < 0) { // left edge: centres on it belong to the triangle
            lowest = std::max(lowest, px[i] + CeilDiv(-across, -dy));
        } else { // right edge: centres on it do not
            // Strictly left of the edge: across 512 with dy 256 allows an offset of 1, not 2.
            highest = std::min(highest, px[i] + FloorDiv(across - 1, dy));
        }
    }
    if (lowest > highest)
        return false;
    x0 = int(CeilDiv(lowest - 128, 256));
    x1 = int(FloorDiv(highest - 128, 256)) + 1;
    // Bounds between two centres leave nothing: 130 to 140 gives x0 = x1 = 1.
    return x0 < x1;
}

Span TriangleSetup::spanAt(int y, int x0, int x1) const
{
    const double cx = x0 + 0.5 - originX, cy = y + 0.5 - originY;
    Span span;
    span.count = x1 - x0;
    span.u = Fixed(u.at0 + u.dx * cx + u.dy * cy);
    span.v = Fixed(v.at0 + v.dx * cx + v.dy * cy);
    span.du = Fixed(u.dx);
    span.dv = Fixed(v.dx);
    span.dudy = Fixed(u.dy);
    span.dvdy = Fixed(v.dy);
    span.s = float(s.at0 + s.dx * cx + s.dy * cy);
    span.t = float(t.at0 + t.dx * cx + t.dy * cy);
    span.ds = float(s.dx);
    span.dt = float(t.dx);
    return span;
}

} // namespace D3D11Soft::Raster
