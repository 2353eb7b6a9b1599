#pragma once

#include "ConstantBlocks.h"
#include "ShadeSetup.h"

namespace D3D11Soft::Raster {

// What the pixel stage reads: the bound constant blocks (null reads as zero)
// and the bound views in slot order.
struct PixelInputs {
    const AreaConstants *area = nullptr;
    const TimeConstants *time = nullptr;
    Plane planes[8];
    int planeCount = 0;
};

// The native "PS" of the default effect, prepared for one draw: every
// per-draw decision of docs/shading.md, so the spans only do per-pixel work.
ShadeSetup PrepareDefaultPixelProgram(const PixelInputs &inputs);

} // namespace D3D11Soft::Raster
