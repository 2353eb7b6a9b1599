/*
 * Serves both clocks as a start time plus one shared count of driven milliseconds, so they move in
 * step.
 */
#include "DrivenClock.h"

#include <HMonotonicClock.h>

#include <QDateTime>

#include <atomic>

namespace DrivenClock {

namespace {

qint64 startNs = 0;
QDateTime startLocal;
// Atomic, so other threads can read the time during Advance.
std::atomic<qint64> drivenMs{0};

qint64 NowNs()
{
    return startNs + drivenMs.load() * 1'000'000;
}

QDateTime LocalNow()
{
    return startLocal.addMSecs(drivenMs.load());
}

} // namespace

void Take()
{
    // Start times and count are set before the sources are installed, which read them.
    startNs = Lumo::HMonotonicClock::NowNs();
    startLocal = Lumo::HMonotonicClock::LocalNow();
    drivenMs = 0;
    Lumo::HMonotonicClock::SetSource(&NowNs);
    Lumo::HMonotonicClock::SetLocalSource(&LocalNow);
}

void Release()
{
    Lumo::HMonotonicClock::SetSource(nullptr);
    Lumo::HMonotonicClock::SetLocalSource(nullptr);
}

void Advance(qint64 ms)
{
    drivenMs += ms;
}

} // namespace DrivenClock
