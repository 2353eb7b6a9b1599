/*
 * Finds the handle of a selected area at a point, the way that handle faces and the angle a
 * dragged corner gives the area. HandleMode tries the border first and the corners second, and
 * gets the angle from HandleAngle; RotateByHandle uses the same handle numbers. Nothing is kept
 * between calls.
 */
#include "MainCanvasPointer.h"

#include "HAreaCursor.h"
#include "area/IHD3DAreaUnitBase.h"

#include <cstring>

using namespace DirectX;

namespace Lumo {

namespace MainCanvasPointer {

XMFLOAT4X4 Rectangle(float left, float top, float right, float bottom)
{
    return XMFLOAT4X4(left, top, 0.0f, 0.0f, right, top, 0.0f, 0.0f, right, bottom, 0.0f, 0.0f, left, bottom, 0.0f,
                      0.0f);
}

bool SamePoint(const POINTF &a, const POINTF &b)
{
    // 0.0f and -0.0f count as different here, although == would call them equal.
    return std::memcmp(&a, &b, sizeof(POINTF)) == 0;
}

POINTF CornerOf(const XMFLOAT4X4 &corners, int index)
{
    return POINTF{corners.m[index % 4][0], corners.m[index % 4][1]};
}

float Degrees(POINTF from, POINTF to)
{
    return float(HD3DAreaBase::VertorDegrees(from, to));
}

float HandleAngle(const XMFLOAT4X4 &corners, int handle)
{
    if (handle % 2 == 1) {
        // Handle 3 (top) gives (1 + 3) % 4 = 0, the edge from corner 0 to corner 1; handle 1
        // (left) gives 3, and CornerOf wraps corner 4 round to 0.
        const int first = (handle / 2 + 3) % 4;
        return Degrees(CornerOf(corners, first), CornerOf(corners, first + 1)) + 90.0f;
    }
    const int corner = handle / 2 - 1;
    float a1 = Degrees(CornerOf(corners, corner + 3), CornerOf(corners, corner));
    const float a2 = Degrees(CornerOf(corners, corner), CornerOf(corners, corner + 1));
    // With a1 = 0 and a2 = 90 the plain mean would lead to 45 + 90 = 135, into the area; a full
    // turn added to a1 gives 225 + 90 = 315, the opposite way.
    if (a2 > a1)
        a1 += 360.0f;
    return (a1 + a2) / 2.0f + 90.0f;
}

bool IsCorner(int handle)
{
    return handle >= 2 && handle <= 8 && handle % 2 == 0;
}

int HandleMode(IHD3DAreaUnitBase *unit, POINTF point, float scale, int &handle, float &angle, bool rotationEnabled)
{
    // Dividing by the zoom keeps the tolerance constant on screen: at scale 0.5 it is 6 canvas
    // units. On a return of -1 handle has still been overwritten, while angle keeps the caller's
    // value.
    handle = unit->InVertexBorder(point, kBorderTolerance / scale);
    if (handle == IHD3DAreaUnitBase::Outside && rotationEnabled) {
        handle = unit->InVertexBorder(point, kCornerTolerance / scale);
        if (!IsCorner(handle))
            return -1;
        angle = HandleAngle(unit->GetVertex(), handle);
        return HAreaCursor::Rotate;
    }
    if (handle < IHD3DAreaUnitBase::Left || handle > IHD3DAreaUnitBase::BottomLeft)
        return -1;
    angle = HandleAngle(unit->GetVertex(), handle);
    return HAreaCursor::Resize;
}

float RotateByHandle(IHD3DAreaUnitBase *unit, POINTF point, int handle)
{
    if (!IsCorner(handle))
        return 0.0f;
    const XMFLOAT4X4 unrotated = unit->GetOrgVertex();
    const XMFLOAT4 middle = HD3DAreaBase::VertexCentralPoint(unrotated);
    const POINTF centre{middle.x, middle.y};
    // Both directions are taken against the unrotated corners, so the result is a total angle and
    // repeated moves do not add up. handle / 2 - 1 maps handles 2, 4, 6, 8 to corners 0 to 3.
    const float angle = Degrees(centre, point) - Degrees(centre, CornerOf(unrotated, handle / 2 - 1));
    unit->RotationArea(angle, true, 4);
    return angle;
}

} // namespace MainCanvasPointer

} // namespace Lumo
