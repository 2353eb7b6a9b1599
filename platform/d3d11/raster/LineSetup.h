#pragma once

#include "SpanKernels.h"
#include "TriangleSetup.h"

namespace D3D11Soft::Raster {

// A one-pixel line from a to b. Along the major axis it lights every pixel
// whose centre lies in [a, b); the end pixel is left to the next segment, so
// a closed strip lights each corner once.
void DrawLine(const ScreenVertex &a, const ScreenVertex &b, const Scissor &scissor, const Surface &target,
              SpanFunction span, const ShadeSetup &setup, const Output &output);

} // namespace D3D11Soft::Raster
