/*
 * Shades one horizontal span of target pixels, with the variant chosen once per draw.
 * ChooseSpanFunction turns the draw's settings into a function pointer, and the caller then passes
 * that function the same setup and output with each span. Content goes in runs through fetch,
 * alpha, colour, opacity, channel swap and write; spans with edge effects take the same steps
 * pixel by pixel. Plain fills and unscaled copies have shorter paths of their own. Setup and
 * output are only read, and nothing is kept between spans.
 */
#include "SpanKernels.h"

#include "ScalarStages.h"
#include "TexelFetch.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace D3D11Soft::Raster {

namespace {

// Asks for the target pixels below a run, which the next row most likely
// writes: a span's rows are too short for the hardware to see them coming.
inline void PrefetchBelow(const uint32_t *target, int n, int rowPitch)
{
    const uintptr_t below = uintptr_t(target) + uintptr_t(rowPitch); // a hint: past the last row is harmless
    // One request per 16 pixels, which is 64 bytes, the usual cache line.
    for (int i = 0; i < n; i += 16)
        __builtin_prefetch(reinterpret_cast<const void *>(below + uintptr_t(i) * 4));
}

// Writes a run of finished pixels, blended over the target or replacing it.
template <bool Blend>
inline void Write(const Output &output, uint32_t *target, const uint32_t *pixels, int n)
{
    PrefetchBelow(target, n, output.rowPitch);
    if (Blend)
        Stages::BlendOver(target, pixels, n, output.writeMask);
    else
        Stages::Replace(target, pixels, n, output.writeMask);
}

// Distance to the nearest of the four sides in area pixels, negative outside the quad. In a 200 x
// 100 area, s = 0.1 and t = 0.5 give 20, from the left side.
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
    // Exact comparison works because fmin returns one of its arguments. Ties go to the earlier
    // test, so a corner belongs to one side only. In a 200 x 100 area, a pixel halfway down near
    // the right side lies at 200 + 50 = 250.
    if (nearest == top)
        return s * w;
    if (nearest == right)
        return w + t * h;
    if (nearest == bottom)
        return w + h + (1 - s) * w;
    return 2 * w + h + (1 - t) * h;
}

// Moves each colour channel towards 255 by the share g and keeps alpha. With g = 0.5 a channel of
// 55 gains (200 * 128 + 128) >> 8 = 100 and becomes 155. g must stay within 0..1, or a channel
// could spill into its neighbour's bits.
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
            // Dashes repeat every 40 area pixels, half lit and half plain, and advance 0.2 pixels
            // per ms. Position 250 at 100 ms gives 5.75, plain; at 200 ms it gives 5.25, lit.
            // floor keeps the fraction positive when x is negative.
            const float x = (BorderPosition(e, s, t) - 0.2f * e.now) / 40;
            g = x - std::floor(x) < 0.5f ? 1.0f : 0.0f;
        }
        p = Brighten(p, g);
    }
    if (e.featherBand > 0 && d < e.featherBand) {
        // Alpha rises in a straight line from 0 at the border: 2 pixels into a band of 8, an alpha
        // of 255 becomes 64.
        const float w = d <= 0 ? 0 : d / e.featherBand;
        p = (p & 0xFFFFFFu) | uint32_t(int((p >> 24) * w + 0.5f)) << 24;
    }
    return true;
}

constexpr int RunLength = 256;

// The edge effects work pixel by pixel: they are rare and need (s, t).
template <class Reader, bool Exact, bool Blend, bool Adjusted>
void EdgeSpan(const ShadeSetup &setup, const Output &output, const Span &span)
{
    const Reader reader(setup, span);
    float s = span.s, t = span.t;
    for (int i = 0; i < span.count; ++i, s += span.ds, t += span.dt) {
        const int64_t u = span.u + i * span.du, v = span.v + i * span.dv;
        uint32_t p = (Exact ? reader.nearest(u, v) : reader.bilinear(u, v)) | setup.alphaOr;
        // The scalar stages are needed here: the vector ones store whole vectors and would write
        // past the single pixel p.
        if (Adjusted)
            Stages::Scalar::Adjust(&p, 1, setup.colour);
        Stages::Scalar::ScaleAlpha(&p, 1, uint32_t(setup.opacity));
        // A rejected pixel leaves the target untouched.
        if (!ApplyEdges(setup.edge, s, t, p))
            continue;
        if (output.swapRedBlue)
            p = Fetch::SwapRedBlue(p);
        if (Blend)
            Stages::Scalar::BlendOver(span.target + i, &p, 1, output.writeMask);
        else
            Stages::Scalar::Replace(span.target + i, &p, 1, output.writeMask);
    }
}

