#pragma once

#include "SpanKernels.h"
#include "TriangleSetup.h"

namespace D3D11Soft::Raster {

// A one-pixel line from a to b, one pixel per step along the major axis,
// from the pixel holding a up to the pixel holding b, which is left to the
// next segment: a closed strip lights each corner once.
void DrawLine(const ScreenVertex &a, const ScreenVertex &b, const Scissor &scissor, const Surface &target,
              SpanFunction span, const ShadeSetup &setup, const Output &output);

} // namespace D3D11Soft::Raster
