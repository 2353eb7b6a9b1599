/*
 * Turns one input vertex into a clip-space vertex: multiplies the position, as a row vector with w
 * = 1, by the transform in vertex constant slot 0 and looks up the quad corner from the vertex id.
 */
#include "DefaultVertexProgram.h"

#include "PipelineState.h"
#include "ShaderConstants.h"

namespace D3D11Soft {

namespace {

const float kCornerS[4] = {0, 1, 1, 0};
const float kCornerT[4] = {0, 0, 1, 1};

} // namespace

VertexOutput DefaultVertexProgram(const VertexInput &input, const PipelineState &state)
{
    const FrameConstants frame = ReadConstants<FrameConstants>(state.vertexConstants[0].get());
    const float p[4] = {input.position[0], input.position[1], input.position[2], 1.0f};
    float clip[4];
    for (int c = 0; c < 4; ++c)
        clip[c] = p[0] * frame.transform[0][c] + p[1] * frame.transform[1][c] + p[2] * frame.transform[2][c]
                  + p[3] * frame.transform[3][c];
    VertexOutput out;
    out.x = clip[0];
    out.y = clip[1];
    out.z = clip[2];
    out.w = clip[3];
    out.attributes.u = input.texcoord[0];
    out.attributes.v = input.texcoord[1];
    // The mask keeps the index inside the tables: id 6 reads entry 2, the corner (1, 1).
    out.attributes.s = kCornerS[input.vertexId & 3];
    out.attributes.t = kCornerT[input.vertexId & 3];
    return out;
}

} // namespace D3D11Soft
