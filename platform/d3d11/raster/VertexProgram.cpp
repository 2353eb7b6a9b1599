#include "VertexProgram.h"

namespace D3D11Soft::Raster {

namespace {

// The canvases index the four corners top-left, top-right, bottom-right,
// bottom-left; the id tells the program where in the area a vertex lies.
void QuadCorner(uint32_t vertexId, float &s, float &t)
{
    static const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    if (vertexId > 3) {
        s = t = 0;
        return;
    }
    s = corners[vertexId][0];
    t = corners[vertexId][1];
}

} // namespace

ShadedVertex RunDefaultVertexProgram(const FrameConstants &frame, const VertexInput &in)
{
    const float p[4] = {in.position[0], in.position[1], in.position[2], 1.0f};
    float out[4];
    for (int column = 0; column < 4; ++column) {
        out[column] = 0;
        for (int row = 0; row < 4; ++row)
            out[column] += p[row] * frame.transform[row][column];
    }
    ShadedVertex v;
    v.x = out[0];
    v.y = out[1];
    v.z = out[2];
    v.w = out[3];
    v.u = in.texcoord[0];
    v.v = in.texcoord[1];
    QuadCorner(in.vertexId, v.s, v.t);
    return v;
}

} // namespace D3D11Soft::Raster
