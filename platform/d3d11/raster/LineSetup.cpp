/*
 * Draws a line by walking its longer axis one pixel at a time. DrawLine limits the walk to the
 * scissor and finds the position across for each step. Plot tests that pixel and shades it as a
 * span of length one, with the texture and quad coordinates mixed between the end points.
 */
#include "LineSetup.h"

#include <algorithm>
#include <cmath>

namespace D3D11Soft::Raster {

namespace {

double Mix(double a, double b, double f) { return a + (b - a) * f; }

void Plot(int x, int y, const ScreenVertex &a, const ScreenVertex &b, double f, const Scissor &scissor,
          const Surface &target, SpanFunction spanFunction, const ShadeSetup &setup, const Output &output)
{
    // DrawLine limits the walk along the major axis only, so the position across is tested here.
    if (x < scissor.x0 || x >= scissor.x1 || y < scissor.y0 || y >= scissor.y1)
        return;
    Span span;
    span.target = reinterpret_cast<uint32_t *>(target.pixels + size_t(y) * target.rowPitch) + x;
    span.count = 1;
    span.u = std::llround(Mix(a.u, b.u, f) * 65536.0);
    span.v = std::llround(Mix(a.v, b.v, f) * 65536.0);
    span.s = float(Mix(a.s, b.s, f));
    span.t = float(Mix(a.t, b.t, f));
    spanFunction(setup, output, span);
}

} // namespace

void DrawLine(const ScreenVertex &a, const ScreenVertex &b, const Scissor &scissor, const Surface &target,
              SpanFunction span, const ShadeSetup &setup, const Output &output)
{
    const double dx = b.x - a.x, dy = b.y - a.y;
    const bool alongX = std::fabs(dx) >= std::fabs(dy);
    const double from = alongX ? a.x : a.y, length = alongX ? dx : dy;
    if (length == 0)
        return;
    // From the pixel holding the start to the one before the pixel holding
    // the end, one pixel per step, limited to the scissor.
    const int low = alongX ? scissor.x0 : scissor.y0, high = alongX ? scissor.x1 : scissor.y1;
    const int direction = length > 0 ? 1 : -1;
    // Clamping first keeps the conversion to int defined for far-off points.
    const int first = int(std::floor(std::fmin(1e9, std::fmax(-1e9, from))));
    const int last = int(std::floor(std::fmin(1e9, std::fmax(-1e9, from + length))));
    // Steps outside the scissor along the major axis are skipped, not walked.
    const int begin = direction > 0 ? std::max(first, low) : std::min(first, high - 1);
    // The end is exclusive: x from 2.3 to 6.7 lights 2 to 5, and the reverse line lights 6 down to
    // 3.
    const int end = direction > 0 ? std::min(last, high) : std::max(last, low - 1);
    for (int i = begin; direction > 0 ? i < end : i > end; i += direction) {
        // The first pixel's centre can lie before the start (2.5 for a start at 2.8), so f is held
        // within 0 to 1.
        const double f = std::fmin(1.0, std::fmax(0.0, (i + 0.5 - from) / length));
        const double across = alongX ? a.y + dy * f : a.x + dx * f;
        const int j = int(std::floor(std::fmin(1e9, std::fmax(-1e9, across))));
        if (alongX)
            Plot(i, j, a, b, f, scissor, target, span, setup, output);
        else
            Plot(j, i, a, b, f, scissor, target, span, setup, output);
    }
}

} // namespace D3D11Soft::Raster
