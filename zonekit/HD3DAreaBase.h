#pragma once

#include "SimpleVertex.h"
#include "ZonekitGlobal.h"

#include <DirectXMath.h>
#include <QImage>
#include <QObject>
#include <d3d11.h>
#include <dxgi.h>
#include <windows.h>

#include <memory>

namespace Lumo {

class HRWLock;

// Common base of every drawable area (the area unit and its deputy mirror):
// the area's id and the plane geometry, fitting and clock helpers that units,
// the engine and the plug-ins share. Canvas coordinates grow right and down;
// angles are degrees, positive turning counter-clockwise on the canvas.
class ZONEKIT_EXPORT HD3DAreaBase : public QObject {
public:
    using Quad = SimpleVertex[4];
    // Bounds of an effect cycle: whatever speed a resource file asks for, a
    // cycle runs at least a millisecond and at most a day.
    static constexpr qint64 kMinPeriodMs = 1;
    static constexpr qint64 kMaxPeriodMs = 24LL * 60 * 60 * 1000;

    explicit HD3DAreaBase(int id);
    virtual int GetId() const;

    // Winding, angles, distances and rotation of the corners.
    static bool IsClockwiseNPoly(int n, const POINTF *points);
    static double VertorDegrees(POINTF from, POINTF to);
    static double PointDistance(POINTF a, POINTF b);
    static DirectX::XMFLOAT4 VertexCentralPoint(const DirectX::XMFLOAT4X4 &corners);
    static void RotationVertex(DirectX::XMFLOAT4X4 &corners, float angle, int axes);

    // Segments and polygons; every tolerance comes from the caller.
    static double XMult(POINTF p1, POINTF p2, POINTF origin);
    static bool PtsInLine(POINTF a, POINTF b, POINTF c, float tolerance);
    static bool PtInLine(POINTF p, POINTF a, POINTF b, float tolerance);
    static bool SameSide(POINTF p1, POINTF p2, POINTF l1, POINTF l2, float tolerance);
    static bool ParallelLine(POINTF a1, POINTF a2, POINTF b1, POINTF b2, float tolerance);
    static bool IntersectLine(POINTF a1, POINTF a2, POINTF b1, POINTF b2, float tolerance);
    static POINTF IntersectionDot(POINTF a1, POINTF a2, POINTF b1, POINTF b2);
    static bool PtInNPoly(int n, const POINTF *polygon, POINTF p);
    // Whether two quads (corners as matrix rows) overlap: a corner of one inside
    // the other, or two edges crossing.
    static bool QuadsMeet(const DirectX::XMFLOAT4X4 &a, const DirectX::XMFLOAT4X4 &b, float tolerance);

    // Fitting content into a possibly rotated quad.
    static void CalculateAspectRatioCoords(float areaWidth, float areaHeight, float contentWidth, float contentHeight,
                                           float &left, float &top, float &right, float &bottom, float &fittedWidth,
                                           float &fittedHeight);
    static float DistanceBetweenPoints(const DirectX::XMFLOAT2 &a, const DirectX::XMFLOAT2 &b);
    static DirectX::XMFLOAT2 CalculateDirectionVector(const DirectX::XMFLOAT2 &from, const DirectX::XMFLOAT2 &to);
    static DirectX::XMFLOAT2 CalculatePerpendicularVector(const DirectX::XMFLOAT2 &vector);
    static DirectX::XMFLOAT2 CalculateMidpoint(const DirectX::XMFLOAT2 &a, const DirectX::XMFLOAT2 &b);
    static void CalculateTextureEndpoints(const SimpleVertex &a, const SimpleVertex &b, float length,
                                          SimpleVertex &outA, SimpleVertex &outB);
    static void AdjustVerticesWithOrientation(const Quad &quad, float areaWidth, float areaHeight, float fittedWidth,
                                              float fittedHeight, Quad &out, bool inner);
    static void calculateInnerRectangle(const Quad &quad, Quad &out, float maxWidth, float maxHeight);

    // Vector arithmetic on x and y; z passes through from the first operand.
    static float dotProduct2D(const DirectX::XMFLOAT3 &a, const DirectX::XMFLOAT3 &b);
    static DirectX::XMFLOAT3 subtractVector2D(const DirectX::XMFLOAT3 &a, const DirectX::XMFLOAT3 &b);
    static DirectX::XMFLOAT3 addVector2D(const DirectX::XMFLOAT3 &a, const DirectX::XMFLOAT3 &b);
    static DirectX::XMFLOAT3 scaleVector2D(const DirectX::XMFLOAT3 &a, float s);

    // A translation whose rows all end in 1, unlike DirectXMath's own.
    static DirectX::XMMATRIX HXMMatrixTranslation(float x, float y, float z);

    // The monotonic clock (HMonotonicClock).
    static qint64 GetSysTimeNano();
    static qint64 GetSysTimeMicros();

    // Writes a block of 4-byte pixels at (x, y) of a content of totalWidth x totalHeight
    // into a texture array whose slices are the content's tiles, row by row of tiles.
    // The caller holds the device lock or relies on the device's own protection.
    static bool UpdateTextureSubresources(ID3D11DeviceContext *context, const std::shared_ptr<HRWLock> &lock,
                                          ID3D11Texture2D *texture, const unsigned char *pixels, int rowPitch,
                                          int width, int height, int totalWidth, int totalHeight, int x, int y);
    // The same for a picture, converted to format first when it differs.
    static bool UpdateTextureSubresources(ID3D11DeviceContext *context, const std::shared_ptr<HRWLock> &lock,
                                          ID3D11Texture2D *texture, QImage::Format format, QImage image,
                                          int totalWidth, int totalHeight, int x, int y);

    // Milliseconds of one cycle of a moving effect, within [kMinPeriodMs, kMaxPeriodMs].
    static qint64 PeriodTime(int effect, int speed, float speedMultiple, int width, int height, int pages);

protected:
    // The image format of a texture's pixels; Format_Invalid for formats QImage cannot hold.
    static QImage::Format ToQTFormat(DXGI_FORMAT format);

private:
    const int areaId;
};

} // namespace Lumo
