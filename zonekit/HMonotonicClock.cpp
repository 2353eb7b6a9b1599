/*
 * Reads go through one of two atomic function pointers, so a source can be swapped while other
 * threads are asking for the time. LocalTime is built on LocalNow and so follows the same local
 * source.
 */
#include "HMonotonicClock.h"

#include <atomic>
#include <chrono>

namespace Lumo {

namespace {

qint64 SteadyClockNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

std::atomic<HMonotonicClock::Source> currentSource{&SteadyClockNs};

QDateTime SystemLocalNow()
{
    return QDateTime::currentDateTime();
}

std::atomic<HMonotonicClock::LocalSource> currentLocalSource{&SystemLocalNow};

} // namespace

qint64 HMonotonicClock::NowNs()
{
    return currentSource.load(std::memory_order_relaxed)();
}

void HMonotonicClock::SetSource(Source source)
{
    // Storing the default in place of null keeps the pointer callable, so NowNs needs no check.
    currentSource.store(source ? source : &SteadyClockNs, std::memory_order_relaxed);
}

QDateTime HMonotonicClock::LocalNow()
{
    return currentLocalSource.load(std::memory_order_relaxed)();
}

QTime HMonotonicClock::LocalTime()
{
    return LocalNow().time();
}

void HMonotonicClock::SetLocalSource(LocalSource source)
{
    currentLocalSource.store(source ? source : &SystemLocalNow, std::memory_order_relaxed);
}

} // namespace Lumo
