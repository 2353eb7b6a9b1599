#pragma once

namespace d3d11 {

// The default effect's programs: a textured quad. The vertex program passes
// position and texture coordinate through; the pixel program samples t0 with s0.
extern const char kQuadVertexShader[];
extern const char kQuadPixelShader[];

} // namespace d3d11
