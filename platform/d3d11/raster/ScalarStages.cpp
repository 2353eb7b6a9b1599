/*
 * Turns runs of n pixels into finished colours one pixel at a time, in integer arithmetic. The
 * samplers read 16.16 texel positions into a buffer of 32-bit pixels, and the other stages
 * recolour, fade or write such a run. Each function works from its arguments alone and keeps
 * nothing between calls, so a caller can chain them over one buffer. A changed rounding constant
 * needs the same change in the vector stages, or the picture would depend on the machine.
 */
#include "ScalarStages.h"

#include "TexelFetch.h"
#include "YuvSampler.h"

namespace D3D11Soft::Raster::Stages::Scalar {

namespace {

inline int32_t Clamp255(int32_t v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }

} // namespace

// Rows are addressed in whole texels: a 32-bit plane's pitch is a multiple of 4.
void BilinearInside(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                    uint32_t *__restrict out)
{
    const uint32_t *__restrict texels = reinterpret_cast<const uint32_t *>(pixels);
    const int32_t stride = rowPitch / 4;
    for (int i = 0; i < n; ++i) {
        // Texel centres lie at half positions, so half a texel (32768) comes off before the split
        // into index and weight. A u of 3.25 is 212992, less 32768 is 180224: index 2, weight 192,
        // so texel 3 counts for 192/256. The sums are 32-bit, which keeps positions below 32768
        // texels.
        const int32_t su = u + i * du - 32768, sv = v + i * dv - 32768;
        const int32_t at = (sv >> 16) * stride + (su >> 16);
        const uint32_t fx = uint32_t(su >> 8) & 0xFFu, fy = uint32_t(sv >> 8) & 0xFFu;
        // Nothing wraps or clamps here: the caller must keep all four taps, the right and lower
        // ones included, inside the plane.
        const uint32_t top = Fetch::Lerp(texels[at], texels[at + 1], fx);
        const uint32_t bottom = Fetch::Lerp(texels[at + stride], texels[at + stride + 1], fx);
        out[i] = Fetch::Lerp(top, bottom, fy);
    }
}

// The last two parameters only steer prefetching in the vector version, so they have no name and
// no effect here.
void BilinearWrapped(const Plane32 &plane, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out, int32_t,
                     int32_t)
{
    auto texel = [&](int x, int y) {
        uint32_t p;
        std::memcpy(&p, plane.pixels + size_t(y) * size_t(plane.rowPitch) + size_t(x) * 4, 4);
        return p;
    };
    for (int i = 0; i < n; ++i) {
        // The steps are multiplied in 64 bits, so a long run cannot overflow before the position
        // is reduced to texel indices.
        const Fetch::Taps x = Fetch::Axis(u + int64_t(i) * du, plane.width), y = Fetch::Axis(v + int64_t(i) * dv, plane.height);
        const uint32_t top = Fetch::Lerp(texel(x.i0, y.i0), texel(x.i1, y.i0), x.weight);
        const uint32_t bottom = Fetch::Lerp(texel(x.i0, y.i1), texel(x.i1, y.i1), x.weight);
        out[i] = Fetch::Lerp(top, bottom, y.weight);
    }
}

void NearestInside(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                   uint32_t *__restrict out)
{
    const uint32_t *__restrict texels = reinterpret_cast<const uint32_t *>(pixels);
    const int32_t stride = rowPitch / 4;
    // No half texel comes off here: the texel that holds the position is its floor, so 3.75 reads
    // texel 3.
    for (int i = 0; i < n; ++i)
        out[i] = texels[((v + i * dv) >> 16) * stride + ((u + i * du) >> 16)];
}

void SwapRedBlue(uint32_t *pixels, int n)
{
    for (int i = 0; i < n; ++i) {
        pixels[i] = Fetch::SwapRedBlue(pixels[i]);
    }
}

void SetAlpha(uint32_t *pixels, int n, uint32_t alphaOr)
{
    for (int i = 0; i < n; ++i)
        pixels[i] |= alphaOr;
}

void Adjust(uint32_t *pixels, int n, const ColourAdjustment &k)
{
    // Scale and offset carry 12 fraction bits: 4096 is a factor of 1, and 2048 rounds the shift.
    // With scale 6144 and offset 0, a channel of 100 gives (614400 + 2048) >> 12 = 150, or 105
    // when reversed.
    const int32_t scale = k.scale, offset = k.offset + 2048;
    const int32_t flip = k.reverse ? 255 : 0, sign = k.reverse ? -1 : 1;
    for (int i = 0; i < n; ++i) {
        const uint32_t p = pixels[i];
        const int32_t r = flip + sign * Clamp255((int32_t(p >> 16 & 0xFF) * scale + offset) >> 12);
        const int32_t g = flip + sign * Clamp255((int32_t(p >> 8 & 0xFF) * scale + offset) >> 12);
        const int32_t b = flip + sign * Clamp255((int32_t(p & 0xFF) * scale + offset) >> 12);
        pixels[i] = (p & 0xFF000000u) | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
    if (!k.saturate)
        return;
    const int32_t m0 = k.matrix[0], m1 = k.matrix[1], m2 = k.matrix[2], m3 = k.matrix[3], m4 = k.matrix[4],
                  m5 = k.matrix[5], m6 = k.matrix[6], m7 = k.matrix[7], m8 = k.matrix[8];
    // The matrix takes channels already scaled, clamped and reversed, so the two passes cannot
    // change places.
    for (int i = 0; i < n; ++i) {
        const uint32_t p = pixels[i];
        const int32_t r = int32_t(p >> 16 & 0xFF), g = int32_t(p >> 8 & 0xFF), b = int32_t(p & 0xFF);
        const int32_t rr = Clamp255((m0 * r + m1 * g + m2 * b + 2048) >> 12);
        const int32_t gg = Clamp255((m3 * r + m4 * g + m5 * b + 2048) >> 12);
        const int32_t bb = Clamp255((m6 * r + m7 * g + m8 * b + 2048) >> 12);
        pixels[i] = (p & 0xFF000000u) | uint32_t(rr) << 16 | uint32_t(gg) << 8 | uint32_t(bb);
    }
}

void ScaleAlpha(uint32_t *pixels, int n, uint32_t opacity)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t p = pixels[i];
        // Opacity runs from 0 to 256, and 256 keeps alpha as it is. At 257 an alpha of 255 would
        // become 256, which the shift by 24 turns into 0.
        pixels[i] = (p & 0xFFFFFFu) | (((p >> 24) * opacity + 128) >> 8) << 24;
    }
}

