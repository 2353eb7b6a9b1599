#pragma once

#include "SpanShader.h"
#include "TexelSource.h"

#include <cstdint>

namespace D3D11Soft {

// Texture coordinate to texel position on one axis:
// position = base + scale * c, where c = coordinate + offset, wrapped into
// [0, 1) when `wrap` is set (moving content), and then mirrored when scale < 0.
struct AxisMap {
    float base = 0;
    float scale = 1;
    float offset = 0;
};

// BT.709 in 16.16 fixed point, with the range expansion folded in.
struct YuvMatrix {
    int lumaOffset = 0;
    int luma = 65536;
    int crToR = 0;
    int cbToG = 0;
    int crToG = 0;
    int cbToB = 0;
};

enum class PixelSource { Solid, Rgb, TwoPlaneYuv, ThreePlaneYuv };

// Everything one draw's pixels need, decided once before the first span.
// Pixels travel between the stages as 32-bit B, G, R, A (QImage's ARGB32).
struct PixelSetup {
    PixelSource source = PixelSource::Solid;
    std::uint32_t solidColour = 0;
    TexelSource planes[3];
    bool sourceIsRgba = false; // R, G, B, A bytes in memory
    bool yuv16 = false;        // 16-bit planes: the high byte is read
    YuvMatrix yuv;
    AxisMap mapU, mapV;
    bool wrap = false;

    bool opaque = false; // the source's alpha is padding
    bool saturate = false;
    int saturation256 = 256;
    bool useTable = false;
    std::uint8_t table[256] = {};
    std::uint8_t alphaFactor = 255;
    float feather = 0;  // 0: off; else the width of the soft edge in quad units
    int dazzle = 0;     // 0: off; else the white mix (0..255) of the border band
    bool blend = false;
    bool targetIsRgba = false;
};

} // namespace D3D11Soft
