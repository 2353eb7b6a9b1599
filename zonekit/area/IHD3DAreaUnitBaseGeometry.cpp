// The corners of an area unit: what follows from them, hit tests, dragging and rotation.

#include "IHD3DAreaUnitBase.h"

#include "IHAreaStateModel.h"
#include "resources/IHResourceFile.h"

#include <HNumberRange.h>

#include <algorithm>
#include <cmath>

using namespace DirectX;

namespace Lumo {

namespace {

// Room an area may keep beyond the canvas's left and top edges besides its own size.
constexpr int kOffsetRoom = 300;
constexpr float kEdgeTolerance = 0.05f;
// Where an area pushed wholly off the canvas comes back: this far inside the edge.
constexpr float kReturnInset = 2.0f;

// Each matrix row is one corner, with x in column 0 and y in column 1. On an upright, unmirrored
// area rows 0 to 3 are top-left, top-right, bottom-right and bottom-left.
void CornerPoints(const XMFLOAT4X4 &corners, POINTF points[4])
{
    for (int row = 0; row < 4; ++row)
        points[row] = POINTF{corners.m[row][0], corners.m[row][1]};
}

bool RunsClockwise(const XMFLOAT4X4 &corners)
{
    POINTF points[4];
    CornerPoints(corners, points);
    return HD3DAreaBase::IsClockwiseNPoly(4, points);
}

// Flips an axis-parallel quad upside down and so reverses its winding. For a box from (0,0) to
// (100,50), row 0 goes from (0,0) to (0,50) and row 3 the other way.
void SwapRowHeights(XMFLOAT4X4 &corners)
{
    std::swap(corners.m[0][1], corners.m[3][1]);
    std::swap(corners.m[1][1], corners.m[2][1]);
}

void ShiftCorners(XMFLOAT4X4 &corners, float dx, float dy)
{
    for (int row = 0; row < 4; ++row) {
        corners.m[row][0] += dx;
        corners.m[row][1] += dy;
    }
}

// The foot of the perpendicular from q on the line through a and b; a itself
// when a and b (nearly) coincide.
POINTF Foot(POINTF q, POINTF a, POINTF b)
{
    const float dx = b.x - a.x;
    const float dy = b.y - a.y;
    const float lengthSquared = dx * dx + dy * dy;
    // The length is squared, so this catches points less than 0.001 apart and avoids dividing by
    // almost nothing.
    if (lengthSquared < 1e-6f)
        return a;
    // u is the position along a-b and is not clamped, so the foot may lie beyond either end. With
    // a (0,0), b (10,0) and q (4,7), u is 40/100 = 0.4 and the foot is (4,0).
    const float u = ((q.x - a.x) * dx + (q.y - a.y) * dy) / lengthSquared;
    return POINTF{a.x + u * dx, a.y + u * dy};
}

POINTF Moved(POINTF p, float dx, float dy)
{
    return POINTF{p.x + dx, p.y + dy};
}

// Where the line through p parallel to from-to meets the line through a and b.
POINTF ParallelMeets(POINTF p, POINTF from, POINTF to, POINTF a, POINTF b)
{
    return HD3DAreaBase::IntersectionDot(p, Moved(p, to.x - from.x, to.y - from.y), a, b);
}

using Handle = IHD3DAreaUnitBase::HBorderIndex;

void DragEdge(POINTF c[4], POINTF p, Handle handle)
{
    // The whole quad first moves so that the dragged edge runs through p.
    const POINTF anchor = handle == Handle::Left || handle == Handle::Top ? c[0] : c[2];
    const float dx = p.x - anchor.x;
    const float dy = p.y - anchor.y;
    POINTF s[4];
    for (int i = 0; i < 4; ++i)
        s[i] = Moved(c[i], dx, dy);
    switch (handle) {
    case Handle::Left:
        // The right edge stays, and its corners are projected onto the shifted left edge, so
        // movement along the edge has no effect. Dragging the left edge of a box (0,0)-(100,50) to
        // (20,30) puts the line at x = 20 and gives (20,0) and (20,50).
        c[0] = Foot(c[1], s[0], s[3]);
        c[3] = Foot(c[2], s[0], s[3]);
        break;
    case Handle::Top:
        c[0] = Foot(c[3], s[0], s[1]);
        c[1] = Foot(c[2], s[0], s[1]);
        break;
    case Handle::Right:
        c[1] = Foot(c[0], s[1], s[2]);
        c[2] = Foot(c[3], s[1], s[2]);
        break;
    default:
        c[3] = Foot(c[3], s[3], s[2]);
        c[2] = Foot(c[2], s[3], s[2]);
        break;
    }
}

// The corner opposite the handle stays in place. With freeShape only the dragged corner moves;
// otherwise its two neighbours follow so that the edges keep their directions.
void DragCorner(POINTF c[4], POINTF p, Handle handle, bool freeShape)
{
    // The tests and intersections below need the corners as they were before the drag, while c is
    // being overwritten.
    const POINTF o[4] = {c[0], c[1], c[2], c[3]};
    switch (handle) {
    case Handle::TopLeft:
        c[0] = p;
        if (freeShape)
            break;
        // Edge 0-1 is vertical here, so the area stands at a quarter turn: corner 1 shares x with
        // the dragged corner and corner 3 shares y.
        if (o[0].x == o[1].x && o[1].y == o[2].y) {
            c[3].y = p.y, c[1].x = p.x;
        } else if (o[0].x == o[3].x && o[2].y == o[3].y) {
            c[3].x = p.x, c[1].y = p.y;
        } else {
            // At other angles each neighbour slides along its edge to the fixed corner until the
            // edge from p is parallel to its old direction.
            c[1] = ParallelMeets(p, o[0], o[1], o[1], o[2]);
            c[3] = ParallelMeets(p, o[3], o[0], o[3], o[2]);
        }
        break;
    case Handle::TopRight:
        c[1] = p;
        if (freeShape)
            break;
        if (o[1].x == o[2].x && o[2].y == o[3].y) {
            c[0].y = p.y, c[2].x = p.x;
        } else if (o[0].x == o[1].x && o[3].y == o[0].y) {
            c[0].x = p.x, c[2].y = p.y;
        } else {
            c[2] = ParallelMeets(p, o[1], o[2], o[2], o[3]);
            c[0] = ParallelMeets(p, o[0], o[1], o[0], o[3]);
        }
        break;
    case Handle::BottomRight:
        c[2] = p;
        if (freeShape)
            break;
        if (o[3].x == o[2].x && o[3].y == o[0].y) {
            c[1].y = p.y, c[3].x = p.x;
        } else if (o[1].x == o[2].x && o[1].y == o[0].y) {
            c[1].x = p.x, c[3].y = p.y;
        } else {
            c[3] = ParallelMeets(p, o[3], o[2], o[3], o[0]);
            c[1] = ParallelMeets(p, o[1], o[2], o[1], o[0]);
        }
        break;
    default: // BottomLeft
        c[3] = p;
        if (freeShape)
            break;
        if (o[0].x == o[3].x && o[1].y == o[0].y) {
            c[2].y = p.y, c[0].x = p.x;
        } else if (o[3].x == o[2].x && o[1].y == o[2].y) {
            c[2].x = p.x, c[0].y = p.y;
        } else {
            c[0] = ParallelMeets(p, o[3], o[0], o[0], o[1]);
            c[2] = ParallelMeets(p, o[3], o[2], o[2], o[1]);
        }
        break;
    }
}

} // namespace

// New corners take effect here: size, angle and mirroring are derived from them, then the
// vertices, the state and the visible overlays are brought into line and the signal is sent. Null
// corners return false and change nothing.
bool IHD3DAreaUnitBase::UpdateAreaSize(XMFLOAT4X4 *corners, bool keepUnrotated, bool pixelTexture)
{
    if (!corners)
        return false;
    XMFLOAT4X4 c = *corners;
    POINTF points[4];
    CornerPoints(c, points);
    // Measured along the edges from corner 0 rather than as a bounding box, so turning the area
    // does not change its size.
    const int width = HNumberRange::Rounded<int>(PointDistance(points[0], points[1]));
    const int height = HNumberRange::Rounded<int>(PointDistance(points[0], points[3]));
    // Has to be set before the overlays are updated below, since the page-number quad depends on
    // it.
    mirrored = IsClockwiseNPoly(4, points);
    // fmod keeps the sign, so a negative angle is lifted by a full turn: -90 becomes 270.
    float angle = float(std::fmod(VertorDegrees(points[0], points[1]), 360.0));
    if (angle < 0.0f)
        angle += 360.0f;
    for (int row = 0; row < 4; ++row)
        c.m[row][3] = 1.0f;

    {
        // Positions, texture coordinates and the corner matrix change under one hold of the lock.
        // The texture helpers lock it again, which works because the mutex is recursive.
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        for (int i = 0; i < 4; ++i)
            vertices[i].position = XMFLOAT3(c.m[i][0], c.m[i][1], c.m[i][2]);
        if (pixelTexture)
            SetPixelTexCoords(width, height);
        else
            SetStripTexCoords();
        vertex = c;
    }
    vertexBufferDirty = true;
    if (resourceFile && resourceFile->pluginType == QLatin1String("WPS"))
        state->pageCount = GetSourceFileSize();

    // orgVertex is the base for later rotations: the quad turned back to angle 0 and with any
    // mirroring removed. At 30 degrees it is turned by another 330 to complete the circle.
    // Rotating callers pass false so that this base survives.
    if (keepUnrotated) {
        XMFLOAT4X4 unrotated = c;
        RotationVertex(unrotated, 360.0f - angle, 4);
        if (RunsClockwise(unrotated))
            SwapRowHeights(unrotated);
        orgVertex = unrotated;
    }
    if (width != areaWidth || height != areaHeight) {
        // The hook receives the new size while areaWidth and areaHeight still hold the old one,
        // and this function does not hold timingLock during the call.
        if (!disableAreaSizeChanged)
            AreaSizeChanged(width, height);
        std::lock_guard<std::recursive_mutex> guard(timingLock);
        areaWidth = width;
        areaHeight = height;
    }

    IHAreaStateModel &s = *state;
    s.width = width;
    s.height = height;
    s.angle = angle;
    // The offset is that of corner 0, which on a turned area need not be the leftmost or topmost
    // point.
    s.offsetX = HNumberRange::Rounded<qint32>(c.m[0][0]);
    s.offsetY = HNumberRange::Rounded<qint32>(c.m[0][1]);
    // A 400 wide area may go as far as x = -700. To the right the limit is the canvas width times
    // the desktop count, so 3840 for two desktops of 1920.
    s.minOffsetX = -(width + kOffsetRoom);
    s.minOffsetY = -(height + kOffsetRoom);
    s.maxOffsetX = canvasWidth * desktopCount;
    s.maxOffsetY = canvasHeight * desktopCount;

    // Both overlays compute their quads from the stored corners, so they come after vertex has
    // been replaced.
    if (showTitle)
        UpdateAreaTitleSize(titleWidth, titleHeight);
    if (showPageNumber) {
        const QSize label = SetPageNumberSize(width, height, 14);
        UpdateAreaPageNumSize(label.width(), label.height());
    }
    // Receivers get the address of the member itself, not a copy, so its contents change with the
    // next update.
    emit AreaSizeChangedSignal(&vertex);
    return true;
}

// Treats the source as a strip of equal pages and selects the one at pageOffset. With 4 pages and
// an offset of 0.25 the range is 0.25 to 0.5, along v for vertical effects and along u otherwise.
void IHD3DAreaUnitBase::SetStripTexCoords()
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    // A source that reports no pages counts as one page and shows the full texture.
    const int pages = std::max(GetSourceFileSize(), 1);
    XMFLOAT2 uv[4] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    if (pages > 1) {
        // The page range is stored even when stretching is disabled, although the quad then keeps
        // the full 0 to 1 coordinates.
        pageStart = cbItemFrame.pageOffset;
        pageEnd = cbItemFrame.pageOffset + 1.0f / float(pages);
        if (cbItemFrame.disableStretch != 1) {
            if (EffectIsVertical(cbItemFrame.effect)) {
                uv[0] = {0.0f, pageStart}, uv[1] = {1.0f, pageStart}, uv[2] = {1.0f, pageEnd}, uv[3] = {0.0f, pageEnd};
            } else {
                uv[0] = {pageStart, 0.0f}, uv[1] = {pageEnd, 0.0f}, uv[2] = {pageEnd, 1.0f}, uv[3] = {pageStart, 1.0f};
            }
        }
    }
    for (int i = 0; i < 4; ++i)
        vertices[i].texCoord = uv[i];
}

