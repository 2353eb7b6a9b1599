#pragma once

#include <cstdint>

namespace D3D11Soft {

// The attributes the rasteriser interpolates across a primitive: the texture
// coordinate (u, v) and the quad-local position (s, t) from the corner index.
struct Attributes {
    float u = 0;
    float v = 0;
    float s = 0;
    float t = 0;
};

// A pixel program prepared for one draw: colours a span of one row and writes
// it into the target row. Called from several workers at once.
class SpanShader
{
public:
    virtual ~SpanShader() = default;
    // Pixels [x0, x1) of row y; at x0 the attributes are `start`, they change
    // by `step` per pixel. targetRow is the start of the target's row y.
    virtual void shade(int y, int x0, int x1, const Attributes &start, const Attributes &step,
                       std::uint8_t *targetRow) const = 0;
};

} // namespace D3D11Soft
