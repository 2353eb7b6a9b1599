// The 4:2:0 stages in explicit vectors, one copy per instruction set, like
// the other span stages (SpanStages.cpp). Each gives the bytes of its scalar
// reference (ScalarStages.cpp, YuvSampler.h), which machines without SSSE3 run.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "YuvStages.cpp"
#include <hwy/foreach_target.h> // IWYU pragma: keep

#include <hwy/cache_control.h>
#include <hwy/highway.h>

#include "ScalarStages.h"
#include "StageVectors-inl.h"
#include "YuvSampler.h"

#include <algorithm>
#include <cstring>

HWY_BEFORE_NAMESPACE();
namespace D3D11Soft::Raster::Stages {
namespace HWY_NAMESPACE {

#if HWY_TARGET == HWY_SCALAR
void YuvBilinearInsideImpl(const YuvSource &s, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out)
{
    Scalar::YuvBilinearInside(s, u, v, du, dv, n, out);
}
void YuvNearestInsideImpl(const YuvSource &s, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out)
{
    Scalar::YuvNearestInside(s, u, v, du, dv, n, out);
}
#else

// Clamp8 of the reference: 0 below 0, 255 above 65280, else (v + 128) >> 8.
HWY_INLINE VI32 Clamp8(VI32 v)
{
    const DI32 d;
    return hn::ShiftRight<8>(hn::Add(hn::Min(hn::Max(v, hn::Zero(d)), hn::Set(d, 65280)), hn::Set(d, 128)));
}

// BT.709 of 8.8 samples in 14-bit fixed point; every product fits 32 bits.
struct YuvToArgb {
    VI32 yOffset, yScale, crToR, cbToG, crToG, cbToB, half, opaque;

    explicit YuvToArgb(const YuvCoefficients &k)
    {
        const DI32 d;
        yOffset = hn::Set(d, k.yOffset);
        yScale = hn::Set(d, k.yScale);
        crToR = hn::Set(d, k.crToR);
        cbToG = hn::Set(d, k.cbToG);
        crToG = hn::Set(d, k.crToG);
        cbToB = hn::Set(d, k.cbToB);
        half = hn::Set(d, 128 * 256);
        opaque = hn::Set(d, int32_t(0xFF000000u));
    }

