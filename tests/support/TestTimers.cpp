/*
 * Runs the event loop until a marker timer fires, one millisecond late so that timers due at ms
 * count.
 */
#include "TestTimers.h"

#include "TestPatience.h"

#include <QSignalSpy>
#include <QTimer>

namespace TestTimers {

bool RunTimersDueWithin(int ms)
{
    QTimer marker;
    marker.setSingleShot(true);
    marker.setTimerType(Qt::PreciseTimer);
    QSignalSpy fired(&marker, &QTimer::timeout);
    marker.start(ms + 1);
    return fired.wait(TestPatience::EffectMs);
}

} // namespace TestTimers
