/*
 * Recovers the unrotated left and top edges from two opposite corners: x values 100 and 300 with
 * width 100 give 150.
 */
#include "HRegionRect.h"

namespace Lumo {

HRegionRect HRegionRect::FromCorners(const DirectX::XMFLOAT4X4 &corners, int width, int height, float angle)
{
    HRegionRect region;
    region.x = (corners.m[0][0] + corners.m[2][0] - width) / 2.0f;
    region.y = (corners.m[0][1] + corners.m[2][1] - height) / 2.0f;
    region.width = width;
    region.height = height;
    region.angle = angle;
    return region;
}

} // namespace Lumo
