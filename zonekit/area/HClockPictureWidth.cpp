/*
 * Compares a new picture with the one kept and either stretches it or stores it as it came.
 */
#include "HClockPictureWidth.h"

namespace Lumo {

bool HClockPictureWidth::Take(const QImage &fresh)
{
    if (fresh.isNull())
        return false;
    const int narrower = last.width() - fresh.width();
    // The first picture has no earlier width to keep.
    if (!last.isNull() && fresh.height() == last.height() && narrower > 0 && narrower < 50)
        last = fresh.scaledToWidth(last.width(), Qt::FastTransformation);
    else
        last = fresh;
    return true;
}

} // namespace Lumo
