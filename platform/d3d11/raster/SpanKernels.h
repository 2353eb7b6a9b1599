#pragma once

#include "ShadeSetup.h"

#include <cstdint>

namespace D3D11Soft::Raster {

// One run of pixels on a row, with the attributes at the first pixel centre
// and their steps per pixel.
struct Span {
    uint32_t *target = nullptr; // first pixel
    int count = 0;
    int64_t u = 0, v = 0, du = 0, dv = 0; // content pixels, 16.16
    int64_t dudy = 0, dvdy = 0;           // the steps to the pixel below, 16.16 (0 for lines)
    float s = 0, t = 0, ds = 0, dt = 0;   // quad coordinate
};

// How a span lands in the target: the blend and the write mask (ARGB bits).
struct Output {
    bool blend = false;
    uint32_t writeMask = 0xFFFFFFFFu;
    bool swapRedBlue = false; // an R8G8B8A8 target
    int rowPitch = 0;         // bytes from a target row to the next
};

using SpanFunction = void (*)(const ShadeSetup &setup, const Output &output, const Span &span);

// The span function for a draw, picked once: texel reader, exact copy or
// bilinear, blend, colour adjustments and edge effects are template choices.
SpanFunction ChooseSpanFunction(const ShadeSetup &setup, const Output &output, bool exact);

} // namespace D3D11Soft::Raster
