/*
 * Shades one horizontal span of a quad at a time. shade() runs a fetch stage that fills a scratch
 * row with 32-bit pixels, optional stages that change the row in place, and a store stage that
 * writes it to the target. Between the stages blue is the lowest byte and alpha the highest, so
 * RGBA textures and targets are swapped on the way in and out. Texture stages take their positions
 * from a Walker, which steps in fixed point or, for wrapping content, recomputes each position
 * from the float coordinates.
 */
#include "AreaPixelShader.h"

#include "PixelMath.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace D3D11Soft {

namespace {

// A texel position in 16.16 fixed point, already moved by half a texel so that
// its integer part is the first of the two taps.
struct FixedPoint {
    std::int64_t x, y, dx, dy;
};

inline std::int64_t ToFixed(float v)
{
    return std::llround(double(v) * 65536.0);
}

inline float Wrapped(float c)
{
    // Floor rather than truncation keeps negative coordinates in step with positive ones: -0.25
    // becomes 0.75.
    return c - std::floor(c);
}

// Taps and the 8-bit weight between them, with the subtexel position rounded
// to 1/256 so that texel-aligned sampling has weight 0 exactly.
struct Taps {
    int x0, y0, fx, fy;
};

inline Taps TapsAt(std::int64_t x, std::int64_t y)
{
    // Adding 128 before the shift rounds to the nearest 1/256: 196708, three texels plus
    // 100/65536, gives tap 3 with weight 0. Shifts round down, so -32768 gives tap -1 with weight
    // 128.
    const std::int64_t rx = (x + 128) >> 8;
    const std::int64_t ry = (y + 128) >> 8;
    return {int(rx >> 8), int(ry >> 8), int(rx & 255), int(ry & 255)};
}

// Per-pixel texel positions of a span for one plane of size (w, h).
class Walker
{
public:
    // The maps are in texels of the first plane; the scales turn them into texels of the plane
    // being walked. The setup is held by reference and must outlive the walker.
    Walker(const PixelSetup &s, const Attributes &start, const Attributes &step, float sizeScaleX, float sizeScaleY)
        : s_(s), u_(start.u), v_(start.v), du_(step.u), dv_(step.v), kx_(sizeScaleX), ky_(sizeScaleY)
    {
        // Without wrapping the position is linear, so a start and a step are enough. A wrapping
        // position can jump back within a span, so next() computes it per pixel and fixed_ stays
        // zero.
        if (!s.wrap) {
            fixed_.x = ToFixed((s.mapU.base + s.mapU.scale * (u_ + s.mapU.offset)) * kx_ - 0.5f);
            fixed_.y = ToFixed((s.mapV.base + s.mapV.scale * (v_ + s.mapV.offset)) * ky_ - 0.5f);
            fixed_.dx = ToFixed(s.mapU.scale * du_ * kx_);
            fixed_.dy = ToFixed(s.mapV.scale * dv_ * ky_);
        }
    }

    Taps next()
    {
        if (!s_.wrap) {
            const Taps taps = TapsAt(fixed_.x, fixed_.y);
            fixed_.x += fixed_.dx;
            fixed_.y += fixed_.dy;
            return taps;
        }
        const float x = (s_.mapU.base + s_.mapU.scale * Wrapped(u_ + s_.mapU.offset)) * kx_ - 0.5f;
        const float y = (s_.mapV.base + s_.mapV.scale * Wrapped(v_ + s_.mapV.offset)) * ky_ - 0.5f;
        u_ += du_;
        v_ += dv_;
        return TapsAt(ToFixed(x), ToFixed(y));
    }