// Rebuilds the vertices from the corners already in vertex, flattening z to 0. Size, angle, state
// and overlays are not recomputed; UpdateAreaSize does that.
void IHD3DAreaUnitBase::UpdataVertices(bool pixelTexture)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    for (int row = 0; row < 4; ++row) {
        vertex.m[row][2] = 0.0f;
        vertex.m[row][3] = 1.0f;
        vertices[row].position = XMFLOAT3(vertex.m[row][0], vertex.m[row][1], 0.0f);
    }
    if (pixelTexture)
        SetPixelTexCoords(areaWidth, areaHeight);
    else
        SetStripTexCoords();
}

// One texel per pixel: the quad shows width x height of the content.
void IHD3DAreaUnitBase::SetPixelTexCoords(int width, int height)
{
    std::lock_guard<std::recursive_mutex> guard(timingLock);
    // An area 960 wide on a 1920 wide texture gets u = 0.5; an area larger than the texture goes
    // above 1. The lower bound of 1 prevents a division by zero before a texture size is known.
    const float u = float(width) / float(std::max(textureWidth, 1));
    const float v = float(height) / float(std::max(textureHeight, 1));
    vertices[0].texCoord = XMFLOAT2(0.0f, 0.0f);
    vertices[1].texCoord = XMFLOAT2(u, 0.0f);
    vertices[2].texCoord = XMFLOAT2(u, v);
    vertices[3].texCoord = XMFLOAT2(0.0f, v);
}

