#pragma once

#include <QPoint>
#include <QRect>
#include <Qt>

class QWidget;

// The non-client hit codes of a frameless window, with the values Windows gives them.
namespace HitTest {
constexpr int Nowhere = 0;
constexpr int Caption = 2;
constexpr int Left = 10;
constexpr int Right = 11;
constexpr int Top = 12;
constexpr int TopLeft = 13;
constexpr int TopRight = 14;
constexpr int Bottom = 15;
constexpr int BottomLeft = 16;
constexpr int BottomRight = 17;
}

// Width of the resize band along the edges: the system frame and padded border
// metrics over the device pixel ratio; none unless the window is in its normal state.
int FrameBorderWidth(Qt::WindowStates state, qreal ratio);

// The code for a logical point inside the frame rectangle: the side and bottom bands
// are `border` wide, the top row is `captionBand` high and its first `border` pixels
// are the top edge.
int ZoneHitTest(const QRect &frame, const QPoint &point, int border, int captionBand);

// Native screen pixels to logical ones and back, for a screen whose top-left is `origin`.
QPoint NativeToLogical(const QPoint &native, qreal ratio, const QPoint &origin);
QPoint LogicalToNative(const QPoint &logical, qreal ratio, const QPoint &origin);

// The whole hit test of a top-level window at a native screen point: nothing for a
// full-screen window, the bottom-right corner over an enabled size grip, else the zones.
int NativeHitTest(const QWidget *window, const QPoint &native, int captionBand);

// The edges a resize code moves (none for the other codes), and the cursor that shows it.
Qt::Edges HitCodeEdges(int code);
Qt::CursorShape HitCodeCursor(int code);
