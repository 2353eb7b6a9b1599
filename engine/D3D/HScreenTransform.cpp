/*
 * Measures a quad by its edges from the first corner to the second and fourth, then builds a
 * row-vector matrix that centres it, turns it and scales it to clip space.
 */
#include "HScreenTransform.h"

#include "HD3DAreaBase.h"

#include <cmath>

using namespace DirectX;

namespace Lumo {

HScreenTransform HScreenTransform::Of(const XMFLOAT4X4 &corners, bool aboutHalfSize)
{
    POINTF points[4];
    for (int i = 0; i < 4; ++i)
        points[i] = POINTF{corners.m[i][0], corners.m[i][1]};
    HScreenTransform result;
    result.clockwise = HD3DAreaBase::IsClockwiseNPoly(4, points);
    result.width = HD3DAreaBase::PointDistance(points[0], points[1]);
    result.height = HD3DAreaBase::PointDistance(points[0], points[3]);
    XMFLOAT4 centre = HD3DAreaBase::VertexCentralPoint(corners);
    if (aboutHalfSize)
        centre = XMFLOAT4(float(result.width / 2), float(result.height / 2), 0.0f, 0.0f);
    double angle = std::fmod(HD3DAreaBase::VertorDegrees(points[0], points[1]), 360.0);
    // fmod keeps the sign, so -90 becomes 270 here.
    if (angle < 0)
        angle += 360.0;
    XMMATRIX transform = XMMatrixTranslation(-centre.x, -centre.y, 0.0f)
        * XMMatrixRotationZ(float(angle * XM_PI / 180.0))
        * XMMatrixScaling(float(2.0 / result.width), float(-2.0 / result.height), 1.0f);
    // The half turn and the mirror together only flip y: (x, y) becomes (-x, -y), then (x, -y),
    // which cancels the negative height factor above.
    if (result.clockwise)
        transform = transform * XMMatrixRotationZ(XM_PI) * XMMatrixScaling(-1.0f, 1.0f, 1.0f);
    XMStoreFloat4x4(&result.transform, transform);
    return result;
}

} // namespace Lumo
