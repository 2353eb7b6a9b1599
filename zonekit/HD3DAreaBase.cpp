/*
 * Gathers the plane geometry, picture fitting, timing and texture upload used for areas drawn with
 * Direct3D. Apart from the id, the methods work on what they are passed and keep no results
 * between calls. CalculateAspectRatioCoords yields a fitted size, which
 * AdjustVerticesWithOrientation can then apply to a quad that may be rotated. QuadsMeet rests on
 * the point and segment tests, and the image form of UpdateTextureSubresources prepares its pixels
 * for the raw form, which splits them over tiles.
 */
#include "HD3DAreaBase.h"

#include "CBItemFrame.h"
#include "HMonotonicClock.h"

#include <HNumberRange.h>

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace DirectX;

namespace Lumo {

namespace {

constexpr float kDegreesPerRadian = 57.295776f;
constexpr float kRadiansPerDegree = 0.017453292f;
// Lengths below this count as zero in the inner rectangle code, so that nothing is divided by
// them.
constexpr float kInnerEpsilon = 1e-5f;

XMFLOAT2 PositionOf(const SimpleVertex &vertex)
{
    return XMFLOAT2(vertex.position.x, vertex.position.y);
}

XMFLOAT3 Vector2D(float x, float y)
{
    return XMFLOAT3(x, y, 0.0f);
}

float Length2D(const XMFLOAT3 &v)
{
    return std::sqrt(HD3DAreaBase::dotProduct2D(v, v));
}

// Half the extent of the corners along a unit axis, measured from the centre.
float HalfExtent(const HD3DAreaBase::Quad &quad, const XMFLOAT3 &centre, const XMFLOAT3 &axis)
{
    float extent = 0.0f;
    for (const SimpleVertex &corner : quad) {
        const XMFLOAT3 offset = HD3DAreaBase::subtractVector2D(corner.position, centre);
        extent = std::max(extent, std::fabs(HD3DAreaBase::dotProduct2D(offset, axis)));
    }
    return extent;
}

// Gives the scale that brings a full extent down to the limit, never above 1. A half extent of 50
// with a limit of 60 gives 60 / 100 = 0.6, and a limit of 200 gives 1. An extent near zero gives
// 0.
float ShrinkFactor(float halfExtent, float limit)
{
    return halfExtent > kInnerEpsilon ? std::min(limit, 2.0f * halfExtent) / (2.0f * halfExtent) : 0.0f;
}

// The tolerance widens the box on all sides; without it the box of a horizontal or vertical
// segment would have no thickness, and rounding could push a point on the segment out of it.
bool InWidenedBox(POINTF p, POINTF a, POINTF b, float tolerance)
{
    return p.x + tolerance >= std::min(a.x, b.x) && std::max(a.x, b.x) >= p.x - tolerance &&
           p.y + tolerance >= std::min(a.y, b.y) && std::max(a.y, b.y) >= p.y - tolerance;
}

// Compares bits, not values, so 0.0 and -0.0 count as different points.
bool SamePoint(POINTF a, POINTF b)
{
    return std::memcmp(&a, &b, sizeof(POINTF)) == 0;
}

} // namespace

HD3DAreaBase::HD3DAreaBase(int id) : QObject(nullptr), areaId(id) {}

int HD3DAreaBase::GetId() const
{
    return areaId;
}

// Sums signed trapezoids under the edges. The sum is negative for clockwise points when y points
// up; on a canvas where y points down, the same order looks counter-clockwise. A polygon without
// area gives false.
bool HD3DAreaBase::IsClockwiseNPoly(int n, const POINTF *points)
{
    double sum = 0.0;
    for (int i = 0; i < n; ++i) {
        const POINTF &current = points[i];
        const POINTF &next = points[(i + 1) % n];
        sum += (double(next.y) + current.y) * -0.5 * (double(next.x) - current.x);
    }
    return sum < 0.0;
}

// The y difference is reversed so that angles grow counter-clockwise on a y-down canvas, in the
// range from 0 to 360. Going from (0,0) to (0,10), which is down on screen, gives -90 and is
// returned as 270.
double HD3DAreaBase::VertorDegrees(POINTF from, POINTF to)
{
    const float radians = float(std::atan2(double(from.y) - to.y, double(to.x) - from.x));
    float degrees = radians * kDegreesPerRadian;
    if (degrees < 0.0f)
        degrees += 360.0f;
    return degrees;
}

double HD3DAreaBase::PointDistance(POINTF a, POINTF b)
{
    const double dx = double(b.x) - a.x;
    const double dy = double(a.y) - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

// Takes the middle of the bounding box, not the mean of the corners: x values of 0, 0, 0 and 10
// give 5, not 2.5. Each matrix row is one corner, with x, y and z in the first three columns.
XMFLOAT4 HD3DAreaBase::VertexCentralPoint(const XMFLOAT4X4 &corners)
{
    float centre[3];
    for (int axis = 0; axis < 3; ++axis) {
        float low = corners.m[0][axis];
        float high = low;
        for (int row = 1; row < 4; ++row) {
            low = std::min(low, corners.m[row][axis]);
            high = std::max(high, corners.m[row][axis]);
        }
        centre[axis] = (low + high) / 2.0f;
    }
    return XMFLOAT4(centre[0], centre[1], centre[2], 0.0f);
}

// Rotates the four corners in place about the centre of their bounding box, in degrees. The rows
// are treated as row vectors, so the matrices are multiplied from the right in the order in which
// they apply.
void HD3DAreaBase::RotationVertex(XMFLOAT4X4 &corners, float angle, int axes)
{
    // These angles leave the matrix wholly untouched, including its fourth column; any other angle
    // stores 1 there.
    if (angle == 0.0f || angle == 360.0f)
        return;
    XMFLOAT4X4 points = corners;
    // A translation only acts on rows whose w is 1, so without this the corners would not be moved
    // to the pivot and back.
    for (int row = 0; row < 4; ++row)
        points.m[row][3] = 1.0f;
    const XMFLOAT4 centre = VertexCentralPoint(points);
    XMMATRIX m = XMMatrixMultiply(XMLoadFloat4x4(&points), XMMatrixTranslation(-centre.x, -centre.y, -centre.z));
    if (angle < 0.0f)
        angle += 360.0f;
    // DirectXMath turns clockwise on a y-down canvas, so turn by the complement.
    const float radians = (360.0f - angle) * kRadiansPerDegree;
    // The bits of axes select X (1), Y (2) and Z (4), and they combine in that order: 5 turns
    // about X first and then about Z.
    if (axes & 1)
        m = XMMatrixMultiply(m, XMMatrixRotationX(radians));
    if (axes & 2)
        m = XMMatrixMultiply(m, XMMatrixRotationY(radians));
    if (axes & 4)
        m = XMMatrixMultiply(m, XMMatrixRotationZ(radians));
    m = XMMatrixMultiply(m, XMMatrixTranslation(centre.x, centre.y, centre.z));
    XMStoreFloat4x4(&corners, m);
}

// Cross product of the vectors from origin to p1 and p2, which is twice the signed area of the
// triangle. It is zero when the three points lie on one line, and its sign tells the side.
double HD3DAreaBase::XMult(POINTF p1, POINTF p2, POINTF origin)
{
    return (p1.x - origin.x) * (p2.y - origin.y) - (p2.x - origin.x) * (p1.y - origin.y);
}

// The tolerance bounds twice the triangle's area, not a distance, so it gets stricter as the
// points move apart: (0,0), (100,0) and (50,0.1) give 10 although the last point is only 0.1 off
// the line.
bool HD3DAreaBase::PtsInLine(POINTF a, POINTF b, POINTF c, float tolerance)
{
    return std::fabs(XMult(a, b, c)) < tolerance;
}

bool HD3DAreaBase::PtInLine(POINTF p, POINTF a, POINTF b, float tolerance)
{
    // The distance below is measured to the endless line; this box test limits it to the stretch
    // between a and b.
    if (!InWidenedBox(p, a, b, tolerance))
        return false;
    // Also catches a and b being the same point, for which the general formula would divide by
    // zero.
    if (a.x == b.x)
        return std::fabs(p.x - a.x) < tolerance;
    const float dy = b.y - a.y;
    const float dx = a.x - b.x;
    const float distance = std::fabs(dy * p.x + dx * p.y + (b.x * a.y - a.x * b.y)) / std::sqrt(dy * dy + dx * dx);
    return distance < tolerance;
}

// The product is negative when the line through l1 and l2 separates the two points, so the result
// is true for points on opposite sides, and also for a product of zero when the tolerance is
// positive.
bool HD3DAreaBase::SameSide(POINTF p1, POINTF p2, POINTF l1, POINTF l2, float tolerance)
{
    return XMult(l1, p1, l2) * XMult(l1, p2, l2) < tolerance;
}

bool HD3DAreaBase::ParallelLine(POINTF a1, POINTF a2, POINTF b1, POINTF b2, float tolerance)
{
    return std::fabs((a1.x - a2.x) * (b1.y - b2.y) - (b1.x - b2.x) * (a1.y - a2.y)) < tolerance;
}

bool HD3DAreaBase::IntersectLine(POINTF a1, POINTF a2, POINTF b1, POINTF b2, float tolerance)
{
    // A segment without length has no direction, so it is tested as a point against the other
    // segment before any line formula is used.
    if (SamePoint(a1, a2))
        return PtInLine(a1, b1, b2, tolerance);
    if (SamePoint(b1, b2))
        return PtInLine(b1, a1, a2, tolerance);
    // Collinear segments meet when one holds an end of the other; both ways
    // round, or a segment lying wholly inside the other would be missed.
    if (PtsInLine(a1, a2, b1, tolerance) && PtsInLine(a1, a2, b2, tolerance))
        return PtInLine(a1, b1, b2, tolerance) || PtInLine(a2, b1, b2, tolerance) ||
               PtInLine(b1, a1, a2, tolerance) || PtInLine(b2, a1, a2, tolerance);
    // Parallel segments on different lines divide by zero here, and the infinite or NaN
    // coordinates that result fail the box tests, so the answer is false.
    const POINTF p = IntersectionDot(a1, a2, b1, b2);
    return InWidenedBox(p, a1, a2, tolerance) && InWidenedBox(p, b1, b2, tolerance);
}

// Intersects the endless lines, not the segments; t is the position along a1-a2. The lines must
// not be parallel, or the divisor is zero.
POINTF HD3DAreaBase::IntersectionDot(POINTF a1, POINTF a2, POINTF b1, POINTF b2)
{
    const double t = (double(a1.x - b1.x) * (b1.y - b2.y) - double(a1.y - b1.y) * (b1.x - b2.x)) /
                     (double(a1.x - a2.x) * (b1.y - b2.y) - double(a1.y - a2.y) * (b1.x - b2.x));
    return POINTF{float(a1.x + (a2.x - a1.x) * t), float(a1.y + (a2.y - a1.y) * t)};
}

bool HD3DAreaBase::QuadsMeet(const XMFLOAT4X4 &a, const XMFLOAT4X4 &b, float tolerance)
{
    POINTF mine[4];
    POINTF theirs[4];
    for (int i = 0; i < 4; ++i) {
        mine[i] = POINTF{a.m[i][0], a.m[i][1]};
        theirs[i] = POINTF{b.m[i][0], b.m[i][1]};
    }
    for (int i = 0; i < 4; ++i) {
        // Finds a quad lying wholly inside the other, whose edges need not touch at all.
        if (PtInNPoly(4, theirs, mine[i]) || PtInNPoly(4, mine, theirs[i]))
            return true;
    }
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Finds quads that cross like a plus sign, where no corner lies inside the other. The
            // index (i + 3) % 4 is the previous corner, so i = 0 tests the closing edge from 3 to
            // 0.
            if (IntersectLine(mine[(i + 3) % 4], mine[i], theirs[(j + 3) % 4], theirs[j], tolerance))
                return true;
        }
    }
    return false;
}

