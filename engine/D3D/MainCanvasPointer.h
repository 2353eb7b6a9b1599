#pragma once

#include <DirectXMath.h>
#include <windows.h>

namespace Lumo {

class IHD3DAreaUnitBase;

// What the main canvas's pointer handling and its frame share: the buttons,
// upright corner sets, exact point comparison and the handles of a selected
// area.
namespace MainCanvasPointer {

constexpr int kLeftButton = 1;
constexpr int kRightButton = 2;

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
// resizes (mode 2), a corner within 10 outside them rotates (mode 3); -1 else.
int HandleMode(IHD3DAreaUnitBase *unit, POINTF point, float scale, int &handle, float &angle);

} // namespace MainCanvasPointer

} // namespace Lumo
