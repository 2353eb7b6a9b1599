#pragma once

#include <DirectXMath.h>

namespace Lumo {

// One vertex of an area quad; quads hold four of them, top-left, top-right,
// bottom-right, bottom-left for an unrotated, unmirrored area.
struct SimpleVertex {
    DirectX::XMFLOAT3 position;
    DirectX::XMFLOAT2 texCoord;
};

static_assert(sizeof(SimpleVertex) == 20, "the vertex buffers hold 20-byte vertices");

} // namespace Lumo
