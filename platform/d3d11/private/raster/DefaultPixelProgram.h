#pragma once

#include "NativePrograms.h"

namespace D3D11Soft {

// "PS" of Effects/default.fx, prepared for one draw from the area block (b1),
// the time block (b2) and the bound views; docs/shading.md describes what it
// computes from each field.
std::unique_ptr<SpanShader> PrepareDefaultPixelProgram(const PipelineState &state, DXGI_FORMAT targetFormat);

} // namespace D3D11Soft