    VI32 operator()(VI32 y, VI32 cb, VI32 cr) const
    {
        const VI32 yy = hn::ShiftRight<14>(hn::Mul(hn::Sub(y, yOffset), yScale));
        cb = hn::Sub(cb, half);
        cr = hn::Sub(cr, half);
        const VI32 r = hn::Add(yy, hn::ShiftRight<14>(hn::Mul(cr, crToR)));
        const VI32 g = hn::Sub(yy, hn::ShiftRight<14>(hn::Add(hn::Mul(cb, cbToG), hn::Mul(cr, crToG))));
        const VI32 b = hn::Add(yy, hn::ShiftRight<14>(hn::Mul(cb, cbToB)));
        return hn::Or(hn::Or(opaque, hn::ShiftLeft<16>(Clamp8(r))), hn::Or(hn::ShiftLeft<8>(Clamp8(g)), Clamp8(b)));
    }
};

// Bilinear 8.8 sample from 8-bit taps: ((T0 << 8) + (T1 - T0) wy + 128) >> 8
// with T the unrounded horizontal lerps, as the reference's 64-bit sum gives.
HWY_INLINE VI32 Filter8(VI32 a00, VI32 a10, VI32 a01, VI32 a11, VI32 wx, VI32 wy)
{
    const DI32 d;
    const VI32 t0 = hn::Add(hn::ShiftLeft<8>(a00), hn::Mul(hn::Sub(a10, a00), wx));
    const VI32 t1 = hn::Add(hn::ShiftLeft<8>(a01), hn::Mul(hn::Sub(a11, a01), wx));
    return hn::ShiftRight<8>(hn::Add(hn::Add(hn::ShiftLeft<8>(t0), hn::Mul(hn::Sub(t1, t0), wy)), hn::Set(d, 128)));
}

// The same from 16-bit taps already scaled to 8.8: the sums need all 32 bits
// unsigned, so they are taken in unsigned lanes.
HWY_INLINE VI32 Filter16(VI32 a00, VI32 a10, VI32 a01, VI32 a11, VI32 wx, VI32 wy)
{
    const D32 d;
    const V32 full = hn::Set(d, 256);
    const V32 ux = hn::BitCast(d, wx), uy = hn::BitCast(d, wy);
    auto u = [&](VI32 x) { return hn::BitCast(d, x); };
    const V32 top = hn::Add(hn::Mul(u(a00), hn::Sub(full, ux)), hn::Mul(u(a10), ux));
    const V32 bottom = hn::Add(hn::Mul(u(a01), hn::Sub(full, ux)), hn::Mul(u(a11), ux));
    const V32 sum = hn::Add(hn::Add(hn::Mul(top, hn::Sub(full, uy)), hn::Mul(bottom, uy)), hn::Set(d, 32768));
    return hn::BitCast(DI32(), hn::ShiftRight<16>(sum));
}

HWY_INLINE VI32 Byte(VI32 v, int shift)
{
    return hn::And(hn::ShiftRightSame(v, shift), hn::Set(DI32(), 0xFF));
}

HWY_INLINE VI32 Word(VI32 v, int shift)
{
    return hn::And(hn::ShiftRightSame(v, shift), hn::Set(DI32(), 0xFFFF));
}

// A 16-bit sample scaled to 8.8: (v * 255) >> 8.
HWY_INLINE VI32 Scale16(VI32 v) { return hn::ShiftRight<8>(hn::Sub(hn::ShiftLeft<8>(v), v)); }

// Per lane, the texels a pixel reads, loaded one pixel at a time (as for the
// 32-bit planes, loads beat hardware gathers on texels not yet cached).
template <YuvLayout Layout, bool Exact>
struct YuvTaps {
    // Luma and chroma taps packed per pixel; what each word holds depends on
    // the layout (see load).
    HWY_ALIGN int32_t luma[2][HWY_MAX_BYTES / 4];
    HWY_ALIGN int32_t chroma[4][HWY_MAX_BYTES / 4];

    template <class T>
    static T At(const uint8_t *p)
    {
        T value;
        std::memcpy(&value, p, sizeof value);
        return value;
    }

    // The luma texel at byte `at[0]` of its plane and the chroma texels at
    // at[1] (and at[2]) of theirs, for lane j.
    void load(const YuvSource &s, int j, const int32_t at[3])
    {
        const bool wide = Layout == YuvLayout::P016;
        const uint8_t *l = s.luma + at[0];
        if (Layout == YuvLayout::ThreePlanes) {
            const uint8_t *cb = s.chroma[0] + at[1];
            const uint8_t *cr = s.chroma[1] + at[2];
            if (Exact) {
                luma[0][j] = l[0];
                chroma[0][j] = cb[0];
                chroma[1][j] = cr[0];
            } else { // two texels of each row: top pair low, bottom pair high
                luma[0][j] = At<uint16_t>(l) | At<uint16_t>(l + s.lumaPitch) << 16;
                chroma[0][j] = At<uint16_t>(cb) | At<uint16_t>(cb + s.chromaPitch[0]) << 16;
                chroma[1][j] = At<uint16_t>(cr) | At<uint16_t>(cr + s.chromaPitch[1]) << 16;
            }
            return;
        }
        const uint8_t *c = s.chroma[0] + at[1];
        if (Exact) {
            luma[0][j] = wide ? At<uint16_t>(l) : l[0];
            chroma[0][j] = wide ? int32_t(At<uint32_t>(c)) : At<uint16_t>(c);
        } else if (!wide) { // NV12: Cb Cr Cb Cr of the top row, then of the bottom row
            luma[0][j] = At<uint16_t>(l) | At<uint16_t>(l + s.lumaPitch) << 16;
            chroma[0][j] = int32_t(At<uint32_t>(c));
            chroma[1][j] = int32_t(At<uint32_t>(c + s.chromaPitch[0]));
        } else { // P016: both texels of a row, and the two chroma pairs of each row
            luma[0][j] = int32_t(At<uint32_t>(l));
            luma[1][j] = int32_t(At<uint32_t>(l + s.lumaPitch));
            const uint64_t top = At<uint64_t>(c), bottom = At<uint64_t>(c + s.chromaPitch[0]);
            chroma[0][j] = int32_t(top);
            chroma[1][j] = int32_t(top >> 32);
            chroma[2][j] = int32_t(bottom);
            chroma[3][j] = int32_t(bottom >> 32);
        }
    }

