#pragma once

#include <QImage>

// Moves the text of a prepared text picture into place within the picture's
// own size: the smallest box holding every non-blank pixel (one whose red,
// green and blue are not all 0; alpha does not count) is placed left, centred
// or right (hAlign 0, 1, 2), then top, centred or bottom (vAlign 0, 1, 2), on
// a transparent background. Other alignment values count as left and top; a
// picture without a non-blank pixel comes back fully transparent.
class HTextImageAlign
{
public:
    static QImage Realigned(const QImage &picture, int hAlign, int vAlign);
};
