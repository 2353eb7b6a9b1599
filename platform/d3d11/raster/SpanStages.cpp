// The span stages in explicit vectors, one copy per instruction set (SSSE3,
// SSE4, AVX2, AVX-512 ...), the best the machine runs picked at the first
// call. Each gives the bytes of its scalar reference (ScalarStages.cpp),
// which machines without SSSE3 run.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "SpanStages.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/cache_control.h>
#include <hwy/highway.h>

#include "ScalarStages.h"
#include "StageVectors-inl.h"
#include "TexelFetch.h"

#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace D3D11Soft::Raster::Stages {
namespace HWY_NAMESPACE {

#if HWY_TARGET == HWY_SCALAR
// One lane is no vector: machines without SSSE3 run the reference.
void BilinearInsideImpl(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                        uint32_t *out, int32_t)
{
    Scalar::BilinearInside(pixels, rowPitch, u, v, du, dv, n, out);
}
void BilinearWrappedImpl(const Plane32 &plane, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out,
                         int32_t, int32_t)
{
    Scalar::BilinearWrapped(plane, u, v, du, dv, n, out);
}
void NearestInsideImpl(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                       uint32_t *out)
{
    Scalar::NearestInside(pixels, rowPitch, u, v, du, dv, n, out);
}
void SwapRedBlueImpl(uint32_t *pixels, int n) { Scalar::SwapRedBlue(pixels, n); }
void SetAlphaImpl(uint32_t *pixels, int n, uint32_t alphaOr) { Scalar::SetAlpha(pixels, n, alphaOr); }
void AdjustImpl(uint32_t *pixels, int n, const ColourAdjustment &k) { Scalar::Adjust(pixels, n, k); }
void ScaleAlphaImpl(uint32_t *pixels, int n, uint32_t opacity) { Scalar::ScaleAlpha(pixels, n, opacity); }
void BlendOverImpl(uint32_t *target, const uint32_t *pixels, int n, uint32_t mask)
{
    Scalar::BlendOver(target, pixels, n, mask);
}
void ReplaceImpl(uint32_t *target, const uint32_t *pixels, int n, uint32_t mask)
{
    Scalar::Replace(target, pixels, n, mask);
}
void CopyOpaqueImpl(uint32_t *target, const uint32_t *texels, int n, uint32_t alphaOr)
{
    Scalar::CopyOpaque(target, texels, n, alphaOr);
}
#else

// Back to four bytes a pixel from 16-bit channels that are at most 255:
// `lower` holds the first half of the pixels in order, `upper` the second.
HWY_INLINE V32 Narrow(V16 lower, V16 upper)
{
    const D8 d8;
    return hn::BitCast(D32(), hn::ConcatEven(d8, hn::BitCast(d8, upper), hn::BitCast(d8, lower)));
}

using DS16 = hn::Repartition<int16_t, D32>;
using VS16 = hn::Vec<DS16>;

// The bilinear stage works on two pixels per 128-bit block in 16-bit
// channels. Of the four pixels of each block of a pixel vector, the first two
// go to a vector `first`, the other two to `second`: each block of weights
// then comes from the same block of the pixels' positions, and the two
// narrow back to pixel order without crossing blocks.

// a + (b - a) f / 256 rounded, f in 0..255 given as f << 7: the rounding
// multiply gives (d f 128 + 16384) >> 15, which is (d f + 128) >> 8, so this
// is (256 a + (b - a) f + 128) >> 8 exactly.
HWY_INLINE VS16 Lerp(VS16 a, VS16 b, VS16 f7) { return hn::Add(a, hn::MulFixedPoint15(hn::Sub(b, a), f7)); }

// Each pixel's weight (0..255, times 128, in the low half of its 32-bit
// lane) over its four channels, for the first (Second false) or the second
// two pixels of each block.
template <bool Second>
HWY_INLINE VS16 Weights(VI32 weight7)
{
    const D8 d8;
    alignas(16) static constexpr uint8_t First[16] = {0, 1, 0, 1, 0, 1, 0, 1, 4, 5, 4, 5, 4, 5, 4, 5};
    alignas(16) static constexpr uint8_t Other[16] = {8, 9, 8, 9, 8, 9, 8, 9, 12, 13, 12, 13, 12, 13, 12, 13};
    const V8 spread = hn::TableLookupBytes(hn::BitCast(d8, weight7), hn::LoadDup128(d8, Second ? Other : First));
    return hn::BitCast(DS16(), spread);
}

// The lerp of each 64-bit lane's texel pair (left, right): the bytes of each
// block are reordered to two left texels and two right texels, which widen
// to 16 bits side by side.
HWY_INLINE VS16 PairLerp(hn::Vec<D64> pairs, VS16 weights)
{
    const D8 d8;
    const DS16 d16;
    alignas(16) static constexpr uint8_t Split[16] = {0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15};
    const V8 split = hn::TableLookupBytes(hn::BitCast(d8, pairs), hn::LoadDup128(d8, Split));
    const V8 zero = hn::Zero(d8);
    return Lerp(hn::BitCast(d16, hn::InterleaveLower(d8, split, zero)),
                hn::BitCast(d16, hn::InterleaveUpper(d8, split, zero)), weights);
}

// Back to pixels in order from `first` and `second` (channels at most 255).
HWY_INLINE V32 Interleave(VS16 first, VS16 second)
{
    const D8 d8;
    alignas(16) static constexpr uint8_t Low[16] = {0, 2, 4, 6, 8, 10, 12, 14, 128, 128, 128, 128, 128, 128, 128, 128};
    alignas(16) static constexpr uint8_t High[16] = {128, 128, 128, 128, 128, 128, 128, 128, 0, 2, 4, 6, 8, 10, 12, 14};
    const V8 low = hn::TableLookupBytesOr0(hn::BitCast(d8, first), hn::LoadDup128(d8, Low));
    const V8 high = hn::TableLookupBytesOr0(hn::BitCast(d8, second), hn::LoadDup128(d8, High));
    return hn::BitCast(D32(), hn::Or(low, high));
}

// The order in which a vector's pixels are loaded: the first two of each
// block, then the other two.
HWY_INLINE hn::Vec<DI32> PairOrder()
{
    const int half = Lanes() / 2;
    HWY_ALIGN int32_t order[HWY_MAX_BYTES / 4];
    for (int k = 0; k < Lanes(); ++k)
        order[k] = 4 * (k % half / 2) + k % 2 + (k < half ? 0 : 2);
    return hn::Load(DI32(), order);
}

// The 64-bit texel pairs at base + at[k], one per lane.
template <class D>
HWY_INLINE hn::Vec<D> TexelPairs(D d, const uint8_t *base, const int32_t *at)
{
    if constexpr (hn::MaxLanes(D()) == 1) {
        return hn::LoadU(d, reinterpret_cast<const uint64_t *>(base + at[0]));
    } else {
        const hn::Half<D> h;
        return hn::Combine(d, TexelPairs(h, base, at + hn::MaxLanes(h)), TexelPairs(h, base, at));
    }
}

// Byte offset and position of each lane's texel; lanes past the run read texel 0.
struct Walk {
    VI32 u, v, stepU, stepV, stride;