bool HD3DAreaBase::PtInNPoly(int n, const POINTF *polygon, POINTF p)
{
    if (n <= 0)
        return false;
    float minX = polygon[0].x, maxX = polygon[0].x, minY = polygon[0].y, maxY = polygon[0].y;
    for (int i = 1; i < n; ++i) {
        minX = std::min(minX, polygon[i].x);
        maxX = std::max(maxX, polygon[i].x);
        minY = std::min(minY, polygon[i].y);
        maxY = std::max(maxY, polygon[i].y);
    }
    // A cheap rejection by bounding box before the edges are walked.
    if (p.x < minX || p.x > maxX || p.y < minY || p.y > maxY)
        return false;
    bool inside = false;
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const POINTF &a = polygon[i];
        const POINTF &b = polygon[j];
        // Counts the edges crossed by a ray from p towards larger x; an odd count means inside,
        // for concave polygons too. The first comparison skips horizontal edges, which would
        // divide by zero, and counts a corner at the height of p only once when the outline passes
        // through it.
        if ((a.y > p.y) != (b.y > p.y) && (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x > p.x)
            inside = !inside;
    }
    return inside;
}

// Fits the content into the area without distortion and centres it. The edges come out as
// fractions of the area, the fitted size in area units. Content of 1000 x 1000 in 1920 x 1080
// becomes 1080 wide with margins of 420, so left is 0.21875 and right 0.78125. No size may be
// zero.
void HD3DAreaBase::CalculateAspectRatioCoords(float areaWidth, float areaHeight, float contentWidth,
                                              float contentHeight, float &left, float &top, float &right,
                                              float &bottom, float &fittedWidth, float &fittedHeight)
{
    if (contentWidth / contentHeight > areaWidth / areaHeight) {
        const float height = contentHeight * (areaWidth / contentWidth);
        const float margin = (areaHeight - height) / 2.0f;
        left = 0.0f;
        top = margin / areaHeight;
        right = 1.0f;
        bottom = (margin + height) / areaHeight;
        // Copied rather than computed back from the fractions, because
        // AdjustVerticesWithOrientation compares this value with the area's width for exact
        // equality.
        fittedWidth = areaWidth;
        fittedHeight = (bottom - top) * areaHeight;
    } else {
        const float width = contentWidth * (areaHeight / contentHeight);
        const float margin = (areaWidth - width) / 2.0f;
        left = margin / areaWidth;
        top = 0.0f;
        right = (margin + width) / areaWidth;
        bottom = 1.0f;
        fittedWidth = (right - left) * areaWidth;
        fittedHeight = areaHeight;
    }
}

