#include "SpanKernels.h"

#include "TexelFetch.h"

#include <cmath>
#include <cstring>

namespace D3D11Soft::Raster {

namespace {

// src.a x src + (1 - src.a) x dst per colour channel with exact rounding of
// x / 255; alpha one + one, saturated.
inline uint32_t BlendOver(uint32_t src, uint32_t dst)
{
    const uint32_t a = src >> 24;
    if (a == 0)
        return dst;
    if (a == 255)
        return src;
    const uint32_t ia = 255 - a;
    uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * ia + 0x800080u;
    rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
    uint32_t g = ((src >> 8) & 0xFFu) * a + ((dst >> 8) & 0xFFu) * ia + 0x80u;
    g = (g + (g >> 8)) >> 8;
    uint32_t alpha = a + (dst >> 24);
    if (alpha > 255)
        alpha = 255;
    return alpha << 24 | rb | g << 8;
}

template <bool Blend>
inline void Store(uint32_t *pixel, uint32_t colour, uint32_t mask)
{
    const uint32_t out = Blend ? BlendOver(colour, *pixel) : colour;
    *pixel = (out & mask) | (*pixel & ~mask);
}

inline uint32_t Clamp255(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : uint32_t(v)); }

inline uint32_t Adjust(const ShadeSetup &setup, uint32_t p)
{
    uint32_t r = setup.table[p >> 16 & 0xFF], g = setup.table[p >> 8 & 0xFF], b = setup.table[p & 0xFF];
    if (setup.saturate) {
        const int32_t *m = setup.saturation;
        const int32_t rr = (m[0] * int32_t(r) + m[1] * int32_t(g) + m[2] * int32_t(b) + 2048) >> 12;
        const int32_t gg = (m[3] * int32_t(r) + m[4] * int32_t(g) + m[5] * int32_t(b) + 2048) >> 12;
        const int32_t bb = (m[6] * int32_t(r) + m[7] * int32_t(g) + m[8] * int32_t(b) + 2048) >> 12;
        r = Clamp255(rr);
        g = Clamp255(gg);
        b = Clamp255(bb);
    }
    return (p & 0xFF000000u) | r << 16 | g << 8 | b;
}

float BorderDistance(const EdgeEffects &e, float s, float t)
{
    return std::fmin(std::fmin(s * e.areaWidth, (1 - s) * e.areaWidth),
                     std::fmin(t * e.areaHeight, (1 - t) * e.areaHeight));
}

// Distance along the border, clockwise from the top-left corner.
float BorderPosition(const EdgeEffects &e, float s, float t)
{
    const float w = e.areaWidth, h = e.areaHeight;
    const float top = t * h, right = (1 - s) * w, bottom = (1 - t) * h, left = s * w;
    const float nearest = std::fmin(std::fmin(top, right), std::fmin(bottom, left));
    if (nearest == top)
        return s * w;
    if (nearest == right)
        return w + t * h;
    if (nearest == bottom)
        return w + h + (1 - s) * w;
    return 2 * w + h + (1 - t) * h;
}

uint32_t Brighten(uint32_t p, float g)
{
    const int gi = int(g * 256 + 0.5f);
    uint32_t out = p & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const uint32_t c = p >> shift & 0xFF;
        out |= (c + (((255 - c) * gi + 128) >> 8)) << shift;
    }
    return out;
}

// Feather, dazzle and the natural-size window; false when the pixel is not drawn.
bool ApplyEdges(const EdgeEffects &e, float s, float t, uint32_t &p)
{
    if (e.window && (s < e.sMin || s >= e.sMax || t < e.tMin || t >= e.tMax))
        return false;
    const float d = BorderDistance(e, s, t);
    if (e.dazzle != 0 && d < e.dazzleBand) {
        float g = e.dazzleGlow;
        if (e.dazzle == 2) {
            const float x = (BorderPosition(e, s, t) - 0.2f * e.now) / 40;
            g = x - std::floor(x) < 0.5f ? 1.0f : 0.0f;
        }
        p = Brighten(p, g);
    }
    if (e.featherBand > 0 && d < e.featherBand) {
        const float w = d <= 0 ? 0 : d / e.featherBand;
        p = (p & 0xFFFFFFu) | uint32_t(int((p >> 24) * w + 0.5f)) << 24;
    }
    return true;
}