void IHD3DAreaUnitBase::ResetAreaSize()
{
    const SIZE size = ContentSize();
    ResetAreaSizeTo(size.cx, size.cy);
}

// Gives the area the size of its content while keeping its offset, angle and mirroring. The quad
// is built upright first, then flipped, turned and moved back into place.
void IHD3DAreaUnitBase::ResetAreaSizeTo(int contentWidth, int contentHeight)
{
    SIZE size{contentWidth, contentHeight};
    // Without a usable content size the texture size in the frame block is used.
    if (size.cx < 1 || size.cy < 1) {
        const CBItemFrame block = BlockCopy();
        size = SIZE{block.textureWidth, block.textureHeight};
    }
    const float width = float(size.cx);
    const float height = float(size.cy);
    const float x = float(state->offsetX);
    const float y = float(state->offsetY);
    XMFLOAT4X4 c(x, y, 0.0f, 1.0f,
                 x + width, y, 0.0f, 1.0f,
                 x + width, y + height, 0.0f, 1.0f,
                 x, y + height, 0.0f, 1.0f);
    // vertex still holds the old corners here, so its winding tells whether the new quad must be
    // mirrored too.
    if (RunsClockwise(vertex))
        SwapRowHeights(c);
    RotationVertex(c, state->angle, 4);
    // Flipping and turning can carry corner 0 away from the offset. With Inside the point is a
    // distance to move by, so this difference brings the corner back.
    if (c.m[0][0] != x || c.m[0][1] != y)
        AdjustVertex(c, POINTF{x - c.m[0][0], y - c.m[0][1]}, Inside, false);
    UpdateAreaSize(&c, true, false);
}