float HD3DAreaBase::DistanceBetweenPoints(const XMFLOAT2 &a, const XMFLOAT2 &b)
{
    const float dx = b.x - a.x;
    const float dy = a.y - b.y;
    return std::sqrt(dx * dx + dy * dy);
}

XMFLOAT2 HD3DAreaBase::CalculateDirectionVector(const XMFLOAT2 &from, const XMFLOAT2 &to)
{
    const float distance = DistanceBetweenPoints(from, to);
    // Coinciding points have no direction and give a zero vector; written this way, the test also
    // catches NaN.
    if (!(distance > 0.0f))
        return XMFLOAT2(0.0f, 0.0f);
    return XMFLOAT2((to.x - from.x) / distance, (to.y - from.y) / distance);
}

XMFLOAT2 HD3DAreaBase::CalculatePerpendicularVector(const XMFLOAT2 &vector)
{
    return XMFLOAT2(-vector.y, vector.x);
}

XMFLOAT2 HD3DAreaBase::CalculateMidpoint(const XMFLOAT2 &a, const XMFLOAT2 &b)
{
    return XMFLOAT2((a.x + b.x) / 2.0f, (a.y + b.y) / 2.0f);
}

// Shortens the edge about its middle and never lengthens it: on an edge of 100 a length of 60 puts
// the ends at 20 and 80, and 150 leaves them at 0 and 100. Only x and y are written, so the
// caller's depth and texture coordinates stay in the outputs.
void HD3DAreaBase::CalculateTextureEndpoints(const SimpleVertex &a, const SimpleVertex &b, float length,
                                             SimpleVertex &outA, SimpleVertex &outB)
{
    const XMFLOAT2 from = PositionOf(a);
    const XMFLOAT2 to = PositionOf(b);
    const XMFLOAT2 direction = CalculateDirectionVector(from, to);
    const XMFLOAT2 middle = CalculateMidpoint(from, to);
    const float half = std::min(length, DistanceBetweenPoints(from, to)) / 2.0f;
    outA.position.x = middle.x - direction.x * half;
    outA.position.y = middle.y - direction.y * half;
    outB.position.x = middle.x + direction.x * half;
    outB.position.y = middle.y + direction.y * half;
}