    // The lanes' 8.8 samples: luma, Cb and Cr, given the weights.
    void samples(VI32 wx, VI32 wy, VI32 cwx, VI32 cwy, VI32 &y, VI32 &cb, VI32 &cr) const
    {
        const DI32 d;
        auto L = [&](int k) { return hn::Load(d, luma[k]); };
        auto C = [&](int k) { return hn::Load(d, chroma[k]); };
        if (Exact) {
            if (Layout == YuvLayout::P016) {
                y = Scale16(L(0));
                cb = Scale16(Word(C(0), 0));
                cr = Scale16(Word(C(0), 16));
            } else if (Layout == YuvLayout::Nv12) {
                y = hn::ShiftLeft<8>(L(0));
                cb = hn::ShiftLeft<8>(Byte(C(0), 0));
                cr = hn::ShiftLeft<8>(Byte(C(0), 8));
            } else {
                y = hn::ShiftLeft<8>(L(0));
                cb = hn::ShiftLeft<8>(C(0));
                cr = hn::ShiftLeft<8>(C(1));
            }
            return;
        }
        if (Layout == YuvLayout::P016) {
            const VI32 t = L(0), b = L(1);
            y = Filter16(Scale16(Word(t, 0)), Scale16(Word(t, 16)), Scale16(Word(b, 0)), Scale16(Word(b, 16)), wx, wy);
            // chroma[0..1] top row: Cb0 Cr0 | Cb1 Cr1; chroma[2..3] bottom row.
            cb = Filter16(Scale16(Word(C(0), 0)), Scale16(Word(C(1), 0)), Scale16(Word(C(2), 0)),
                          Scale16(Word(C(3), 0)), cwx, cwy);
            cr = Filter16(Scale16(Word(C(0), 16)), Scale16(Word(C(1), 16)), Scale16(Word(C(2), 16)),
                          Scale16(Word(C(3), 16)), cwx, cwy);
            return;
        }
        const VI32 l = L(0);
        y = Filter8(Byte(l, 0), Byte(l, 8), Byte(l, 16), Byte(l, 24), wx, wy);
        if (Layout == YuvLayout::Nv12) {
            const VI32 t = C(0), b = C(1);
            cb = Filter8(Byte(t, 0), Byte(t, 16), Byte(b, 0), Byte(b, 16), cwx, cwy);
            cr = Filter8(Byte(t, 8), Byte(t, 24), Byte(b, 8), Byte(b, 24), cwx, cwy);
        } else {
            const VI32 u = C(0), v = C(1);
            cb = Filter8(Byte(u, 0), Byte(u, 8), Byte(u, 16), Byte(u, 24), cwx, cwy);
            cr = Filter8(Byte(v, 0), Byte(v, 8), Byte(v, 16), Byte(v, 24), cwx, cwy);
        }
    }
};

template <YuvLayout Layout, bool Exact>
void YuvRun(const YuvSource &s, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *HWY_RESTRICT out)
{
    constexpr bool Wide = Layout == YuvLayout::P016, Three = Layout == YuvLayout::ThreePlanes;
    constexpr int LumaBytes = Wide ? 2 : 1, ChromaBytes = Wide ? 4 : (Three ? 1 : 2);
    const DI32 d;
    const VI32 lane = hn::Iota(d, 0), byte = hn::Set(d, 0xFF);
    const VI32 centre = hn::Set(d, Exact ? 0 : 32768);
    const VI32 lumaPitch = hn::Set(d, s.lumaPitch), chromaPitch[2] = {hn::Set(d, s.chromaPitch[0]), hn::Set(d, s.chromaPitch[1])};
    VI32 pu = hn::Add(hn::Set(d, u), hn::Mul(lane, hn::Set(d, du)));
    VI32 pv = hn::Add(hn::Set(d, v), hn::Mul(lane, hn::Set(d, dv)));
    const VI32 stepU = hn::Set(d, du * Lanes()), stepV = hn::Set(d, dv * Lanes());
    const YuvToArgb convert(s.k);
    const uint8_t *const planes[3] = {s.luma, s.chroma[0], s.chroma[1]};
    const bool ahead = s.ahead[0] != 0 || s.ahead[1] != 0;
    YuvTaps<Layout, Exact> taps;
    HWY_ALIGN int32_t at[3][HWY_MAX_BYTES / 4];
    for (int i = 0; i < n; i += Lanes()) {
        // Luma taps at the position, chroma taps at half of it, on their own grid.
        const VI32 lu = hn::Sub(pu, centre), lv = hn::Sub(pv, centre);
        const VI32 cu = hn::Sub(hn::ShiftRight<1>(pu), centre), cv = hn::Sub(hn::ShiftRight<1>(pv), centre);
        const VI32 cx = hn::ShiftRight<16>(cu), cy = hn::ShiftRight<16>(cv);
        hn::Store(hn::Add(hn::Mul(hn::ShiftRight<16>(lv), lumaPitch), hn::Mul(hn::ShiftRight<16>(lu), hn::Set(d, LumaBytes))),
                  d, at[0]);
        for (int c = 0; c < (Three ? 2 : 1); ++c)
            hn::Store(hn::Add(hn::Mul(cy, chromaPitch[c]), hn::Mul(cx, hn::Set(d, ChromaBytes))), d, at[1 + c]);
        const int lanes = std::min(Lanes(), n - i); // the rest read the first lane's texels
        for (int j = 0; j < Lanes(); ++j) {
            const int k = j < lanes ? j : 0;
            const int32_t offsets[3] = {at[0][k], at[1][k], Three ? at[2][k] : 0};
            if (ahead && j < lanes) // hints: the next row's texels, whatever the address
                for (int p = 0; p < (Three ? 3 : 2); ++p)
                    hwy::Prefetch(reinterpret_cast<const uint8_t *>(uintptr_t(planes[p]) + uintptr_t(intptr_t(offsets[p]) + s.ahead[p])));
            taps.load(s, j, offsets);
        }
        VI32 luma, cb, cr;
        taps.samples(hn::And(hn::ShiftRight<8>(lu), byte), hn::And(hn::ShiftRight<8>(lv), byte),
                     hn::And(hn::ShiftRight<8>(cu), byte), hn::And(hn::ShiftRight<8>(cv), byte), luma, cb, cr);
        hn::StoreU(convert(luma, cb, cr), d, reinterpret_cast<int32_t *>(out + i));
        pu = hn::Add(pu, stepU);
        pv = hn::Add(pv, stepV);
    }
}

// Lanes() texels of 1, 2 or 4 bytes each, zero-extended to 32-bit lanes.
template <int Bytes>
HWY_INLINE VI32 LoadTexels(const uint8_t *p)
{
    using T = hwy::UnsignedFromSize<Bytes>;
    const auto texels = hn::LoadU(hn::Rebind<T, D32>(), reinterpret_cast<const T *>(p));
    if constexpr (Bytes == 4)
        return hn::BitCast(DI32(), texels);
    else
        return hn::BitCast(DI32(), hn::PromoteTo(D32(), texels));
}

// One unscaled row of a 4:2:0 layout from texel x0 on: luma in order, each
// chroma texel over two pixels.
template <YuvLayout Layout>
struct YuvRow {
    static constexpr bool Wide = Layout == YuvLayout::P016, Three = Layout == YuvLayout::ThreePlanes;
    static constexpr int LumaBytes = Wide ? 2 : 1, ChromaBytes = Wide ? 4 : (Three ? 1 : 2);
    const uint8_t *luma;
    const uint8_t *chroma[2];
    YuvToArgb convert;
    // Which chroma texels the two vectors of a pair take, and where the
    // second one's texels start: a pixel pair starting on an odd texel needs
    // one chroma texel more, so the second load starts earlier.
    const int phase;
    const int upperStart;
    using Spread = decltype(hn::IndicesFromVec(DI32(), hn::Zero(DI32())));
    Spread lower, upper;

