#pragma once

#include "d3d11.h"

#include <cstddef>

namespace D3D11Soft {

struct PipelineState;
class RenderTargetView;

// Runs one draw of the bound pipeline through the drawing core: the vertex
// program on the indexed vertices, then the primitives into render target 0.
// The default effect is the only program pair; nothing is drawn without it,
// an input layout with POSITION and TEXCOORD in slot 0, a viewport or a target.
void ExecuteDraw(const PipelineState &state, const UINT *indices, std::size_t count);

// Fills a render target view with one colour, in bands on the draw workers.
void ClearTarget(RenderTargetView &target, const FLOAT rgba[4]);

} // namespace D3D11Soft