void HD3DAreaBase::AdjustVerticesWithOrientation(const Quad &quad, float areaWidth, float areaHeight,
                                                 float fittedWidth, float fittedHeight, Quad &out, bool inner)
{
    if (inner) {
        calculateInnerRectangle(quad, out, fittedWidth, fittedHeight);
    } else if (areaWidth == fittedWidth) {
        // The content fills the width, so the two edges that run along the height, 0-3 and 1-2,
        // are shortened. This follows the quad's own edges and thus works when it is rotated. If
        // neither dimension matches exactly, out keeps its former contents.
        CalculateTextureEndpoints(quad[0], quad[3], fittedHeight, out[0], out[3]);
        CalculateTextureEndpoints(quad[1], quad[2], fittedHeight, out[1], out[2]);
    } else if (areaHeight == fittedHeight) {
        CalculateTextureEndpoints(quad[0], quad[1], fittedWidth, out[0], out[1]);
        CalculateTextureEndpoints(quad[2], quad[3], fittedWidth, out[2], out[3]);
    }
}

// Shrinks the quad towards its centre along two perpendicular axes taken from its own edges, so
// that it is at most maxWidth by maxHeight in its own orientation. It is never enlarged.
void HD3DAreaBase::calculateInnerRectangle(const Quad &quad, Quad &out, float maxWidth, float maxHeight)
{
    XMFLOAT3 centre = Vector2D(0.0f, 0.0f);
    for (const SimpleVertex &corner : quad)
        centre = addVector2D(centre, scaleVector2D(corner.position, 0.25f));
    centre.z = 0.0f;

    const XMFLOAT3 edge1 = subtractVector2D(quad[1].position, quad[0].position);
    const XMFLOAT3 edge2 = subtractVector2D(quad[3].position, quad[0].position);
    const float length1 = Length2D(edge1);
    const float length2 = Length2D(edge2);
    // An edge this short has no usable direction, so all corners collapse onto the centre and
    // nothing is drawn out of shape by a division.
    if (length1 < kInnerEpsilon || length2 < kInnerEpsilon) {
        for (int i = 0; i < 4; ++i)
            out[i] = SimpleVertex{centre, quad[i].texCoord};
        return;
    }

    const XMFLOAT3 u = Vector2D(edge1.x / length1, edge1.y / length1);
    XMFLOAT3 w = Vector2D(edge2.x / length2, edge2.y / length2);
    const float skew = dotProduct2D(u, w);
    if (std::fabs(skew) > kInnerEpsilon) {
        // In a skewed quad the second edge leans along the first; taking that part away leaves w
        // perpendicular to u, so the two scales below act independently.
        w = subtractVector2D(w, scaleVector2D(u, skew));
        const float length = Length2D(w);
        if (length > kInnerEpsilon)
            w = scaleVector2D(w, 1.0f / length);
    }

    const float su = ShrinkFactor(HalfExtent(quad, centre, u), maxWidth);
    const float sw = ShrinkFactor(HalfExtent(quad, centre, w), maxHeight);
    for (int i = 0; i < 4; ++i) {
        const XMFLOAT3 offset = subtractVector2D(quad[i].position, centre);
        // Splits the corner's offset into its parts along u and w and scales each. With a width of
        // 200 and a limit of 120, su is 0.6 and a part of 100 becomes 60.
        XMFLOAT3 position = addVector2D(centre, scaleVector2D(u, su * dotProduct2D(offset, u)));
        position = addVector2D(position, scaleVector2D(w, sw * dotProduct2D(offset, w)));
        // The centre was given a depth of 0, so the depth has to be put back; all four corners
        // take that of the first.
        position.z = quad[0].position.z;
        out[i] = SimpleVertex{position, quad[i].texCoord};
    }
}

