#pragma once

#include "ShadeSetup.h"
#include "SpanStages.h"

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

// One 32-bit plane (B8G8R8A8, or R8G8B8A8 when Swapped), possibly tiled.
template <bool Swapped, bool Tiled>
struct Rgba32 {
    explicit Rgba32(const ShadeSetup &s)
        : plane(s.planes[0]), width(s.contentWidth), height(s.contentHeight), columns(s.tileColumns)
    {
    }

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
        auto inside = [&](int i) {
            return RunInside(u + i * du, 0, 1, width, Exact) && RunInside(v + i * dv, 0, 1, height, Exact);
        };
        int begin = 0, end = n;
        while (begin < end && !inside(begin))
            ++begin;
        while (end > begin && !inside(end - 1))
            --end;
        RunEach<Exact>(*this, u, v, du, dv, begin, out);
        const int64_t bu = u + begin * du, bv = v + begin * dv;
        if (Exact)
            Stages::NearestInside(plane.pixels, plane.rowPitch, int32_t(bu), int32_t(bv), int32_t(du), int32_t(dv),
                                  end - begin, out + begin);
        else
            Stages::BilinearInside(plane.pixels, plane.rowPitch, int32_t(bu), int32_t(bv), int32_t(du), int32_t(dv),
                                   end - begin, out + begin);
        if (Swapped)
            Stages::SwapRedBlue(out + begin, end - begin);
        RunEach<Exact>(*this, u + end * du, v + end * dv, du, dv, n - end, out + end);
    }

    const Plane &plane;
    int width, height, columns;
};

// Planar 4:2:0 in its three layouts; samples are scaled to 8.8 before conversion.
enum class YuvLayout { ThreePlanes, Nv12, P016 };

template <YuvLayout Layout>
struct Yuv {
    explicit Yuv(const ShadeSetup &s) : setup(s), luma(s.planes[0]), chroma(s.planes[1]) {}

    static uint32_t Clamp8(int32_t v) { return v < 0 ? 0 : (v > 65280 ? 255 : uint32_t(v + 128) >> 8); }

    uint32_t toArgb(int32_t y, int32_t cb, int32_t cr) const
    {
        const YuvCoefficients &k = setup.yuv;
        const int32_t yy = int32_t((int64_t(y - k.yOffset) * k.yScale) >> 14);
        cb -= 128 * 256;
        cr -= 128 * 256;
        const int32_t r = yy + int32_t((int64_t(cr) * k.crToR) >> 14);
        const int32_t g = yy - int32_t((int64_t(cb) * k.cbToG + int64_t(cr) * k.crToG) >> 14);
        const int32_t b = yy + int32_t((int64_t(cb) * k.cbToB) >> 14);
        return 0xFF000000u | Clamp8(r) << 16 | Clamp8(g) << 8 | Clamp8(b);
    }

    // Sample c (0 luma, 1 Cb, 2 Cr) of texel (x, y) of its plane, as 8.8.
    int32_t sample(int c, int x, int y) const
    {
        if (Layout == YuvLayout::P016) {
            const Plane &p = c == 0 ? luma : chroma;
            uint16_t value;
            std::memcpy(&value, p.pixels + size_t(y) * p.rowPitch + size_t(x) * (c == 0 ? 2 : 4) + (c == 2 ? 2 : 0), 2);
            return int32_t((uint32_t(value) * 255) >> 8);
        }
        if (Layout == YuvLayout::ThreePlanes) {
            const Plane &p = setup.planes[c];
            return p.pixels[size_t(y) * p.rowPitch + x] << 8;
        }
        if (c == 0)
            return luma.pixels[size_t(y) * luma.rowPitch + x] << 8;
        return chroma.pixels[size_t(y) * chroma.rowPitch + size_t(x) * 2 + (c - 1)] << 8;
    }

    int32_t filtered(int c, const Taps &x, const Taps &y) const
    {
        const int32_t top = sample(c, x.i0, y.i0) * int32_t(256 - x.weight) + sample(c, x.i1, y.i0) * int32_t(x.weight);
        const int32_t bottom = sample(c, x.i0, y.i1) * int32_t(256 - x.weight) + sample(c, x.i1, y.i1) * int32_t(x.weight);
        return int32_t((int64_t(top) * (256 - y.weight) + int64_t(bottom) * y.weight + 32768) >> 16);
    }

    uint32_t nearest(int64_t u, int64_t v) const
    {
        const int x = Nearest(u, luma.width), y = Nearest(v, luma.height);
        const int cx = Nearest(u >> 1, chroma.width), cy = Nearest(v >> 1, chroma.height);
        return toArgb(sample(0, x, y), sample(1, cx, cy), sample(2, cx, cy));
    }

    uint32_t bilinear(int64_t u, int64_t v) const
    {
        const Taps x = Axis(u, luma.width), y = Axis(v, luma.height);
        const Taps cx = Axis(u >> 1, chroma.width), cy = Axis(v >> 1, chroma.height);
        return toArgb(filtered(0, x, y), filtered(1, cx, cy), filtered(2, cx, cy));
    }

    template <bool Exact>
    void run(int64_t u, int64_t v, int64_t du, int64_t dv, int n, uint32_t *out) const
    {
        RunEach<Exact>(*this, u, v, du, dv, n, out);
    }

    const ShadeSetup &setup;
    const Plane &luma, &chroma;
};

} // namespace D3D11Soft::Raster::Fetch
