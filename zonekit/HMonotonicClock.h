#pragma once

#include "ZonekitGlobal.h"

#include <QtGlobal>

namespace Lumo {

// The monotonic clock behind every time of the units and the engine, in
// nanoseconds. Tests swap its source to run frames at chosen times instead of
// sleeping.
class ZONEKIT_EXPORT HMonotonicClock {
public:
    using Source = qint64 (*)();

    static qint64 NowNs();
    // nullptr restores the system's steady clock.
    static void SetSource(Source source);
};

} // namespace Lumo
