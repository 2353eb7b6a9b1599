/*
 * Cuts a unit's quad down to what the turned canvas region covers and turns each remaining point
 * into an output vertex. Clipping and texture lookup work in canvas coordinates, and only the
 * vertex position goes through the matrix to the output region. The turn convention in ClipQuadOf
 * and CanvasToOutput must stay the same, or the clipped shape would no longer line up with the
 * output rectangle.
 */
#include "HRegionMapper.h"

#include "HConvexClipper.h"
#include "HProjectiveMap.h"

#include <cmath>

using namespace DirectX;

namespace Lumo {

namespace {

constexpr float kCanvasMargin = 300.0f;
constexpr float kTinyCoordinate = 1e-6f;

// Region coordinates lack the canvas margin, so it is added here: x 100 with width 200 gives a
// centre at 500.
POINTF CentreOf(const HRegionRect &region)
{
    return POINTF{region.x + kCanvasMargin + region.width / 2.0f, region.y + kCanvasMargin + region.height / 2.0f};
}

float TurnRadians(float degrees)
{
    return degrees * XM_PI / 180.0f;
}

// The canvas region's corners in canvas coordinates, turned about its centre
// and rounded to whole pixels.
void ClipQuadOf(const HRegionRect &region, POINTF (&clip)[4])
{
    const float left = region.x + kCanvasMargin;
    const float top = region.y + kCanvasMargin;
    const POINTF corners[4] = {{left, top},
                               {left + region.width, top},
                               {left + region.width, top + region.height},
                               {left, top + region.height}};
    const POINTF centre = CentreOf(region);
    // With y growing down, a positive theta turns clockwise, so the angle is subtracted from 360.
    // For angle 90, theta is 270 and a point 10 to the right of the centre moves to 10 above it.
    const float theta = TurnRadians(360.0f - region.angle);
    const float c = std::cos(theta);
    const float s = std::sin(theta);
    for (int i = 0; i < 4; ++i) {
        const float dx = corners[i].x - centre.x;
        const float dy = corners[i].y - centre.y;
        clip[i] = POINTF{HRegionMapper::RoundHalfUp(centre.x + dx * c - dy * s),
                         HRegionMapper::RoundHalfUp(centre.y + dx * s + dy * c)};
    }
}

XMMATRIX CanvasToOutput(const HRegionRect &canvas, const HRegionRect &output)
{
    const POINTF from = CentreOf(canvas);
    const POINTF to = CentreOf(output);
    // Factors apply from left to right: centre to origin, undo the canvas turn, scale, apply the
    // output turn, move to the output centre. Scaling must come between the turns, while the
    // region's sides lie along the axes. Without turns, widths 1920 and 960 bring a point 100
    // right of one centre to 50 right of the other.
    return XMMatrixTranslation(-from.x, -from.y, 0.0f) * XMMatrixRotationZ(TurnRadians(canvas.angle - 360.0f)) *
           XMMatrixScaling(float(output.width) / float(canvas.width), float(output.height) / float(canvas.height),
                           1.0f) *
           XMMatrixRotationZ(TurnRadians(360.0f - output.angle)) * XMMatrixTranslation(to.x, to.y, 0.0f);
}

float Snapped(float coordinate)
{
    return std::fabs(coordinate) < kTinyCoordinate ? 0.0f : coordinate;
}

XMFLOAT2 TexCoordAt(const HProjectiveMap &map, POINTF point, const HRegionMapper::TextureWindow &window,
                    int textureMode)
{
    const POINTF unit = map.Map(point);
    // The unit position picks a share of the window: with uMin 0.25 and uMax 0.75, x 0.2 gives u
    // 0.35.
    float u = window.uMin + unit.x * (window.uMax - window.uMin);
    float v = window.vMin + unit.y * (window.vMax - window.vMin);
    if (MirrorsU(textureMode))
        u = 1.0f - u;
    if (MirrorsV(textureMode))
        v = 1.0f - v;
    return XMFLOAT2(Snapped(u), Snapped(v));
}

} // namespace

std::vector<SimpleVertex> HRegionMapper::MapUnitIntoOutput(const HRegionRect &canvasRegion,
                                                           const HRegionRect &outputRegion,
                                                           const SimpleVertex (&quad)[4], const CBItemFrame &frame,
                                                           const TextureWindow &window)
{
    POINTF clip[4];
    ClipQuadOf(canvasRegion, clip);
    POINTF unitQuad[4];
    for (int i = 0; i < 4; ++i)
        unitQuad[i] = POINTF{quad[i].position.x, quad[i].position.y};

    const HConvexClipper::Polygon polygon = HConvexClipper::ClipQuad(unitQuad, clip);
    // Leaves before the map is built, so a unit outside the region never reaches the exception in
    // FromQuad.
    if (polygon.empty())
        return {};
    // Built from the whole quad, not the clipped polygon, so a cropped unit shows part of its
    // picture instead of squeezing all of it in.
    const HProjectiveMap map = HProjectiveMap::FromQuad(unitQuad);
    const XMMATRIX toOutput = CanvasToOutput(canvasRegion, outputRegion);

    std::vector<SimpleVertex> vertices;
    vertices.reserve(polygon.size());
    for (const POINTF &point : polygon) {
        const XMVECTOR placed = XMVector2TransformCoord(XMVectorSet(point.x, point.y, 0.0f, 0.0f), toOutput);
        vertices.push_back(SimpleVertex{XMFLOAT3(XMVectorGetX(placed), XMVectorGetY(placed), 0.0f),
                                        TexCoordAt(map, point, window, frame.textureMode)});
    }
    return vertices;
}

float HRegionMapper::RoundHalfUp(float value)
{
    // Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3.
    return std::floor(value + 0.5f);
}

} // namespace Lumo