float HD3DAreaBase::dotProduct2D(const XMFLOAT3 &a, const XMFLOAT3 &b)
{
    return a.x * b.x + a.y * b.y;
}

// The 2D helpers pass on the z of their first operand unchanged, so the order of arguments decides
// whose depth survives.
XMFLOAT3 HD3DAreaBase::subtractVector2D(const XMFLOAT3 &a, const XMFLOAT3 &b)
{
    return XMFLOAT3(a.x - b.x, a.y - b.y, a.z);
}

XMFLOAT3 HD3DAreaBase::addVector2D(const XMFLOAT3 &a, const XMFLOAT3 &b)
{
    return XMFLOAT3(a.x + b.x, a.y + b.y, a.z);
}

XMFLOAT3 HD3DAreaBase::scaleVector2D(const XMFLOAT3 &a, float s)
{
    return XMFLOAT3(a.x * s, a.y * s, a.z);
}

XMMATRIX HD3DAreaBase::HXMMatrixTranslation(float x, float y, float z)
{
    return XMMatrixSet(1, 0, 0, 1, 0, 1, 0, 1, 0, 0, 1, 1, x, y, z, 1);
}

qint64 HD3DAreaBase::GetSysTimeNano()
{
    return HMonotonicClock::NowNs();
}

qint64 HD3DAreaBase::GetSysTimeMicros()
{
    return GetSysTimeNano() / 1000;
}

