#pragma once

#include "ConstantBlocks.h"
#include "RasterTypes.h"

namespace D3D11Soft::Raster {

// One vertex as the input layout delivers it (POSITION float3, TEXCOORD float2)
// with its vertex id (the index that fetched it).
struct VertexInput {
    float position[3] = {};
    float texcoord[2] = {};
    uint32_t vertexId = 0;
};

// The native "VS" of the default effect (see docs/shading.md).
ShadedVertex RunDefaultVertexProgram(const FrameConstants &frame, const VertexInput &in);

} // namespace D3D11Soft::Raster
