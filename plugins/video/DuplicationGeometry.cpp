/*
 * Converts rectangles between the rotated desktop and the unrotated image that duplication
 * delivers. Move and DirtyDestination give results relative to the output's own corner;
 * DirtyVertices builds on DirtyDestination and alone adds the output's place in the capture
 * texture. Unspecified and identity rotation both take the default branches, which leave the
 * coordinates as they are.
 */
#include "DuplicationGeometry.h"

DuplicationGeometry::DuplicationGeometry(DXGI_MODE_ROTATION rotation, const RECT &desktop, POINT offset,
                                         SIZE texture, SIZE image)
    : rotation_(rotation), desktop_(desktop), offset_(offset), texture_(texture), image_(image)
{
}

// Width and height swap for a quarter turn. With a 1920x1080 image and ROTATE90, a 50x40 block at
// source point (100,200) gives the source {840,100,880,150}: left is 1080-(200+40), top is 100,
// and the block is now 40 wide and 50 high.
DuplicationGeometry::MoveCopy DuplicationGeometry::Move(const DXGI_OUTDUPL_MOVE_RECT &move) const
{
    const POINT &sp = move.SourcePoint;
    const RECT &d = move.DestinationRect;
    const LONG dw = d.right - d.left;
    const LONG dh = d.bottom - d.top;
    const LONG w = image_.cx;
    const LONG h = image_.cy;
    switch (rotation_) {
    case DXGI_MODE_ROTATION_ROTATE90:
        return {{h - (sp.y + dh), sp.x, h - sp.y, sp.x + dw}, {h - d.bottom, d.left, h - d.top, d.right}};
    case DXGI_MODE_ROTATION_ROTATE180:
        return {{w - (sp.x + dw), h - (sp.y + dh), w - sp.x, h - sp.y},
                {w - d.right, h - d.bottom, w - d.left, h - d.top}};
    case DXGI_MODE_ROTATION_ROTATE270:
        return {{sp.y, w - (sp.x + dw), sp.y + dh, w - sp.x}, {d.top, w - d.right, d.bottom, w - d.left}};
    default:
        return {{sp.x, sp.y, sp.x + dw, sp.y + dh}, d};
    }
}

// Uses the desktop's size, which is already rotated, where Move uses the image's. On a 1080x1920
// desktop with ROTATE90, {0,0,100,50} becomes {1030,0,1080,100}.
RECT DuplicationGeometry::DirtyDestination(const RECT &r) const
{
    const LONG ow = desktop_.right - desktop_.left;
    const LONG oh = desktop_.bottom - desktop_.top;
    switch (rotation_) {
    case DXGI_MODE_ROTATION_ROTATE90:
        return {ow - r.bottom, r.left, ow - r.top, r.right};
    case DXGI_MODE_ROTATION_ROTATE180:
        return {ow - r.right, oh - r.bottom, ow - r.left, oh - r.top};
    case DXGI_MODE_ROTATION_ROTATE270:
        return {r.top, oh - r.right, r.bottom, oh - r.left};
    default:
        return r;
    }
}

void DuplicationGeometry::DirtyVertices(const RECT &dirty, CaptureVertex out[6]) const
{
    const float l = float(dirty.left) / float(image_.cx);
    const float t = float(dirty.top) / float(image_.cy);
    const float r = float(dirty.right) / float(image_.cx);
    const float b = float(dirty.bottom) / float(image_.cy);
    struct UV {
        float u, v;
    };
    // Texture coordinates at the destination's (left,bottom), (left,top), (right,bottom), (right,top).
    UV lb{l, b}, lt{l, t}, rb{r, b}, rt{r, t};
    // The corners are reassigned to undo the turn: under ROTATE90 the destination's left edge
    // comes from the image's bottom edge, so its left bottom corner samples (r,b).
    switch (rotation_) {
    case DXGI_MODE_ROTATION_ROTATE90:
        lb = {r, b}, lt = {l, b}, rb = {r, t}, rt = {l, t};
        break;
    case DXGI_MODE_ROTATION_ROTATE180:
        lb = {r, t}, lt = {r, b}, rb = {l, t}, rt = {l, b};
        break;
    case DXGI_MODE_ROTATION_ROTATE270:
        lb = {l, t}, lt = {r, t}, rb = {l, b}, rt = {r, b};
        break;
    default:
        break;
    }
    const RECT d = DirtyDestination(dirty);
    const LONG cx = texture_.cx / 2;
    const LONG cy = texture_.cy / 2;
    // Maps texture pixels to clip space, with y flipped because it points up there. For a
    // 1920x1080 texture whose offset equals the desktop's corner, (0,0) becomes (-1,1) and
    // (1920,1080) becomes (1,-1).
    const auto vertex = [&](LONG x, LONG y, UV uv) {
        const float px = float(x + desktop_.left - offset_.x - cx) / float(cx);
        const float py = -float(y + desktop_.top - offset_.y - cy) / float(cy);
        return CaptureVertex{{px, py, 0.0f}, {uv.u, uv.v}};
    };
    out[0] = vertex(d.left, d.bottom, lb);
    out[1] = vertex(d.left, d.top, lt);
    out[2] = vertex(d.right, d.bottom, rb);
    out[3] = out[2];
    out[4] = out[1];
    out[5] = vertex(d.right, d.top, rt);
}