    Walk(int32_t u0, int32_t v0, int32_t du, int32_t dv, int32_t rowPitch)
    {
        const DI32 d;
        const VI32 lane = hn::Iota(d, 0);
        u = hn::Add(hn::Set(d, u0), hn::Mul(lane, hn::Set(d, du)));
        v = hn::Add(hn::Set(d, v0), hn::Mul(lane, hn::Set(d, dv)));
        stepU = hn::Set(d, du * Lanes());
        stepV = hn::Set(d, dv * Lanes());
        stride = hn::Set(d, rowPitch);
    }

    VI32 offset(int remaining) const
    {
        const VI32 at = hn::Add(hn::Mul(hn::ShiftRight<16>(v), stride), hn::ShiftLeft<2>(hn::ShiftRight<16>(u)));
        return remaining >= Lanes() ? at : hn::IfThenElseZero(hn::FirstN(DI32(), size_t(remaining)), at);
    }

    void next()
    {
        u = hn::Add(u, stepU);
        v = hn::Add(v, stepV);
    }
};

// The taps are loaded one pixel at a time, two 64-bit loads (left and right
// texel of the top and of the bottom row): hardware gathers wait far longer
// when the texels are not in the first-level cache, as a turned picture's
// are at the front of each row's walk. A picture read once a frame is not in
// any cache; each pixel asks for the row of texels the pixel below it will
// need first, a row ahead of the walk.
// The colours of a vector of pixels from their texel pairs, in pair order,
// at the walk's positions.
HWY_INLINE V32 Filter(const Walk &walk, hn::Vec<D64> top0, hn::Vec<D64> top1, hn::Vec<D64> bottom0,
                      hn::Vec<D64> bottom1)
{
    const DI32 di32;
    const VI32 weightBits = hn::Set(di32, 0xFF << 7);
    const VI32 fx = hn::And(hn::ShiftRight<1>(walk.u), weightBits), fy = hn::And(hn::ShiftRight<1>(walk.v), weightBits);
    const VS16 wx0 = Weights<false>(fx), wx1 = Weights<true>(fx);
    const VS16 first = Lerp(PairLerp(top0, wx0), PairLerp(bottom0, wx0), Weights<false>(fy));
    const VS16 second = Lerp(PairLerp(top1, wx1), PairLerp(bottom1, wx1), Weights<true>(fy));
    return Interleave(first, second);
}

void BilinearInsideImpl(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                        uint32_t *HWY_RESTRICT out, int32_t ahead)
{
    const DI32 di32;
    const D64 d64;
    const int half = Lanes() / 2;
    const auto order = hn::IndicesFromVec(di32, PairOrder());
    HWY_ALIGN int32_t at[HWY_MAX_BYTES / 4];
    const uint8_t *below = pixels + rowPitch;
    Walk walk(u - 32768, v - 32768, du, dv, rowPitch);
    for (int i = 0; i < n; i += Lanes(), walk.next()) {
        hn::Store(hn::TableLookupLanes(walk.offset(n - i), order), di32, at);
        if (ahead != 0) // a hint only: the address need not be inside the plane
            for (int j = 0; j < Lanes(); ++j)
                hwy::Prefetch(reinterpret_cast<const uint8_t *>(uintptr_t(pixels) + uintptr_t(intptr_t(at[j]) + ahead)));
        hn::StoreU(Filter(walk, TexelPairs(d64, pixels, at), TexelPairs(d64, pixels, at + half),
                          TexelPairs(d64, below, at), TexelPairs(d64, below, at + half)),
                   D32(), out + i);
    }
}

// Each tap wraps on its own, so the pairs are put together texel by texel;
// only the few pixels at a picture's edges come here.
void BilinearWrappedImpl(const Plane32 &plane, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                         uint32_t *HWY_RESTRICT out, int32_t dudy, int32_t dvdy)
{
    const DI32 di32;
    const D64 d64;
    const int half = Lanes() / 2;
    const VI32 pixelOrder = PairOrder();
    const auto order = hn::IndicesFromVec(di32, pixelOrder);
    HWY_ALIGN int32_t pixel[HWY_MAX_BYTES / 4], xs[HWY_MAX_BYTES / 4], ys[HWY_MAX_BYTES / 4];
    hn::Store(pixelOrder, di32, pixel);
    HWY_ALIGN uint64_t top[HWY_MAX_BYTES / 4], bottom[HWY_MAX_BYTES / 4];
    auto at = [&](int x, int y) { return plane.pixels + size_t(y) * size_t(plane.rowPitch) + size_t(x) * 4; };
    auto texel = [&](int x, int y) {
        uint32_t p;
        std::memcpy(&p, at(x, y), 4);
        return uint64_t(p);
    };
    Walk walk(u - 32768, v - 32768, du, dv, 0);
    for (int i = 0; i < n; i += Lanes(), walk.next()) {
        hn::Store(hn::TableLookupLanes(hn::ShiftRight<16>(walk.u), order), di32, xs);
        hn::Store(hn::TableLookupLanes(hn::ShiftRight<16>(walk.v), order), di32, ys);
        for (int j = 0; j < Lanes(); ++j) {
            if (pixel[j] >= n - i) { // past the run
                top[j] = bottom[j] = 0;
                continue;
            }
            const int x0 = Fetch::Wrap(xs[j], plane.width), x1 = x0 + 1 == plane.width ? 0 : x0 + 1;
            const int y0 = Fetch::Wrap(ys[j], plane.height), y1 = y0 + 1 == plane.height ? 0 : y0 + 1;
            if (dudy != 0 || dvdy != 0) { // the pixel below's taps: across the edge they lie far apart
                const int xb = Fetch::Wrap(xs[j] + (dudy >> 16), plane.width), yb = Fetch::Wrap(ys[j] + (dvdy >> 16), plane.height);
                const int xc = xb + 1 == plane.width ? 0 : xb + 1, yc = yb + 1 == plane.height ? 0 : yb + 1;
                hwy::Prefetch(at(xb, yb));
                hwy::Prefetch(at(xc, yb));
                hwy::Prefetch(at(xb, yc));
                hwy::Prefetch(at(xc, yc));
            }
            top[j] = texel(x0, y0) | texel(x1, y0) << 32;
            bottom[j] = texel(x0, y1) | texel(x1, y1) << 32;
        }
        hn::StoreU(Filter(walk, hn::Load(d64, top), hn::Load(d64, top + half), hn::Load(d64, bottom),
                          hn::Load(d64, bottom + half)),
                   D32(), out + i);
    }
}

void NearestInsideImpl(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                       uint32_t *HWY_RESTRICT out)
{
    if (du == 65536 && dv == 0) { // an unscaled row: the texels in order
        std::memcpy(out, pixels + size_t(v >> 16) * size_t(rowPitch) + size_t(u >> 16) * 4, size_t(n) * 4);
        return;
    }
    const DI32 di32;
    const int32_t *texels = reinterpret_cast<const int32_t *>(pixels);
    Walk walk(u, v, du, dv, rowPitch);
    for (int i = 0; i < n; i += Lanes(), walk.next())
        hn::StoreU(hn::GatherOffset(di32, texels, walk.offset(n - i)), di32, reinterpret_cast<int32_t *>(out + i));
}

// Runs f over the run buffer in whole vectors.
template <class F>
HWY_INLINE void EachVector(uint32_t *HWY_RESTRICT pixels, int n, F f)
{
    const D32 d32;
    for (int i = 0; i < n; i += Lanes())
        hn::StoreU(f(hn::LoadU(d32, pixels + i)), d32, pixels + i);
}

void SwapRedBlueImpl(uint32_t *HWY_RESTRICT pixels, int n)
{
    const D8 d8;
    alignas(16) static constexpr uint8_t Swap[16] = {2, 1, 0, 3, 6, 5, 4, 7, 10, 9, 8, 11, 14, 13, 12, 15};
    const V8 swap = hn::LoadDup128(d8, Swap);
    EachVector(pixels, n, [&](V32 p) { return hn::BitCast(D32(), hn::TableLookupBytes(hn::BitCast(d8, p), swap)); });
}

void SetAlphaImpl(uint32_t *HWY_RESTRICT pixels, int n, uint32_t alphaOr)
{
    const V32 bits = hn::Set(D32(), alphaOr);
    EachVector(pixels, n, [&](V32 p) { return hn::Or(p, bits); });
}

HWY_INLINE VI32 Clamp255(VI32 v) { return hn::Min(hn::Max(v, hn::Zero(DI32())), hn::Set(DI32(), 255)); }

// (c x scale + offset) >> 12, clamped, for one channel.
HWY_INLINE VI32 Affine(VI32 c, VI32 scale, VI32 offset)
{
    return Clamp255(hn::ShiftRight<12>(hn::Add(hn::Mul(c, scale), offset)));
}

HWY_INLINE VI32 Row(const VI32 *m, VI32 r, VI32 g, VI32 b, VI32 half)
{
    const VI32 sum = hn::Add(hn::Add(hn::Mul(m[0], r), hn::Mul(m[1], g)), hn::Add(hn::Mul(m[2], b), half));
    return Clamp255(hn::ShiftRight<12>(sum));
}

void AdjustImpl(uint32_t *HWY_RESTRICT pixels, int n, const ColourAdjustment &k)
{
    const DI32 di32;
    const D32 d32;
    const VI32 scale = hn::Set(di32, k.scale), offset = hn::Set(di32, k.offset + 2048);
    const VI32 flip = hn::Set(di32, k.reverse ? 255 : 0), byte = hn::Set(di32, 0xFF);
    const VI32 half = hn::Set(di32, 2048), alpha = hn::Set(di32, int32_t(0xFF000000u));
    VI32 m[9];
    for (int j = 0; j < 9; ++j)
        m[j] = hn::Set(di32, k.matrix[j]);
    EachVector(pixels, n, [&](V32 pixel) {
        const VI32 p = hn::BitCast(di32, pixel);
        // Reversal is 255 - c, which for 0..255 is c ^ 255.
        VI32 r = hn::Xor(Affine(hn::And(hn::ShiftRight<16>(p), byte), scale, offset), flip);
        VI32 g = hn::Xor(Affine(hn::And(hn::ShiftRight<8>(p), byte), scale, offset), flip);
        VI32 b = hn::Xor(Affine(hn::And(p, byte), scale, offset), flip);
        if (k.saturate) {
            const VI32 rr = Row(m, r, g, b, half), gg = Row(m + 3, r, g, b, half), bb = Row(m + 6, r, g, b, half);
            r = rr;
            g = gg;
            b = bb;
        }
        const VI32 rgb = hn::Or(hn::ShiftLeft<16>(r), hn::Or(hn::ShiftLeft<8>(g), b));
        return hn::BitCast(d32, hn::Or(hn::And(p, alpha), rgb));
    });
}

void ScaleAlphaImpl(uint32_t *HWY_RESTRICT pixels, int n, uint32_t opacity)
{
    const D32 d32;
    const V32 k = hn::Set(d32, opacity), colour = hn::Set(d32, 0xFFFFFFu), half = hn::Set(d32, 128);
    EachVector(pixels, n, [&](V32 p) {
        const V32 a = hn::ShiftRight<8>(hn::Add(hn::Mul(hn::ShiftRight<24>(p), k), half));
        return hn::Or(hn::And(p, colour), hn::ShiftLeft<24>(a));
    });
}

// Runs f(src, dst) over the target in whole vectors; the last, partial one
// goes through a copy so that no pixel past n is touched.
template <class F>
HWY_INLINE void EachTargetVector(uint32_t *HWY_RESTRICT target, const uint32_t *HWY_RESTRICT pixels, int n, F f)
{
    const D32 d32;
    int i = 0;
    for (; i + Lanes() <= n; i += Lanes())
        hn::StoreU(f(hn::LoadU(d32, pixels + i), hn::LoadU(d32, target + i)), d32, target + i);
    if (i == n)
        return;
    HWY_ALIGN uint32_t src[HWY_MAX_BYTES / 4] = {}, dst[HWY_MAX_BYTES / 4] = {};
    std::memcpy(src, pixels + i, size_t(n - i) * 4);
    std::memcpy(dst, target + i, size_t(n - i) * 4);
    hn::Store(f(hn::Load(d32, src), hn::Load(d32, dst)), d32, dst);
    std::memcpy(target + i, dst, size_t(n - i) * 4);
}

HWY_INLINE V16 WidenLower(V32 v)
{
    return hn::PromoteTo(D16(), hn::LowerHalf(hn::Half<D8>(), hn::BitCast(D8(), v)));
}

HWY_INLINE V16 WidenUpper(V32 v)
{
    return hn::PromoteTo(D16(), hn::UpperHalf(hn::Half<D8>(), hn::BitCast(D8(), v)));
}

// src a + dst (255 - a) + 128 per 16-bit channel, a the pixel's alpha,
// rounded as (x + (x >> 8)) >> 8, which is (x * 257) >> 16 for any x < 65536.
HWY_INLINE V16 Over(V16 src, V16 dst)
{
    const D16 d16;
    const hn::Repartition<uint8_t, D16> d8;
    alignas(16) static constexpr uint8_t Alpha[16] = {6, 7, 6, 7, 6, 7, 6, 7, 14, 15, 14, 15, 14, 15, 14, 15};
    const V16 a = hn::BitCast(d16, hn::TableLookupBytes(hn::BitCast(d8, src), hn::LoadDup128(d8, Alpha)));
    const V16 x = hn::Add(hn::Add(hn::Mul(src, a), hn::Mul(dst, hn::Sub(hn::Set(d16, 255), a))), hn::Set(d16, 128));
    return hn::MulHigh(x, hn::Set(d16, 257));
}

void BlendOverImpl(uint32_t *HWY_RESTRICT target, const uint32_t *HWY_RESTRICT pixels, int n, uint32_t mask)
{
    const D32 d32;
    const D8 d8;
    const V32 alphaBits = hn::Set(d32, 0xFF000000u), written = hn::Set(d32, mask);
    EachTargetVector(target, pixels, n, [&](V32 src, V32 dst) {
        const V32 colour = Narrow(Over(WidenLower(src), WidenLower(dst)), Over(WidenUpper(src), WidenUpper(dst)));
        // Alpha is src.a + dst.a, saturated.
        const V32 alpha = hn::BitCast(d32, hn::SaturatedAdd(hn::BitCast(d8, src), hn::BitCast(d8, dst)));
        const V32 out = hn::Or(hn::And(alpha, alphaBits), hn::AndNot(alphaBits, colour));
        return hn::Or(hn::And(out, written), hn::AndNot(written, dst));
    });
}

void ReplaceImpl(uint32_t *HWY_RESTRICT target, const uint32_t *HWY_RESTRICT pixels, int n, uint32_t mask)
{
    if (n <= 0) // an empty run may come with no buffer at all
        return;
    if (mask == 0xFFFFFFFFu) {
        std::memcpy(target, pixels, size_t(n) * 4);
        return;
    }
    const V32 written = hn::Set(D32(), mask);
    EachTargetVector(target, pixels, n,
                     [&](V32 src, V32 dst) { return hn::Or(hn::And(src, written), hn::AndNot(written, dst)); });
}

void CopyOpaqueImpl(uint32_t *HWY_RESTRICT target, const uint32_t *HWY_RESTRICT texels, int n, uint32_t alphaOr)
{
    const V32 bits = hn::Set(D32(), alphaOr);
    EachTargetVector(target, texels, n, [&](V32 src, V32) { return hn::Or(src, bits); });
}

#endif // HWY_TARGET == HWY_SCALAR

} // namespace HWY_NAMESPACE
} // namespace D3D11Soft::Raster::Stages
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace D3D11Soft::Raster::Stages {

HWY_EXPORT(BilinearInsideImpl);
HWY_EXPORT(BilinearWrappedImpl);
HWY_EXPORT(NearestInsideImpl);
HWY_EXPORT(SwapRedBlueImpl);
HWY_EXPORT(SetAlphaImpl);
HWY_EXPORT(AdjustImpl);
HWY_EXPORT(ScaleAlphaImpl);
HWY_EXPORT(BlendOverImpl);
HWY_EXPORT(ReplaceImpl);
HWY_EXPORT(CopyOpaqueImpl);

void BilinearInside(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                    uint32_t *out, int32_t ahead)
{
    HWY_DYNAMIC_DISPATCH(BilinearInsideImpl)(pixels, rowPitch, u, v, du, dv, n, out, ahead);
}

void BilinearWrapped(const Plane32 &plane, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out,
                     int32_t dudy, int32_t dvdy)
{
    HWY_DYNAMIC_DISPATCH(BilinearWrappedImpl)(plane, u, v, du, dv, n, out, dudy, dvdy);
}

void NearestInside(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                   uint32_t *out)
{
    HWY_DYNAMIC_DISPATCH(NearestInsideImpl)(pixels, rowPitch, u, v, du, dv, n, out);
}

void SwapRedBlue(uint32_t *pixels, int n) { HWY_DYNAMIC_DISPATCH(SwapRedBlueImpl)(pixels, n); }

void SetAlpha(uint32_t *pixels, int n, uint32_t alphaOr) { HWY_DYNAMIC_DISPATCH(SetAlphaImpl)(pixels, n, alphaOr); }

void Adjust(uint32_t *pixels, int n, const ColourAdjustment &adjustment)
{
    HWY_DYNAMIC_DISPATCH(AdjustImpl)(pixels, n, adjustment);
}

void ScaleAlpha(uint32_t *pixels, int n, uint32_t opacity) { HWY_DYNAMIC_DISPATCH(ScaleAlphaImpl)(pixels, n, opacity); }

void BlendOver(uint32_t *target, const uint32_t *pixels, int n, uint32_t mask)
{
    HWY_DYNAMIC_DISPATCH(BlendOverImpl)(target, pixels, n, mask);
}

void Replace(uint32_t *target, const uint32_t *pixels, int n, uint32_t mask)
{
    HWY_DYNAMIC_DISPATCH(ReplaceImpl)(target, pixels, n, mask);
}

void CopyOpaque(uint32_t *target, const uint32_t *texels, int n, uint32_t alphaOr)
{
    HWY_DYNAMIC_DISPATCH(CopyOpaqueImpl)(target, texels, n, alphaOr);
}

} // namespace D3D11Soft::Raster::Stages
#endif