XMFLOAT4X4 IHD3DAreaUnitBase::GetVertex() const { return vertex; }
XMFLOAT4X4 IHD3DAreaUnitBase::GetOrgVertex() const { return orgVertex; }

bool IHD3DAreaUnitBase::InVertex(POINTF point)
{
    POINTF corners[4];
    CornerPoints(vertex, corners);
    return PtInNPoly(4, corners, point);
}

// Left is tested before right and top before bottom, so on an area thinner than the tolerance the
// first of each pair wins. A hit on two adjoining edges is a corner, and the interior is tried
// only when no edge is hit.
IHD3DAreaUnitBase::HBorderIndex IHD3DAreaUnitBase::InVertexBorder(POINTF point, float tolerance)
{
    POINTF c[4];
    CornerPoints(vertex, c);
    const bool left = PtInLine(point, c[0], c[3], tolerance);
    const bool right = !left && PtInLine(point, c[2], c[1], tolerance);
    const bool top = PtInLine(point, c[0], c[1], tolerance);
    const bool bottom = !top && PtInLine(point, c[2], c[3], tolerance);
    if (left)
        return top ? TopLeft : bottom ? BottomLeft : Left;
    if (right)
        return top ? TopRight : bottom ? BottomRight : Right;
    if (top)
        return Top;
    if (bottom)
        return Bottom;
    return InVertex(point) ? Inside : Outside;
}

