#pragma once

#include "ZonekitGlobal.h"

#include <QDateTime>
#include <QTime>
#include <QtGlobal>

namespace Lumo {

// The clocks behind every time of the units, the engine and the content
// painters: a monotonic clock in nanoseconds and the local date and time. Tests
// swap their sources to run frames and faces at chosen times instead of sleeping.
class ZONEKIT_EXPORT HMonotonicClock {
public:
    using Source = qint64 (*)();
    using LocalSource = QDateTime (*)();

    static qint64 NowNs();
    // nullptr restores the system's steady clock.
    static void SetSource(Source source);

    // The local date and time, and its time of day.
    static QDateTime LocalNow();
    static QTime LocalTime();
    // nullptr restores the system's clock.
    static void SetLocalSource(LocalSource source);
};

} // namespace Lumo
