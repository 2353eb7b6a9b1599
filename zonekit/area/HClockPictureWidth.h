#pragma once

#include "ZonekitGlobal.h"

#include <QImage>

namespace Lumo {

// The picture a clock area shows, kept from jittering in width as its digits
// change: a new picture of the last one's height and 1 to 49 pixels narrower is
// stretched (fast, keeping its proportions) to the last one's width; any other
// picture is taken as it is. Used by one thread at a time.
class ZONEKIT_EXPORT HClockPictureWidth {
public:
    // Takes a new picture by that rule; false for a null one, which changes nothing.
    bool Take(const QImage &fresh);
    const QImage &Picture() const { return last; }

private:
    QImage last;
};

} // namespace Lumo