// Runs of pixels through fetch, colour, alpha and write stages.
template <class Reader, bool Exact, bool Blend, bool Adjusted, bool Edges>
void ContentSpan(const ShadeSetup &setup, const Output &output, const Span &span)
{
    if (Edges) {
        EdgeSpan<Reader, Exact, Blend, Adjusted>(setup, output, span);
        return;
    }
    const Reader reader(setup, span);
    // The vector stages round n up to whole vectors, so the buffer needs the padding behind its
    // last pixel.
    uint32_t run[RunLength + Stages::Padding];
    for (int done = 0; done < span.count; done += RunLength) {
        const int n = std::min(RunLength, span.count - done);
        reader.template run<Exact>(span.u + done * span.du, span.v + done * span.dv, span.du, span.dv, n, run);
        // Alpha must be filled in before opacity scales it, since the OR would otherwise undo the
        // fade.
        if (!Reader::Opaque && setup.alphaOr)
            Stages::SetAlpha(run, n, setup.alphaOr);
        if (Adjusted)
            Stages::Adjust(run, n, setup.colour);
        if (setup.opacity != 256)
            Stages::ScaleAlpha(run, n, uint32_t(setup.opacity));
        // The swap comes after the colour adjustment, which expects red in bits 16 to 23.
        if (output.swapRedBlue)
            Stages::SwapRedBlue(run, n);
        Write<Blend>(output, span.target + done, run, n);
    }
}

template <bool Blend>
void FillSpan(const ShadeSetup &setup, const Output &output, const Span &span)
{
    // No padding is needed, as the write stages read no pixel past n. The buffer is filled once
    // and serves every run.
    uint32_t run[RunLength];
    std::fill(run, run + RunLength, output.swapRedBlue ? Fetch::SwapRedBlue(setup.fillColor) : setup.fillColor);
    for (int done = 0; done < span.count; done += RunLength)
        Write<Blend>(output, span.target + done, run, std::min(RunLength, span.count - done));
}

// An opaque, unscaled, unadjusted copy of a B8G8R8A8 row that needs no wrap.
void CopySpan(const ShadeSetup &setup, const Output &output, const Span &span)
{
    const Plane &plane = setup.planes[0];
    // Neither du nor dv is read, so exact has to mean one texel to the right per pixel on a single
    // row.
    const int x = int(span.u >> 16), y = Fetch::Nearest(span.v, plane.height);
    // A row that leaves the plane or a partial mask takes the general path: with a width of 640,
    // 50 pixels from x = 600 would end at 650.
    if (x < 0 || x + span.count > plane.width || output.writeMask != 0xFFFFFFFFu) {
        ContentSpan<Fetch::Rgba32<false, false>, true, false, false, false>(setup, output, span);
        return;
    }
    const uint8_t *row = plane.pixels + size_t(y) * plane.rowPitch + size_t(x) * 4;
    if (setup.alphaOr == 0)
        std::memcpy(span.target, row, size_t(span.count) * 4);
    else
        Stages::CopyOpaque(span.target, reinterpret_cast<const uint32_t *>(row), span.count, setup.alphaOr);
}

// Last link of a chain that starts at PickFilter. Each link turns one run-time flag into a
// template argument, so a new flag needs a link of its own and doubles the variants.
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
        // A fill with alpha 255 blends to its own colour, so replacing gives the same pixels
        // without the arithmetic.
        const bool blend = output.blend && (setup.fillColor >> 24) != 255;
        return blend ? &FillSpan<true> : &FillSpan<false>;
    }
    const bool blend = output.blend && !setup.writesOpaque();
    // Each condition rules out a step that CopySpan leaves out. alphaOr is not among them because
    // CopySpan applies it itself.
    if (exact && !blend && !setup.adjust && !setup.edges && setup.fetch == FetchKind::Bgra && setup.opacity == 256
        && !output.swapRedBlue)
        return &CopySpan;
    switch (setup.fetch) {
    case FetchKind::Bgra: return PickFilter<Fetch::Rgba32<false, false>>(setup, blend, exact);
    case FetchKind::Rgba: return PickFilter<Fetch::Rgba32<true, false>>(setup, blend, exact);
    case FetchKind::BgraTiled: return PickFilter<Fetch::Rgba32<false, true>>(setup, blend, exact);
    case FetchKind::RgbaTiled: return PickFilter<Fetch::Rgba32<true, true>>(setup, blend, exact);
    case FetchKind::Yuv420: return PickFilter<Fetch::Yuv<Stages::YuvLayout::ThreePlanes>>(setup, blend, exact);
    case FetchKind::Nv12: return PickFilter<Fetch::Yuv<Stages::YuvLayout::Nv12>>(setup, blend, exact);
    case FetchKind::P016: return PickFilter<Fetch::Yuv<Stages::YuvLayout::P016>>(setup, blend, exact);
    // Count names no reader, so it ends in nullptr, which must not be called.
    case FetchKind::Count: break;
    }
    return nullptr;
}

} // namespace D3D11Soft::Raster
