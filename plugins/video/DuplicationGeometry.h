#pragma once

#include <dxgi.h>

// One vertex of the dirty-rectangle quads: position, then texture coordinate (20 bytes).
struct CaptureVertex {
    float position[3];
    float texcoord[2];
};

// Where a frame's move and dirty rectangles land in the capture texture, by
// the output's rotation. The image is the acquired desktop image; the desktop
// is the output's rectangle in desktop coordinates, the offset the desktop
// position of the capture texture's top-left corner.
class DuplicationGeometry
{
public:
    struct MoveCopy {
        RECT source;
        RECT destination;
    };

    DuplicationGeometry(DXGI_MODE_ROTATION rotation, const RECT &desktop, POINT offset, SIZE texture, SIZE image);

    MoveCopy Move(const DXGI_OUTDUPL_MOVE_RECT &move) const;
    RECT DirtyDestination(const RECT &dirty) const;
    // Two triangles: the destination corners (left,bottom), (left,top),
    // (right,bottom), (right,bottom), (left,top), (right,top).
    void DirtyVertices(const RECT &dirty, CaptureVertex out[6]) const;

private:
    DXGI_MODE_ROTATION rotation_;
    RECT desktop_;
    POINT offset_;
    SIZE texture_;
    SIZE image_;
};
