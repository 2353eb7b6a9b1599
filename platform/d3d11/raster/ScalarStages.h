#pragma once

#include "SpanStages.h"

// The span stages one pixel at a time: the reference the vector versions in
// SpanStages.cpp must match byte for byte, and what they use for the pixels
// at the end of a run that do not fill a vector.
namespace D3D11Soft::Raster::Stages::Scalar {

void BilinearInside(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                    uint32_t *out);
void BilinearWrapped(const Plane32 &plane, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out,
                     int32_t dudy = 0, int32_t dvdy = 0);
void NearestInside(const uint8_t *pixels, int rowPitch, int32_t u, int32_t v, int32_t du, int32_t dv, int n,
                   uint32_t *out);
void SwapRedBlue(uint32_t *pixels, int n);
void SetAlpha(uint32_t *pixels, int n, uint32_t alphaOr);
void Adjust(uint32_t *pixels, int n, const ColourAdjustment &adjustment);
void ScaleAlpha(uint32_t *pixels, int n, uint32_t opacity);
void BlendOver(uint32_t *target, const uint32_t *pixels, int n, uint32_t mask);
void Replace(uint32_t *target, const uint32_t *pixels, int n, uint32_t mask);
void CopyOpaque(uint32_t *target, const uint32_t *texels, int n, uint32_t alphaOr);
void YuvBilinearInside(const YuvSource &source, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out);
void YuvNearestInside(const YuvSource &source, int32_t u, int32_t v, int32_t du, int32_t dv, int n, uint32_t *out);

} // namespace D3D11Soft::Raster::Stages::Scalar