    // True when every tap of the span falls on a texel centre of one row, one texel per pixel.
    bool alignedRow(int count, int width) const
    {
        // When wrapping, fixed_ holds no position, so the result relies on the test of s_.wrap
        // below. A step of 65536 is one texel.
        const Taps first = TapsAt(fixed_.x, fixed_.y);
        return !s_.wrap && fixed_.dx == 65536 && fixed_.dy == 0 && first.fx == 0 && first.fy == 0 && first.x0 >= 0
               && first.x0 + count <= width;
    }
    Taps first() const { return TapsAt(fixed_.x, fixed_.y); }

private:
    const PixelSetup &s_;
    float u_, v_, du_, dv_, kx_, ky_;
    FixedPoint fixed_{0, 0, 0, 0};
};

inline std::uint32_t Read32(const std::uint8_t *p)
{
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

template<bool Rgba>
void FetchRgb(const PixelSetup &s, const Attributes &start, const Attributes &step, int n, std::uint32_t *out)
{
    const TexelSource &src = s.planes[0];
    Walker walk(s, start, step, 1.0f, 1.0f);
    if (!src.tiled && walk.alignedRow(n, src.contentWidth)) {
        // Unscaled and texel-aligned: a plain copy of the row.
        const Taps t = walk.first();
        // alignedRow() has checked the x range but not y. The double modulo brings a negative row
        // into range: row -1 of 1080 becomes 1079.
        const int y = ((t.y0 % src.contentHeight) + src.contentHeight) % src.contentHeight;
        std::memcpy(out, src.texel(t.x0, y), std::size_t(n) * 4);
        if (Rgba) {
            for (int i = 0; i < n; ++i)
                out[i] = SwapRedBlue(out[i]);
        }
        return;
    }
    for (int i = 0; i < n; ++i) {
        const Taps t = walk.next();
        const std::uint32_t p00 = Read32(src.wrapped(t.x0, t.y0));
        const std::uint32_t p10 = Read32(src.wrapped(t.x0 + 1, t.y0));
        const std::uint32_t p01 = Read32(src.wrapped(t.x0, t.y0 + 1));
        const std::uint32_t p11 = Read32(src.wrapped(t.x0 + 1, t.y0 + 1));
        const std::uint32_t p = LerpPixel(LerpPixel(p00, p10, t.fx), LerpPixel(p01, p11, t.fx), t.fy);
        out[i] = Rgba ? SwapRedBlue(p) : p;
    }
}

// One 8-bit channel of a plane at bilinear taps (the high byte of 16-bit texels).
template<bool Bits16>
inline int Channel(const TexelSource &src, const Taps &t, int channel)
{
    const int offset = Bits16 ? channel * 2 + 1 : channel;
    const int p00 = src.wrapped(t.x0, t.y0)[offset];
    const int p10 = src.wrapped(t.x0 + 1, t.y0)[offset];
    const int p01 = src.wrapped(t.x0, t.y0 + 1)[offset];
    const int p11 = src.wrapped(t.x0 + 1, t.y0 + 1)[offset];
    // Each pair of weights sums to 256, so the final sum is scaled by 65536. Taps 100 and 200 with
    // fx 64 and fy 0 give 32000 here, then 8192000, and 125 after the shift.
    const int top = p00 * (256 - t.fx) + p10 * t.fx;
    const int bottom = p01 * (256 - t.fx) + p11 * t.fx;
    return (top * (256 - t.fy) + bottom * t.fy + 32768) >> 16;
}

inline std::uint32_t YuvToPixel(const YuvMatrix &m, int y, int cb, int cr)
{
    // Limited-range white, y 235 with an offset of 16 and a factor of 76309, gives 16711671 and
    // ends at 255. Chroma is centred on 128, where it adds nothing.
    const int l = (y - m.lumaOffset) * m.luma;
    cb -= 128;
    cr -= 128;
    const int r = (l + cr * m.crToR + 32768) >> 16;
    const int g = (l - cb * m.cbToG - cr * m.crToG + 32768) >> 16;
    const int b = (l + cb * m.cbToB + 32768) >> 16;
    return Pack(ClampByte(b), ClampByte(g), ClampByte(r), 255);
}

// Chroma planes have half the luma size: the same coordinate, half the texels.
template<bool ThreePlanes, bool Bits16>
void FetchYuv(const PixelSetup &s, const Attributes &start, const Attributes &step, int n, std::uint32_t *out)
{
    const TexelSource &luma = s.planes[0];
    // The luma plane must not be empty, which BuildSource() checks. At a ratio of 0.5 the first
    // pixel's centre lands at 0.5 * 0.5 - 0.5 = -0.25, so chroma uses tap -1 with weight 192.
    const float chromaX = float(s.planes[1].contentWidth) / luma.contentWidth;
    const float chromaY = float(s.planes[1].contentHeight) / luma.contentHeight;
    Walker lumaWalk(s, start, step, 1.0f, 1.0f);
    Walker chromaWalk(s, start, step, chromaX, chromaY);
    for (int i = 0; i < n; ++i) {
        const Taps lt = lumaWalk.next();
        const Taps ct = chromaWalk.next();
        const int y = Channel<Bits16>(luma, lt, 0);
        const int cb = Channel<Bits16>(s.planes[1], ct, 0);
        const int cr = ThreePlanes ? Channel<Bits16>(s.planes[2], ct, 0) : Channel<Bits16>(s.planes[1], ct, 1);
        out[i] = YuvToPixel(s.yuv, y, cb, cr);
    }
}

void FetchSolid(const PixelSetup &s, const Attributes &, const Attributes &, int n, std::uint32_t *out)
{
    std::fill(out, out + n, s.solidColour);
}

AreaPixelShader::FetchStage ChooseFetch(const PixelSetup &s)
{
    switch (s.source) {
    case PixelSource::Solid:
        return &FetchSolid;
    case PixelSource::Rgb:
        return s.sourceIsRgba ? &FetchRgb<true> : &FetchRgb<false>;
    case PixelSource::TwoPlaneYuv:
        return s.yuv16 ? &FetchYuv<false, true> : &FetchYuv<false, false>;
    case PixelSource::ThreePlaneYuv:
        return &FetchYuv<true, false>;
    }
    return &FetchSolid;
}

void AdjustColour(const PixelSetup &s, int n, std::uint32_t *px)
{
    for (int i = 0; i < n; ++i) {
        const std::uint32_t p = px[i];
        int b = p & 0xff, g = (p >> 8) & 0xff, r = (p >> 16) & 0xff;
        if (s.saturate) {
            // The grey weights sum to 256, and a saturation of 256 changes nothing. At 128, the
            // colour (200, 100, 50) in r, g, b order has grey 124 and becomes (162, 112, 87).
            const int grey = (77 * r + 150 * g + 29 * b + 128) >> 8;
            r = ClampByte(grey + (((r - grey) * s.saturation256) >> 8));
            g = ClampByte(grey + (((g - grey) * s.saturation256) >> 8));
            b = ClampByte(grey + (((b - grey) * s.saturation256) >> 8));
        }
        if (s.useTable) {
            r = s.table[r];
            g = s.table[g];
            b = s.table[b];
        }
        px[i] = Pack(b, g, r, int(p >> 24));
    }
}

void ScaleAlpha(const PixelSetup &s, int n, std::uint32_t *px)
{
    for (int i = 0; i < n; ++i) {
        // Opaque sources have the texel's alpha byte replaced by 255, so this stage must run for
        // them even when the alpha factor is 255.
        const std::uint32_t a = s.opaque ? 255u : px[i] >> 24;
        px[i] = (px[i] & 0x00ffffffu) | (MulDiv255(a, s.alphaFactor) << 24);
    }
}

// Feather fades the alpha towards the quad's edges; dazzle lightens a band along them.
void ApplyEdges(const PixelSetup &s, const Attributes &start, const Attributes &step, int n, std::uint32_t *px)
{
    float qs = start.s, qt = start.t;
    for (int i = 0; i < n; ++i, qs += step.s, qt += step.t) {
        // Distance to the nearest edge, 0 at the edge and 0.5 at the centre of the quad. With a
        // feather of 0.25, a distance of 0.1 gives a factor of 0.4, so alpha 255 becomes 102.
        const float edge = std::min(std::min(qs, 1.0f - qs), std::min(qt, 1.0f - qt));
        std::uint32_t p = px[i];
        // Mixing with opaque white would also raise the alpha, so the old alpha byte is put back.
        if (s.dazzle && edge < 0.02f)
            p = (LerpPixel(p, 0xffffffffu, std::uint32_t(s.dazzle)) & 0x00ffffffu) | (p & 0xff000000u);
        if (s.feather > 0) {
            const float f = std::clamp(edge / s.feather, 0.0f, 1.0f);
            const std::uint32_t a = std::uint32_t(std::lround((p >> 24) * f));
            p = (p & 0x00ffffffu) | (a << 24);
        }
        px[i] = p;
    }
}

// Colour: source alpha / inverse source alpha; alpha: one / one, saturated.
inline std::uint32_t Blend(std::uint32_t src, std::uint32_t dst)
{
    const std::uint32_t a = src >> 24;
    if (a == 0)
        return dst;
    const std::uint32_t outA = std::min<std::uint32_t>(255, a + (dst >> 24));
    if (a == 255)
        return (src & 0x00ffffffu) | (outA << 24);
    // The source colour is multiplied by its alpha here, so it must not be premultiplied. Alpha
    // 128 with red 200 over red 100 gives about 100 + 50 = 150. The clamps keep a sum out of the
    // next channel's bits.
    const std::uint32_t inv = 255 - a;
    const std::uint32_t b = MulDiv255(src & 0xff, a) + MulDiv255(dst & 0xff, inv);
    const std::uint32_t g = MulDiv255((src >> 8) & 0xff, a) + MulDiv255((dst >> 8) & 0xff, inv);
    const std::uint32_t r = MulDiv255((src >> 16) & 0xff, a) + MulDiv255((dst >> 16) & 0xff, inv);
    return std::min<std::uint32_t>(b, 255) | (std::min<std::uint32_t>(g, 255) << 8)
           | (std::min<std::uint32_t>(r, 255) << 16) | (outA << 24);
}

template<bool BlendOn, bool Rgba>
void Store(const std::uint32_t *px, int n, std::uint8_t *target)
{
    if (!BlendOn && !Rgba) {
        std::memcpy(target, px, std::size_t(n) * 4);
        return;
    }
    for (int i = 0; i < n; ++i) {
        const std::uint32_t src = Rgba ? SwapRedBlue(px[i]) : px[i];
        std::uint32_t out = src;
        if (BlendOn)
            out = Blend(src, Read32(target + 4 * i));
        std::memcpy(target + 4 * i, &out, 4);
    }
}

AreaPixelShader::StoreStage ChooseStore(const PixelSetup &s)
{
    if (s.blend)
        return s.targetIsRgba ? &Store<true, true> : &Store<true, false>;
    return s.targetIsRgba ? &Store<false, true> : &Store<false, false>;
}

} // namespace

AreaPixelShader::AreaPixelShader(const PixelSetup &setup)
    : setup_(setup), fetch_(ChooseFetch(setup)), store_(ChooseStore(setup)),
      adjustsColour_(setup.saturate || setup.useTable), scalesAlpha_(setup.opaque || setup.alphaFactor != 255),
      hasEdges_(setup.feather > 0 || setup.dazzle != 0)
{
}

// x1 is exclusive, start holds the attributes of pixel x0, and targetRow points to the beginning
// of the row rather than to x0.
void AreaPixelShader::shade(int, int x0, int x1, const Attributes &start, const Attributes &step,
                            std::uint8_t *targetRow) const
{
    // One row per thread, so threads shading at the same time do not share it. It grows to the
    // longest span seen and is kept between calls.
    static thread_local std::vector<std::uint32_t> scratch;
    const int n = x1 - x0;
    if (scratch.size() < std::size_t(n))
        scratch.resize(std::size_t(n));
    std::uint32_t *px = scratch.data();
    fetch_(setup_, start, step, n, px);
    if (adjustsColour_)
        AdjustColour(setup_, n, px);
    if (scalesAlpha_)
        ScaleAlpha(setup_, n, px);
    // Edges come after the alpha scaling: for an opaque source that stage resets alpha to 255
    // first, which would undo a feather applied earlier.
    if (hasEdges_)
        ApplyEdges(setup_, start, step, n, px);
    store_(px, n, targetRow + std::size_t(x0) * 4);
}

} // namespace D3D11Soft