    YuvRow(const YuvSource &s, int32_t u, int32_t v)
        : luma(s.luma + size_t(v >> 16) * s.lumaPitch),
          chroma{s.chroma[0] + size_t(v >> 17) * s.chromaPitch[0],
                 Three ? s.chroma[1] + size_t(v >> 17) * s.chromaPitch[1] : nullptr},
          convert(s.k), phase(u >> 16 & 1), upperStart(Lanes() / 2 - phase * (Lanes() / 2 - 1)),
          lower(hn::IndicesFromVec(DI32(), Half(0))),
          upper(hn::IndicesFromVec(DI32(), hn::Add(Half(0), hn::Set(DI32(), Lanes() / 2 - upperStart))))
    {
    }

    // (lane + phase) / 2 + at
    VI32 Half(int at) const
    {
        const DI32 d;
        return hn::Add(hn::ShiftRight<1>(hn::Add(hn::Iota(d, 0), hn::Set(d, phase))), hn::Set(d, at));
    }

    // The colours of luma texels y over chroma texels c of plane 0 (and 1).
    HWY_INLINE VI32 colours(VI32 y, VI32 c0, VI32 c1) const
    {
        if (Wide)
            return convert(Scale16(y), Scale16(Word(c0, 0)), Scale16(Word(c0, 16)));
        if (Three)
            return convert(hn::ShiftLeft<8>(y), hn::ShiftLeft<8>(c0), hn::ShiftLeft<8>(c1));
        return convert(hn::ShiftLeft<8>(y), hn::ShiftLeft<8>(Byte(c0, 0)), hn::ShiftLeft<8>(Byte(c0, 8)));
    }

