#pragma once

#include "ShadeSetup.h"
#include "SpanKernels.h"
#include "SpanStages.h"
#include "YuvSampler.h"

#include <cstdint>
#include <algorithm>
#include <cstring>

// Texel readers of the content spans. Coordinates are content pixels in 16.16
// fixed point, not yet wrapped; every reader wraps (the sampler's addressing)
// and returns straight ARGB. Bilinear taps use 8-bit weights.
namespace D3D11Soft::Raster::Fetch {

inline int Wrap(int x, int n)
{
    if (unsigned(x) < unsigned(n))
        return x;
    if (x < 0 && x >= -n) // one turn off, as taps at the edges are
        return x + n;
    if (x >= n && x - n < n)
        return x - n;
    x %= n;
    return x < 0 ? x + n : x;
}

inline int Next(int x, int n) { return x + 1 == n ? 0 : x + 1; }

// Rounded lerp of the four bytes of two pixels at once; f in 0..256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t f)
{
    const uint32_t g = 256 - f;
    const uint32_t rb = (((a & 0xFF00FFu) * g + (b & 0xFF00FFu) * f + 0x800080u) >> 8) & 0xFF00FFu;
    const uint32_t ag = (((a >> 8) & 0xFF00FFu) * g + ((b >> 8) & 0xFF00FFu) * f + 0x800080u) & 0xFF00FF00u;
    return rb | ag;
}

inline uint32_t SwapRedBlue(uint32_t p) { return (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16; }

// Bilinear tap positions along one axis.
struct Taps {
    int i0, i1;
    uint32_t weight;
};

inline Taps Axis(int64_t coord, int size)
{
    const int64_t c = coord - 32768; // texel centres sit at .5
    const int i = Wrap(int(c >> 16), size);
    return {i, Next(i, size), uint32_t(c >> 8) & 0xFFu};
}

inline int Nearest(int64_t coord, int size) { return Wrap(int(coord >> 16), size); }

// Byte distance from a pixel's top taps to the row of texels that the pixel
// below reads and this one does not, for steps (dudy, dvdy) to the pixel
// below: the next row's texels, fetched while this row is drawn.
inline int32_t Ahead(int64_t dudy, int64_t dvdy, int rowPitch, int texelBytes)
{
    if (dudy == 0 && dvdy == 0)
        return 0;
    const int64_t rows = dvdy >= 0 ? (dvdy >> 16) + 2 : dvdy >> 16;
    const int64_t bytes = rows * rowPitch + ((dudy + 32768) >> 16) * texelBytes;
    return int32_t(std::clamp<int64_t>(bytes, INT32_MIN, INT32_MAX));
}

// n samples from (u, v) on by (du, dv), one at a time.
template <bool Exact, class Reader>
void RunEach(const Reader &reader, int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t *out)
{
    for (int i = 0; i < n; ++i)
        out[i] = Exact ? reader.nearest(u + i * du, v + i * dv) : reader.bilinear(u + i * du, v + i * dv);
}

// Whether every tap of a run stays inside [0, size) on one axis, so no
// sample needs wrapping; the run is affine, so its two ends decide.
inline bool RunInside(int64_t from, int64_t step, int n, int size, bool exact)
{
    if (size >= 32768)
        return false;
    const int64_t to = from + step * (n - 1);
    const int64_t low = std::min(from, to) - (exact ? 0 : 32768), high = std::max(from, to) - (exact ? 0 : 32768);
    return low >= 0 && (high >> 16) + (exact ? 0 : 1) < size;
}

// A run of n samples: those whose taps all lie inside the planes (inside(u, v))
// go through the vector stage(u, v, count, out), the few at the ends, whose taps
// wrap, through edge(u, v, count, out). The run is affine, so its inside part
// is one piece.
template <class Inside, class Stage, class Edge>
void SplitRun(int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t *out, Inside inside, Stage stage,
              Edge edge)
{
    int begin = 0, end = n;
    while (begin < end && !inside(u + begin * du, v + begin * dv))
        ++begin;
    while (end > begin && !inside(u + (end - 1) * du, v + (end - 1) * dv))
        --end;
    if (begin > 0)
        edge(u, v, begin, out);
    if (end > begin)
        stage(int32_t(u + begin * du), int32_t(v + begin * dv), end - begin, out + begin);
    if (end < n)
        edge(u + end * du, v + end * dv, n - end, out + end);
}

// Whether a run's positions all fit the 32-bit lanes of the vector stages.
inline bool RunFits(int64_t from, int64_t step, int n)
{
    const int64_t to = from + step * (n - 1);
    return std::min(from, to) > -(int64_t(1) << 30) && std::max(from, to) < (int64_t(1) << 30);
}

// One 32-bit plane (B8G8R8A8, or R8G8B8A8 when Swapped), possibly tiled.
template <bool Swapped, bool Tiled>
struct Rgba32 {
    static constexpr bool Opaque = false;

    Rgba32(const ShadeSetup &s, const Span &span)
        : plane(s.planes[0]), width(s.contentWidth), height(s.contentHeight), columns(s.tileColumns),
          ahead(Ahead(span.dudy, span.dvdy, plane.rowPitch, 4)), dudy(Step(span.dudy)), dvdy(Step(span.dvdy))
    {
    }

    // A step to the next row small enough for the vector stages, else none.
    static int32_t Step(int64_t d) { return d > -(int64_t(1) << 30) && d < (int64_t(1) << 30) ? int32_t(d) : 0; }


    uint32_t texel(int x, int y) const
    {
        const uint8_t *base = plane.pixels;
        if (Tiled) {
            int slice = (y / plane.height) * columns + x / plane.width;
            if (slice >= plane.arraySize)
                slice = plane.arraySize - 1;
            base += size_t(slice) * plane.slicePitch;
            x %= plane.width;
            y %= plane.height;
        }
        uint32_t p;
        std::memcpy(&p, base + size_t(y) * plane.rowPitch + size_t(x) * 4, 4);
        return Swapped ? SwapRedBlue(p) : p;
    }

    uint32_t nearest(int64_t u, int64_t v) const { return texel(Nearest(u, width), Nearest(v, height)); }

    uint32_t bilinear(int64_t u, int64_t v) const
    {
        const Taps x = Axis(u, width), y = Axis(v, height);
        const uint32_t top = Lerp(texel(x.i0, y.i0), texel(x.i1, y.i0), x.weight);
        const uint32_t bottom = Lerp(texel(x.i0, y.i1), texel(x.i1, y.i1), x.weight);
        return Lerp(top, bottom, y.weight);
    }

    // Samples whose taps need no wrap go through the vector stage; the few
    // at the texture's edges (and every tiled one) go one at a time.
    template <bool Exact>
    void run(int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t *out) const
    {
        if (Tiled) {
            RunEach<Exact>(*this, u, v, du, dv, n, out);
            return;
        }
        auto inside = [&](int64_t pu, int64_t pv) {
            return RunInside(pu, 0, 1, width, Exact) && RunInside(pv, 0, 1, height, Exact);
        };
        auto stage = [&](int32_t bu, int32_t bv, int count, uint32_t *o) {
            if (Exact)
                Stages::NearestInside(plane.pixels, plane.rowPitch, bu, bv, int32_t(du), int32_t(dv), count, o);
            else
                Stages::BilinearInside(plane.pixels, plane.rowPitch, bu, bv, int32_t(du), int32_t(dv), count, o, ahead);
            if (Swapped)
                Stages::SwapRedBlue(o, count);
        };
        auto edge = [&](int64_t eu, int64_t ev, int count, uint32_t *o) {
            if (Exact || !RunFits(eu, du, count) || !RunFits(ev, dv, count)) {
                RunEach<Exact>(*this, eu, ev, du, dv, count, o);
                return;
            }
            const Stages::Plane32 whole{plane.pixels, plane.rowPitch, width, height};
            Stages::BilinearWrapped(whole, int32_t(eu), int32_t(ev), int32_t(du), int32_t(dv), count, o, dudy, dvdy);
            if (Swapped)
                Stages::SwapRedBlue(o, count);
        };
        SplitRun(u, v, du, dv, n, out, inside, stage, edge);
    }

    const Plane &plane;
    int width, height, columns;
    int32_t ahead;
    int32_t dudy, dvdy;
};

// Planar 4:2:0 in its three layouts; chroma is read at half the position.
template <Stages::YuvLayout Layout>
struct Yuv {
    static constexpr bool Opaque = true; // the conversion sets alpha

    Yuv(const ShadeSetup &s, const Span &span)
        : luma(s.planes[0]), chroma(s.planes[1]), source(SourceOf(s, span)), sampler{source}
    {
    }

    static Stages::YuvSource SourceOf(const ShadeSetup &s, const Span &span)
    {
        Stages::YuvSource source;
        source.layout = Layout;
        source.luma = s.planes[0].pixels;
        source.lumaPitch = s.planes[0].rowPitch;
        for (int c = 0; c < (Layout == Stages::YuvLayout::ThreePlanes ? 2 : 1); ++c) {
            source.chroma[c] = s.planes[1 + c].pixels;
            source.chromaPitch[c] = s.planes[1 + c].rowPitch;
            source.ahead[1 + c] = Ahead(span.dudy >> 1, span.dvdy >> 1, source.chromaPitch[c],
                                        Layout == Stages::YuvLayout::P016 ? 4 : (Layout == Stages::YuvLayout::Nv12 ? 2 : 1));
        }
        source.ahead[0] = Ahead(span.dudy, span.dvdy, source.lumaPitch, Layout == Stages::YuvLayout::P016 ? 2 : 1);
        source.k = s.yuv;
        return source;
    }

    uint32_t nearest(int64_t u, int64_t v) const
    {
        const int x = Nearest(u, luma.width), y = Nearest(v, luma.height);
        const int cx = Nearest(u >> 1, chroma.width), cy = Nearest(v >> 1, chroma.height);
        return sampler.toArgb(sampler.sample(0, x, y), sampler.sample(1, cx, cy), sampler.sample(2, cx, cy));
    }

    uint32_t bilinear(int64_t u, int64_t v) const
    {
        const Taps x = Axis(u, luma.width), y = Axis(v, luma.height);
        const Taps cx = Axis(u >> 1, chroma.width), cy = Axis(v >> 1, chroma.height);
        return sampler.toArgb(sampler.filtered(0, x.i0, x.i1, x.weight, y.i0, y.i1, y.weight),
                              sampler.filtered(1, cx.i0, cx.i1, cx.weight, cy.i0, cy.i1, cy.weight),
                              sampler.filtered(2, cx.i0, cx.i1, cx.weight, cy.i0, cy.i1, cy.weight));
    }

    template <bool Exact>
    void run(int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t *out) const
    {
        auto inside = [&](int64_t pu, int64_t pv) {
            return RunInside(pu, 0, 1, luma.width, Exact) && RunInside(pv, 0, 1, luma.height, Exact)
                   && RunInside(pu >> 1, 0, 1, chroma.width, Exact) && RunInside(pv >> 1, 0, 1, chroma.height, Exact);
        };
        auto stage = [&](int32_t bu, int32_t bv, int count, uint32_t *o) {
            if (Exact)
                Stages::YuvNearestInside(source, bu, bv, int32_t(du), int32_t(dv), count, o);
            else
                Stages::YuvBilinearInside(source, bu, bv, int32_t(du), int32_t(dv), count, o);
        };
        auto edge = [&](int64_t eu, int64_t ev, int count, uint32_t *o) {
            RunEach<Exact>(*this, eu, ev, du, dv, count, o);
        };
        SplitRun(u, v, du, dv, n, out, inside, stage, edge);
    }

    const Plane &luma, &chroma;
    const Stages::YuvSource source;
    const Stages::YuvSampler<Layout> sampler;
};

} // namespace D3D11Soft::Raster::Fetch
