#pragma once

#include <DirectXMath.h>

namespace Lumo {

// How a simulated screen (or sub-screen) quad on the canvas maps onto what
// shows it: its winding, its edge lengths and the transform to clip space that
// turns the quad upright and fills the target with it.
struct HScreenTransform {
    // About the quad's own centre, or about (width / 2, height / 2) when the
    // quad's coordinates start at its top-left corner (a screen split into sub-screens).
    static HScreenTransform Of(const DirectX::XMFLOAT4X4 &corners, bool aboutHalfSize = false);

    bool clockwise = false;
    double width = 0.0;
    double height = 0.0;
    DirectX::XMFLOAT4X4 transform = {};
};

} // namespace Lumo
