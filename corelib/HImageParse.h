#pragma once

#include "CorelibGlobal.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace Lumo {

// Building and drawing large pictures.
class CORELIB_EXPORT HImageParse
{
public:
    // The largest picture the system builds: 16384 pixels on either side, the
    // largest texture side of the device and of a text picture (a 32-bit picture
    // of that size takes 1 GiB).
    static QSize GetQtImageMaxSize();
    // Draws source scaled, smoothly, into the whole of the pre-sized target; returns target.
    static QImage &ImageScale(QImage &target, const QImage &source);
    // Draws the sourceRect part of source into target with its top-left corner at
    // `at`, blended over what is there, or replacing it when `replace` is set; returns target.
    static QImage &ImageRangeDraw(QImage &target, const QImage &source, QPoint at, QRect sourceRect, bool replace);
};

} // namespace Lumo
