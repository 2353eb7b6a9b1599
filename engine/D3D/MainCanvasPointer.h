#pragma once

#include <DirectXMath.h>
#include <windows.h>

namespace Lumo {

class IHD3DAreaUnitBase;

// What the main canvas's pointer handling and its frame share, and the screen
// preview canvas with them: the buttons, upright corner sets, exact point
// comparison and the handles of a selected area.
namespace MainCanvasPointer {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;
// Screen pixels around a selected area's border that resize it, and around its
// corners that rotate it.
constexpr float kBorderTolerance = 3.0f;
constexpr float kCornerTolerance = 10.0f;

// Corners top-left, top-right, bottom-right, bottom-left of an upright rectangle.
DirectX::XMFLOAT4X4 Rectangle(float left, float top, float right, float bottom);
// Bit for bit, as a click and its press compare.
bool SamePoint(const POINTF &a, const POINTF &b);
POINTF CornerOf(const DirectX::XMFLOAT4X4 &corners, int index);
float Degrees(POINTF from, POINTF to);
// The direction a handle faces: an edge's normal, a corner's outer bisector.
// Corners run TL, TR, BR, BL; handles 1 left, 3 top, 5 right, 7 bottom and
// 2 TL, 4 TR, 6 BR, 8 BL.
float HandleAngle(const DirectX::XMFLOAT4X4 &corners, int handle);
bool IsCorner(int handle);
// The handle of a selected area near point: a border within 3 screen pixels
// resizes (mode 2), a corner within 10 outside them rotates (mode 3) where
// rotation is enabled; -1 else.
int HandleMode(IHD3DAreaUnitBase *unit, POINTF point, float scale, int &handle, float &angle,
               bool rotationEnabled = true);
// Turns the unit about its centre so that its unrotated corner handle points
// at point; returns the angle it was turned to. An edge handle turns nothing.
float RotateByHandle(IHD3DAreaUnitBase *unit, POINTF point, int handle);

} // namespace MainCanvasPointer

} // namespace Lumo
