#pragma once

#include <cstddef>

// The capture's compiled shaders for shader model 4.0, level 9.1 and above, as
// the device runs them: a vertex stage passing "POSITION" and "TEXCOORD"
// through, and a pixel stage returning the linear sample of texture 0.
namespace DuplicationShaders {
extern const unsigned char kVertexShader[];
extern const std::size_t kVertexShaderSize;
extern const unsigned char kPixelShader[];
extern const std::size_t kPixelShaderSize;
}
