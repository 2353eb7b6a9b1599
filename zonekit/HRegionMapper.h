#pragma once

#include "CBItemFrame.h"
#include "HRegionRect.h"
#include "SimpleVertex.h"
#include "ZonekitGlobal.h"

#include <vector>

namespace Lumo {

// Places the part of a unit's quad that a deputy output mirrors: clips the quad
// by the canvas region, gives each point the texture coordinate that keeps the
// picture in place inside a non-rectangular quad, and moves the points from the
// canvas region to the output region. Positions keep the 300-pixel canvas margin.
class ZONEKIT_EXPORT HRegionMapper {
public:
    struct TextureWindow {
        float uMin = 0.0f;
        float uMax = 1.0f;
        float vMin = 0.0f;
        float vMax = 1.0f;
    };

    // Empty when the unit and the canvas region do not overlap. Throws
    // std::runtime_error "无法求解投影矩阵" for a degenerate unit quad.
    static std::vector<SimpleVertex> MapUnitIntoOutput(const HRegionRect &canvasRegion,
                                                       const HRegionRect &outputRegion, const SimpleVertex (&quad)[4],
                                                       const CBItemFrame &frame, const TextureWindow &window);
    static float RoundHalfUp(float value);
};

} // namespace Lumo
