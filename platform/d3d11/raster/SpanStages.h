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
// wrap). Positions are plane texels and fit in 31 bits.
void BilinearInside(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                    uint32_t *out);

// The same for nearest texels (an unscaled copy).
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

} // namespace D3D11Soft::Raster::Stages
