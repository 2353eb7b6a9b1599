#pragma once

#include "NativePrograms.h"

namespace D3D11Soft {

// "VS" of Effects/default.fx: the position times the frame block's transform
// (b0); the texture coordinate passes through; the corner (vertex id 0..3 of
// the area quad) gives the quad-local position s, t.
VertexOutput DefaultVertexProgram(const VertexInput &input, const PipelineState &state);

} // namespace D3D11Soft