// Gives the length of one cycle in milliseconds from the distance to travel, within the two period
// limits. For EffectLeft, a width of 1920, speed 5, multiple 1 and one page this is 1920 * 4 *
// 1000 / 60 = 128000 before clamping.
qint64 HD3DAreaBase::PeriodTime(int effect, int speed, float speedMultiple, int width, int height, int pages)
{
    // Everything runs in double: a resource file may carry any speed, size or
    // multiple, and only the final, clamped conversion makes an integer.
    const double pageCount = pages > 1 ? pages : 1;
    // Speeds above 4 multiply the distance (5 gives 1, 6 gives 2), lower ones divide it (4 gives
    // 1/2, 1 gives 1/5). A higher speed value therefore means a longer period.
    const double factor = speed > 4 ? double(speed) - 4.0 : 1.0 / (6.0 - double(speed));
    double length;
    if (effect == EffectLeft || effect == EffectRight)
        length = width * factor * pageCount;
    else if (EffectIsVertical(effect))
        length = height * factor * pageCount;
    else
        length = std::max(width * pageCount, height * pageCount) * factor;
    // A multiple of 0 or less runs the cycle at the plain speed rather than dividing by zero.
    if (!(speedMultiple > 0.0f) || !std::isfinite(speedMultiple))
        speedMultiple = 1.0f;
    const float perMinute = speedMultiple * 60.0f;
    const double periodMs = std::trunc(length) * 4.0 * 1000.0 / double(perMinute);
    return HNumberRange::Clamped<qint64>(periodMs, kMinPeriodMs, kMaxPeriodMs);
}

