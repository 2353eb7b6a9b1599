#pragma once

#include "ZonekitGlobal.h"

#include <DirectXMath.h>

namespace Lumo {

// A region of the simulated screen as an unrotated rectangle plus its turn:
// what a deputy output mirrors of the canvas, or where it shows it.
// Coordinates are simulated-screen pixels, without the canvas margin.
struct ZONEKIT_EXPORT HRegionRect {
    float x = 0.0f; // left edge of the unrotated rectangle
    float y = 0.0f; // top edge of the unrotated rectangle
    int width = 0;
    int height = 0;
    float angle = 0.0f; // degrees

    // Corners 0 and 2 are opposite corners of the placed (rotated) region, so
    // their midpoint is its centre.
    static HRegionRect FromCorners(const DirectX::XMFLOAT4X4 &corners, int width, int height, float angle);
};

} // namespace Lumo