template <class Reader, bool Exact, bool Blend, bool Adjusted, bool Edges>
void ContentSpan(const ShadeSetup &setup, const Output &output, const Span &span)
{
    const Reader reader(setup);
    const uint32_t alphaOr = setup.alphaOr, mask = output.writeMask;
    const uint32_t opacity = uint32_t(setup.opacity);
    int64_t u = span.u, v = span.v;
    float s = span.s, t = span.t;
    uint32_t *pixel = span.target;
    for (int i = 0; i < span.count; ++i, ++pixel, u += span.du, v += span.dv) {
        uint32_t p = (Exact ? reader.nearest(u, v) : reader.bilinear(u, v)) | alphaOr;
        if (Adjusted)
            p = Adjust(setup, p);
        p = (p & 0xFFFFFFu) | (((p >> 24) * opacity + 128) >> 8) << 24;
        if (Edges) {
            const bool drawn = ApplyEdges(setup.edge, s, t, p);
            s += span.ds;
            t += span.dt;
            if (!drawn)
                continue;
        }
        Store<Blend>(pixel, p, mask);
    }
}

template <bool Blend>
void FillSpan(const ShadeSetup &setup, const Output &output, const Span &span)
{
    for (int i = 0; i < span.count; ++i)
        Store<Blend>(span.target + i, setup.fillColor, output.writeMask);
}

// An opaque, unscaled, unadjusted copy of a B8G8R8A8 row that needs no wrap.
void CopySpan(const ShadeSetup &setup, const Output &output, const Span &span)
{
    const Plane &plane = setup.planes[0];
    const int x = int(span.u >> 16), y = Fetch::Nearest(span.v, plane.height);
    if (x < 0 || x + span.count > plane.width || output.writeMask != 0xFFFFFFFFu) {
        ContentSpan<Fetch::Rgba32<false, false>, true, false, false, false>(setup, output, span);
        return;
    }
    const uint8_t *row = plane.pixels + size_t(y) * plane.rowPitch + size_t(x) * 4;
    if (setup.alphaOr == 0) {
        std::memcpy(span.target, row, size_t(span.count) * 4);
        return;
    }
    for (int i = 0; i < span.count; ++i) {
        uint32_t p;
        std::memcpy(&p, row + size_t(i) * 4, 4);
        span.target[i] = p | setup.alphaOr;
    }
}

template <class Reader, bool Exact, bool Blend, bool Adjusted>
SpanFunction PickEdges(bool edges)
{
    return edges ? &ContentSpan<Reader, Exact, Blend, Adjusted, true> : &ContentSpan<Reader, Exact, Blend, Adjusted, false>;
}

template <class Reader, bool Exact, bool Blend>
SpanFunction PickAdjust(const ShadeSetup &s)
{
    return s.adjust ? PickEdges<Reader, Exact, Blend, true>(s.edges) : PickEdges<Reader, Exact, Blend, false>(s.edges);
}

template <class Reader, bool Exact>
SpanFunction PickBlend(const ShadeSetup &s, bool blend)
{
    return blend ? PickAdjust<Reader, Exact, true>(s) : PickAdjust<Reader, Exact, false>(s);
}

template <class Reader>
SpanFunction PickFilter(const ShadeSetup &s, bool blend, bool exact)
{
    return exact ? PickBlend<Reader, true>(s, blend) : PickBlend<Reader, false>(s, blend);
}

} // namespace

SpanFunction ChooseSpanFunction(const ShadeSetup &setup, const Output &output, bool exact)
{
    if (setup.kind == ShadeSetup::Kind::Fill) {
        const bool blend = output.blend && (setup.fillColor >> 24) != 255;
        return blend ? &FillSpan<true> : &FillSpan<false>;
    }
    const bool blend = output.blend && !setup.writesOpaque();
    if (exact && !blend && !setup.adjust && !setup.edges && setup.fetch == FetchKind::Bgra && setup.opacity == 256)
        return &CopySpan;
    switch (setup.fetch) {
    case FetchKind::Bgra: return PickFilter<Fetch::Rgba32<false, false>>(setup, blend, exact);
    case FetchKind::Rgba: return PickFilter<Fetch::Rgba32<true, false>>(setup, blend, exact);
    case FetchKind::BgraTiled: return PickFilter<Fetch::Rgba32<false, true>>(setup, blend, exact);
    case FetchKind::RgbaTiled: return PickFilter<Fetch::Rgba32<true, true>>(setup, blend, exact);
    case FetchKind::Yuv420: return PickFilter<Fetch::Yuv<Fetch::YuvLayout::ThreePlanes>>(setup, blend, exact);
    case FetchKind::Nv12: return PickFilter<Fetch::Yuv<Fetch::YuvLayout::Nv12>>(setup, blend, exact);
    case FetchKind::P016: return PickFilter<Fetch::Yuv<Fetch::YuvLayout::P016>>(setup, blend, exact);
    case FetchKind::Count: break;
    }
    return nullptr;
}

} // namespace D3D11Soft::Raster
