#pragma once

#include "ShaderCode.h"
#include "SpanShader.h"
#include "dxgi.h"

#include <QString>

#include <memory>

namespace D3D11Soft {

struct PipelineState;

// One vertex as the input layout delivers it.
struct VertexInput {
    const float *position = nullptr; // x, y, z
    const float *texcoord = nullptr; // u, v
    unsigned vertexId = 0;
};

// A vertex in clip space with the attributes to interpolate.
struct VertexOutput {
    float x = 0, y = 0, z = 0, w = 1;
    Attributes attributes;
};

using VertexProgram = VertexOutput (*)(const VertexInput &input, const PipelineState &state);
// Prepares a pixel program for one draw into a target of that format; null
// when the draw colours no pixel.
using PixelProgram = std::unique_ptr<SpanShader> (*)(const PipelineState &state, DXGI_FORMAT targetFormat);

// A program the device runs for an entry point of an effect file.
struct NativeProgram {
    const char *name; // "<effect file base>.<entry>"
    ShaderStage stage;
    VertexProgram vertex;
    PixelProgram pixel;
};

const NativeProgram *FindNativeProgram(const QString &name, ShaderStage stage);

} // namespace D3D11Soft
