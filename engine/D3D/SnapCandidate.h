#pragma once

#include <DirectXMath.h>

namespace Lumo {

// One way a point of a dragged area could snap: onto a target line (segment
// start to end), or onto a target corner (start, end and target all the corner).
struct SnapCandidate {
    // From the moving point to the target.
    float distance = 0.0f;
    // The moving point this is for; it lives in the caller's list of points.
    DirectX::XMFLOAT2 *point = nullptr;
    DirectX::XMFLOAT2 lineStart{0.0f, 0.0f};
    DirectX::XMFLOAT2 lineEnd{0.0f, 0.0f};
    DirectX::XMFLOAT2 target{0.0f, 0.0f};
    // Target minus moving point.
    DirectX::XMFLOAT2 offset{0.0f, 0.0f};
};

} // namespace Lumo
