#pragma once

#include "d3d11.h"

#include <cstddef>

namespace D3D11Soft {

struct PipelineState;

// Runs one draw of the bound pipeline: the vertex program on every vertex,
// primitive assembly with culling, then triangles by scanline spans and lines
// by DDA, in horizontal bands of the target spread over the worker pool.
// The pixels written never depend on the number of workers.
void ExecuteDraw(const PipelineState &state, const UINT *indices, std::size_t count);

} // namespace D3D11Soft
