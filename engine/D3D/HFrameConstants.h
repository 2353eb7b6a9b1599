#pragma once

#include <DirectXMath.h>

#include <cstdint>

namespace Lumo {

// Constant buffer 0 of the area shaders: the back-buffer size and the
// projection from canvas pixels to clip space (row-major, row vectors).
struct HFrameConstants {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t reserved[2] = {0, 0};
    DirectX::XMFLOAT4X4 projection = {};
};

static_assert(sizeof(HFrameConstants) == 80, "the frame constant buffer holds 80 bytes");

} // namespace Lumo
