#pragma once

#include "SpanStages.h"

#include <cstring>

namespace D3D11Soft::Raster::Stages {

// The reference arithmetic of a 4:2:0 picture, one pixel at a time: samples
// scaled to 8.8, bilinear taps with 8-bit weights, BT.709 in 14-bit fixed point.
template <YuvLayout Layout>
struct YuvSampler {
    const YuvSource &source;

    static uint32_t Clamp8(int32_t v) { return v < 0 ? 0 : (v > 65280 ? 255 : uint32_t(v + 128) >> 8); }

    uint32_t toArgb(int32_t y, int32_t cb, int32_t cr) const
    {
        const YuvCoefficients &k = source.k;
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
        const YuvSource &s = source;
        if (Layout == YuvLayout::P016) {
            uint16_t value;
            if (c == 0)
                std::memcpy(&value, s.luma + size_t(y) * s.lumaPitch + size_t(x) * 2, 2);
            else
                std::memcpy(&value, s.chroma[0] + size_t(y) * s.chromaPitch[0] + size_t(x) * 4 + (c == 2 ? 2 : 0), 2);
            return int32_t((uint32_t(value) * 255) >> 8);
        }
        if (c == 0)
            return s.luma[size_t(y) * s.lumaPitch + x] << 8;
        if (Layout == YuvLayout::ThreePlanes)
            return s.chroma[c - 1][size_t(y) * s.chromaPitch[c - 1] + x] << 8;
        return s.chroma[0][size_t(y) * s.chromaPitch[0] + size_t(x) * 2 + (c - 1)] << 8;
    }

    // Bilinear sample c between texels (x0, y0) and (x1, y1) with weights wx, wy.
    int32_t filtered(int c, int x0, int x1, uint32_t wx, int y0, int y1, uint32_t wy) const
    {
        const int32_t top = sample(c, x0, y0) * int32_t(256 - wx) + sample(c, x1, y0) * int32_t(wx);
        const int32_t bottom = sample(c, x0, y1) * int32_t(256 - wx) + sample(c, x1, y1) * int32_t(wx);
        return int32_t((int64_t(top) * (256 - wy) + int64_t(bottom) * wy + 32768) >> 16);
    }
};

} // namespace D3D11Soft::Raster::Stages