// Writes a rectangle of 4-byte pixels into a picture stored as equal tiles in the slices of a
// texture array, row by row. Parts beyond the last tile are dropped, and the result is still true.
bool HD3DAreaBase::UpdateTextureSubresources(ID3D11DeviceContext *context, const std::shared_ptr<HRWLock> &lock,
                                             ID3D11Texture2D *texture, const unsigned char *pixels, int rowPitch,
                                             int width, int height, int totalWidth, int totalHeight, int x, int y)
{
    if (!texture || !context || !lock || !pixels || width <= 0 || height <= 0)
        return false;
    D3D11_TEXTURE2D_DESC desc{};
    texture->GetDesc(&desc);
    const int tileWidth = int(desc.Width);
    const int tileHeight = int(desc.Height);
    if (tileWidth == 0 || tileHeight == 0)
        return false;
    totalWidth = std::max(totalWidth, tileWidth);
    totalHeight = std::max(totalHeight, tileHeight);
    // Rounds up, so a partly filled last tile counts: a total of 2500 with tiles of 1024 gives 3
    // columns.
    const int cols = (totalWidth - 1) / tileWidth + 1;
    const int rows = (totalHeight - 1) / tileHeight + 1;

    int rowsLeft = height;
    int rowOffset = y % tileHeight;
    for (int i = y / tileHeight; rowsLeft > 0 && i < rows; ++i, rowOffset = 0) {
        const int bottom = std::min(rowOffset + rowsLeft, tileHeight);
        int colsLeft = width;
        int colOffset = x % tileWidth;
        for (int j = x / tileWidth; colsLeft > 0 && j < cols; ++j, colOffset = 0) {
            // Only the first tile in a row starts at an offset. With tiles of 1024, x = 1000 and a
            // width of 100, the first gets 24 columns at 1000 and the next gets 76 at 0.
            const int right = std::min(colOffset + colsLeft, tileWidth);
            const D3D11_BOX box{UINT(colOffset), UINT(rowOffset), 0, UINT(right), UINT(bottom), 1};
            const unsigned char *source =
                pixels + qint64(height - rowsLeft) * rowPitch + qint64(width - colsLeft) * 4;
            // The index is a plain slice number, which matches Direct3D's subresource numbering
            // only for textures with a single mip level.
            context->UpdateSubresource(texture, UINT(i * cols + j), &box, source, UINT(rowPitch), 0);
            colsLeft -= right - colOffset;
        }
        rowsLeft -= bottom - rowOffset;
    }
    return true;
}

bool HD3DAreaBase::UpdateTextureSubresources(ID3D11DeviceContext *context, const std::shared_ptr<HRWLock> &lock,
                                             ID3D11Texture2D *texture, QImage::Format format, QImage image,
                                             int totalWidth, int totalHeight, int x, int y)
{
    if (!texture || !context || !lock || image.isNull())
        return false;
    // The image is a copy held by this call, so the caller's image keeps its format, and the
    // converted pixels live until the upload has returned.
    if (image.format() != format)
        image = image.convertToFormat(format);
    return UpdateTextureSubresources(context, lock, texture, image.constBits(), int(image.bytesPerLine()),
                                     image.width(), image.height(), totalWidth, totalHeight, x, y);
}

// Maps a texture format to the image format with the same byte order on little-endian machines.
// RGB32 ignores the fourth byte, so alpha is not carried for BGRA; every other format gives
// Format_Invalid.
QImage::Format HD3DAreaBase::ToQTFormat(DXGI_FORMAT format)
{
    switch (format) {
    case DXGI_FORMAT_R8G8B8A8_UNORM:
        return QImage::Format_RGBA8888;
    case DXGI_FORMAT_B8G8R8A8_UNORM:
        return QImage::Format_RGB32;
    default:
        return QImage::Format_Invalid;
    }
}

} // namespace Lumo