void BlendOver(uint32_t *target, const uint32_t *pixels, int n, uint32_t mask)
{
    for (int i = 0; i < n; ++i) {
        const uint32_t src = pixels[i], dst = target[i];
        const uint32_t a = src >> 24, ia = 255 - a;
        // Red and blue share one multiply, 16 bits apart. Each sum is at most 255 * 255 + 128 =
        // 65153, so nothing carries into the neighbour.
        uint32_t rb = (src & 0xFF00FFu) * a + (dst & 0xFF00FFu) * ia + 0x800080u;
        // Divides by 255 with rounding: 200 at alpha 128 over 100 gives 38428, plus 150 is 38578,
        // shifted is 150.
        rb = ((rb + ((rb >> 8) & 0xFF00FFu)) >> 8) & 0xFF00FFu;
        uint32_t g = ((src >> 8) & 0xFFu) * a + ((dst >> 8) & 0xFFu) * ia + 0x80u;
        g = (g + (g >> 8)) >> 8;
        uint32_t alpha = a + (dst >> 24);
        alpha = alpha > 255 ? 255 : alpha;
        const uint32_t out = alpha << 24 | rb | g << 8;
        target[i] = (out & mask) | (dst & ~mask);
    }
}

void Replace(uint32_t *target, const uint32_t *pixels, int n, uint32_t mask)
{
    for (int i = 0; i < n; ++i)
        target[i] = (pixels[i] & mask) | (target[i] & ~mask);
}

void CopyOpaque(uint32_t *target, const uint32_t *texels, int n, uint32_t alphaOr)
{
    for (int i = 0; i < n; ++i)
        target[i] = texels[i] | alphaOr;
}

namespace {

template <YuvLayout Layout, bool Exact>
void YuvRun(const YuvSource &source, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out)
{
    const YuvSampler<Layout> s{source};
    for (int i = 0; i < n; ++i) {
        // Chroma planes have half the luma resolution both ways, so luma column 5 reads chroma
        // column 2.
        const int32_t pu = u + i * du, pv = v + i * dv, cu = pu >> 1, cv = pv >> 1;
        if (Exact) {
            const int cx = cu >> 16, cy = cv >> 16;
            out[i] = s.toArgb(s.sample(0, pu >> 16, pv >> 16), s.sample(1, cx, cy), s.sample(2, cx, cy));
            continue;
        }
        // The half texel comes off after the halving, because it is half a chroma texel there. At
        // 5.5 luma reads texel 5 with weight 0, while chroma, at 2.75, mixes texels 2 and 3 with
        // weight 64.
        const int32_t lu = pu - 32768, lv = pv - 32768, ccu = cu - 32768, ccv = cv - 32768;
        const int x = lu >> 16, y = lv >> 16, cx = ccu >> 16, cy = ccv >> 16;
        const uint32_t wx = uint32_t(lu >> 8) & 0xFFu, wy = uint32_t(lv >> 8) & 0xFFu;
        const uint32_t cwx = uint32_t(ccu >> 8) & 0xFFu, cwy = uint32_t(ccv >> 8) & 0xFFu;
        out[i] = s.toArgb(s.filtered(0, x, x + 1, wx, y, y + 1, wy), s.filtered(1, cx, cx + 1, cwx, cy, cy + 1, cwy),
                          s.filtered(2, cx, cx + 1, cwx, cy, cy + 1, cwy));
    }
}

template <bool Exact>
void YuvAny(const YuvSource &source, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out)
{
    // The layout is tested once a run, and the pixel loop is compiled separately for each.
    switch (source.layout) {
    case YuvLayout::ThreePlanes: YuvRun<YuvLayout::ThreePlanes, Exact>(source, u, v, du, dv, n, out); break;
    case YuvLayout::Nv12: YuvRun<YuvLayout::Nv12, Exact>(source, u, v, du, dv, n, out); break;
    case YuvLayout::P016: YuvRun<YuvLayout::P016, Exact>(source, u, v, du, dv, n, out); break;
    }
}

} // namespace

void YuvBilinearInside(const YuvSource &source, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out)
{
    YuvAny<false>(source, u, v, du, dv, n, out);
}

void YuvNearestInside(const YuvSource &source, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out)
{
    YuvAny<true>(source, u, v, du, dv, n, out);
}

} // namespace D3D11Soft::Raster::Stages::Scalar
