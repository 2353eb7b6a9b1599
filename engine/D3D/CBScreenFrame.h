#pragma once

#include <DirectXMath.h>

#include <cstdint>

namespace Lumo {

// Constant buffer 0 of a deputy output and of a sub-screen's texture: the size
// drawn into, the fold of the screen and the transform from canvas coordinates
// (without the canvas margin) to clip space (row-major, row vectors).
struct CBScreenFrame {
    std::int32_t width = 1920;
    std::int32_t height = 1080;
    std::int32_t foldOn = 0;
    std::int32_t foldUnitHeight = 0;
    DirectX::XMFLOAT4X4 transform = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

static_assert(sizeof(CBScreenFrame) == 80, "the screen constant buffer holds 80 bytes");

} // namespace Lumo
