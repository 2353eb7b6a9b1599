#pragma once

#include <cstdint>

// The stages of a content span, each over a short run of pixels held in a
// buffer, in explicit vectors for the machine's instruction set (see
// SpanStages.cpp; ScalarStages.h holds the reference). Pixels are straight ARGB.
//
// Stages that fill or rework a run buffer work in whole vectors: they may
// write up to Padding pixels past n, so such buffers hold n + Padding pixels.
// Stages that write the target touch exactly n pixels.
namespace D3D11Soft::Raster::Stages {

constexpr int Padding = 64;

// Bilinear samples of a 32-bit plane for n pixels whose 16.16 positions run
// from (u, v) by (du, dv) and whose four taps all lie inside the plane (no
// wrap). Positions are plane texels and fit in 31 bits. `ahead` is the byte
// distance from each pixel's first tap to texels the next row will read (0:
// none); they are fetched into the cache early, nothing else changes.
void BilinearInside(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                    uint32_t *out, int32_t ahead = 0);

// A 32-bit plane of width x height texels.
struct Plane32 {
    const uint8_t *pixels = nullptr;
    int rowPitch = 0;
    int width = 0, height = 0;
};

// Bilinear samples whose taps may fall outside the plane: each tap wraps, as
// the sampler addresses. Positions are 16.16 texels. (dudy, dvdy), when not
// zero, is the step to the pixel below, whose taps are fetched early.
void BilinearWrapped(const Plane32 &plane, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out,
                     int32_t dudy = 0, int32_t dvdy = 0);

// Nearest texels, every one inside the plane (an unscaled copy).
void NearestInside(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                   uint32_t *out);

void SwapRedBlue(uint32_t *pixels, int n);
void SetAlpha(uint32_t *pixels, int n, uint32_t alphaOr);

// Luminance x contrast as one affine map per channel (12 fraction bits),
// clamped, optionally reversed, then the saturation matrix (12 fraction bits).
struct ColourAdjustment {
    int32_t scale = 4096, offset = 0; // c' = clamp((c * scale + offset + 2048) >> 12)
    bool reverse = false;
    bool saturate = false;
    int32_t matrix[9] = {};
};
void Adjust(uint32_t *pixels, int n, const ColourAdjustment &adjustment);

// a = (a * opacity + 128) >> 8, opacity in 0..256.
void ScaleAlpha(uint32_t *pixels, int n, uint32_t opacity);

// Writes the run into the target: over it (src.a / 1 - src.a with exact
// rounding, alpha one + one saturated) or replacing it; only mask bits change.
void BlendOver(uint32_t *target, const uint32_t *pixels, int n, uint32_t mask);
void Replace(uint32_t *target, const uint32_t *pixels, int n, uint32_t mask);

// Copies texels into the target with alphaOr set (0xFF000000 for a format
// without alpha).
void CopyOpaque(uint32_t *target, const uint32_t *texels, int n, uint32_t alphaOr);

// BT.709 in fixed point (14 fraction bits), on samples scaled to 8.8.
struct YuvCoefficients {
    int32_t yOffset = 0;
    int32_t yScale = 1 << 14;
    int32_t crToR = 0, cbToG = 0, crToG = 0, cbToB = 0;
};

// A 4:2:0 picture in one of its three layouts: Y, U and V planes of 8 bits;
// Y and interleaved U V of 8 bits (NV12); or of 16 bits (P010, P016).
enum class YuvLayout { ThreePlanes, Nv12, P016 };
struct YuvSource {
    YuvLayout layout = YuvLayout::Nv12;
    const uint8_t *luma = nullptr;
    int lumaPitch = 0;
    const uint8_t *chroma[2] = {}; // U and V planes, or the interleaved plane first
    int chromaPitch[2] = {};
    YuvCoefficients k;
    // Byte distances from a pixel's taps in the luma and chroma planes to
    // texels the next row will read (0: none); fetched early, a hint only.
    int32_t ahead[3] = {};
};

// Colours of n pixels whose 16.16 luma positions run from (u, v) by
// (du, dv); chroma is read at half the position. Every tap of both lies
// inside its plane.
void YuvBilinearInside(const YuvSource &source, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out);
void YuvNearestInside(const YuvSource &source, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out);

} // namespace D3D11Soft::Raster::Stages