    // Lanes() pixels: luma texels from y, chroma texels spread from c[0] (and c[1]).
    HWY_INLINE VI32 colours(const uint8_t *y, const uint8_t *const c[2], size_t chromaAt,
                            Spread spread) const
    {
        const VI32 c0 = hn::TableLookupLanes(LoadTexels<ChromaBytes>(c[0] + chromaAt), spread);
        const VI32 c1 = Three ? hn::TableLookupLanes(LoadTexels<ChromaBytes>(c[1] + chromaAt), spread) : c0;
        return colours(LoadTexels<LumaBytes>(y), c0, c1);
    }

    // 2 Lanes() pixels from texel x, of the parity of x0: every load lies
    // inside the texels the pixels read.
    HWY_INLINE void pair(int x, uint32_t *HWY_RESTRICT out) const
    {
        const DI32 d;
        const size_t first = size_t(x >> 1);
        const uint8_t *y = luma + size_t(x) * LumaBytes;
        hn::StoreU(colours(y, chroma, first * ChromaBytes, lower), d, reinterpret_cast<int32_t *>(out));
        hn::StoreU(colours(y + size_t(Lanes()) * LumaBytes, chroma, (first + size_t(upperStart)) * ChromaBytes, upper),
                   d, reinterpret_cast<int32_t *>(out + Lanes()));
    }

