#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a top-level window goes on its screen's available area: its wanted
// size bounded by the area less the frame the window manager adds, and a place
// that keeps the whole frame inside the area.
class HScreenFit
{
public:
    // `frame` is what the frame adds to the window's size (none before the
    // window was first shown).
    static QSize Size(const QSize &wanted, const QSize &frame, const QRect &available);
    // The top-left corner of `frameRect` moved as little as puts it inside
    // `available`; a frame larger than the area keeps its top-left corner in it.
    static QPoint Position(const QRect &frameRect, const QRect &available);
};