bool IHD3DAreaUnitBase::IntersectVertex(XMFLOAT4X4 other)
{
    return QuadsMeet(vertex, other, kEdgeTolerance);
}

void IHD3DAreaUnitBase::AdjustAreaSize(POINTF point, HBorderIndex handle, bool freeShape)
{
    XMFLOAT4X4 corners = vertex;
    // The size limit applies only to drags that keep the shape; a free-shape drag uses the point
    // as given.
    if (!freeShape && state->sizeLimited)
        point = AdjustPoint(corners, point, handle, unsigned(state->maxWidth), unsigned(state->maxHeight));
    AdjustVertex(corners, point, handle, freeShape);
    UpdateAreaSize(&corners, true, false);
}

POINTF IHD3DAreaUnitBase::AdjustPoint(const XMFLOAT4X4 &corners, POINTF point, HBorderIndex handle,
                                      unsigned maxWidth, unsigned maxHeight)
{
    // Relies on the edge and corner handles being consecutive in the enum from Left to BottomLeft;
    // Inside and Outside points pass unchanged.
    if (handle < Left || handle > BottomLeft)
        return point;
    // The limits are measured from the side that stays put, so a handle on the left or top takes
    // corner 2 as its anchor on that axis.
    const bool anchorLeftX = handle == Left || handle == TopLeft || handle == Top || handle == BottomLeft;
    const bool anchorTopY = handle == Left || handle == TopLeft || handle == Top || handle == TopRight;
    const float anchorX = anchorLeftX ? corners.m[2][0] : corners.m[0][0];
    const float anchorY = anchorTopY ? corners.m[2][1] : corners.m[0][1];
    // Keeps the point within the limit on either side of the anchor, along the canvas axes. With
    // the anchor at 500 and a limit of 300, a point at 100 becomes 200.
    const auto clamp = [](float value, float anchor, float limit) {
        if (anchor - value > limit)
            return anchor - limit;
        if (value - anchor > limit)
            return anchor + limit;
        return value;
    };
    return POINTF{clamp(point.x, anchorX, float(maxWidth)), clamp(point.y, anchorY, float(maxHeight))};
}