    // Up to Lanes() pixels from texel x, of the parity of x0, through a copy
    // of the texels they read, so that no load passes the row's end.
    void few(int x, int count, uint32_t *HWY_RESTRICT out) const
    {
        const int first = x >> 1, last = (x + count - 1) >> 1;
        HWY_ALIGN uint8_t y[HWY_MAX_BYTES / 4 * LumaBytes] = {}, c[2][HWY_MAX_BYTES / 4 * ChromaBytes] = {};
        std::memcpy(y, luma + size_t(x) * LumaBytes, size_t(count) * LumaBytes);
        for (int k = 0; k < (Three ? 2 : 1); ++k)
            std::memcpy(c[k], chroma[k] + size_t(first) * ChromaBytes, size_t(last - first + 1) * ChromaBytes);
        const uint8_t *const copies[2] = {c[0], c[1]};
        hn::StoreU(colours(y, copies, 0, lower), DI32(), reinterpret_cast<int32_t *>(out));
    }
};

// The exact texels of an unscaled row (one texel a pixel, rows not moving):
// whole vector pairs load straight from the planes, the end through copies.
template <YuvLayout Layout>
void YuvRowExact(const YuvSource &s, int32_t u, int32_t v, int n, uint32_t *HWY_RESTRICT out)
{
    const YuvRow<Layout> row(s, u, v);
    const int x0 = u >> 16;
    int i = 0;
    for (; i + 2 * Lanes() <= n; i += 2 * Lanes())
        row.pair(x0 + i, out + i);
    for (; i < n; i += Lanes())
        row.few(x0 + i, std::min(Lanes(), n - i), out + i);
}

template <bool Exact>
void YuvInside(const YuvSource &s, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *HWY_RESTRICT out)
{
    if (Exact && du == 65536 && dv == 0) {
        switch (s.layout) {
        case YuvLayout::ThreePlanes: YuvRowExact<YuvLayout::ThreePlanes>(s, u, v, n, out); return;
        case YuvLayout::Nv12: YuvRowExact<YuvLayout::Nv12>(s, u, v, n, out); return;
        case YuvLayout::P016: YuvRowExact<YuvLayout::P016>(s, u, v, n, out); return;
        }
    }
    switch (s.layout) {
    case YuvLayout::ThreePlanes: YuvRun<YuvLayout::ThreePlanes, Exact>(s, u, v, du, dv, n, out); break;
    case YuvLayout::Nv12: YuvRun<YuvLayout::Nv12, Exact>(s, u, v, du, dv, n, out); break;
    case YuvLayout::P016: YuvRun<YuvLayout::P016, Exact>(s, u, v, du, dv, n, out); break;
    }
}

void YuvBilinearInsideImpl(const YuvSource &s, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                           uint32_t *HWY_RESTRICT out)
{
    YuvInside<false>(s, u, v, du, dv, n, out);
}

void YuvNearestInsideImpl(const YuvSource &s, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                          uint32_t *HWY_RESTRICT out)
{
    YuvInside<true>(s, u, v, du, dv, n, out);
}

#endif // HWY_TARGET == HWY_SCALAR

} // namespace HWY_NAMESPACE
} // namespace D3D11Soft::Raster::Stages
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace D3D11Soft::Raster::Stages {

HWY_EXPORT(YuvBilinearInsideImpl);
HWY_EXPORT(YuvNearestInsideImpl);

void YuvBilinearInside(const YuvSource &source, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out)
{
    HWY_DYNAMIC_DISPATCH(YuvBilinearInsideImpl)(source, u, v, du, dv, n, out);
}

void YuvNearestInside(const YuvSource &source, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out)
{
    HWY_DYNAMIC_DISPATCH(YuvNearestInsideImpl)(source, u, v, du, dv, n, out);
}

} // namespace D3D11Soft::Raster::Stages
#endif