// The meaning of point depends on the handle: for Inside it is a distance to move by, for an edge
// or corner it is the position the handle is dragged to. Other handles leave the corners
// unchanged.
void IHD3DAreaUnitBase::AdjustVertex(XMFLOAT4X4 &corners, POINTF point, HBorderIndex handle, bool freeShape)
{
    POINTF c[4];
    CornerPoints(corners, c);
    if (handle == Inside) {
        ShiftCorners(corners, point.x, point.y);
    } else if (handle == Left || handle == Top || handle == Right || handle == Bottom) {
        DragEdge(c, point, handle);
    } else if (handle >= TopLeft && handle <= BottomLeft) {
        DragCorner(c, point, handle, freeShape);
    } else {
        return;
    }
    for (int row = 0; row < 4; ++row) {
        // For Inside, c still holds the positions from before the shift, and writing them back
        // would undo it.
        if (handle != Inside) {
            corners.m[row][0] = c[row].x;
            corners.m[row][1] = c[row].y;
        }
        corners.m[row][3] = 1.0f;
    }
}

// From the unrotated corners the angle is absolute, from the current ones it adds up: 30 and then
// 45 ends at 45 in the first case and at 75 in the second. Starting from orgVertex also keeps
// rounding errors from piling up over a long drag.
void IHD3DAreaUnitBase::RotationArea(float angle, bool fromUnrotated, int axes)
{
    XMFLOAT4X4 corners = fromUnrotated ? orgVertex : vertex;
    RotationVertex(corners, angle, axes);
    UpdateAreaSize(&corners, false, false);
}

// Returns to the unrotated corners and drops mirroring as well, since a clockwise quad is flipped
// first.
void IHD3DAreaUnitBase::ResetAreaRotation()
{
    XMFLOAT4X4 corners = orgVertex;
    if (RunsClockwise(corners))
        SwapRowHeights(corners);
    UpdateAreaSize(&corners, false, false);
}

// Does more than report: an area wholly outside is also moved back. Only vertex changes here; the
// vertex array and the state's offsets keep their values. One side is handled per call, horizontal
// before vertical.
IHD3DAreaUnitBase::HOutBorderType IHD3DAreaUnitBase::AreaOutBorder()
{
    float minX = vertex.m[0][0], maxX = minX, minY = vertex.m[0][1], maxY = minY;
    for (int row = 1; row < 4; ++row) {
        minX = std::min(minX, vertex.m[row][0]);
        maxX = std::max(maxX, vertex.m[row][0]);
        minY = std::min(minY, vertex.m[row][1]);
        maxY = std::max(maxY, vertex.m[row][1]);
    }
    const float canvasRight = float(desktopCount) * float(canvasWidth);
    const float canvasBottom = float(desktopCount) * float(canvasHeight);
    if (maxX < 0.0f) {
        // If the right edge is at -30, the shift is 32 and leaves a strip 2 wide visible.
        ShiftCorners(vertex, kReturnInset - maxX, 0.0f);
        return OutLeft;
    }
    if (minX >= canvasRight) {
        // On a canvas ending at 1920, an area starting at 2000 moves by -82, to 1918.
        ShiftCorners(vertex, -(minX - canvasRight + kReturnInset), 0.0f);
        return OutRight;
    }
    if (maxY < 0.0f) {
        ShiftCorners(vertex, 0.0f, kReturnInset - maxY);
        return OutTop;
    }
    if (minY >= canvasBottom) {
        ShiftCorners(vertex, 0.0f, -(minY - canvasBottom + kReturnInset));
        return OutBottom;
    }
    return NotOutside;
}

void IHD3DAreaUnitBase::UpdateMaxDesktopCount(int count)
{
    // The offset limits in the state follow only at the next UpdateAreaSize.
    desktopCount = count;
}

// Empty default: the base needs no extra work when the size changes.
void IHD3DAreaUnitBase::AreaSizeChanged(int, int) {}

} // namespace Lumo
