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

} // namespace

qint64 HMonotonicClock::NowNs()
{
    return currentSource.load(std::memory_order_relaxed)();
}

void HMonotonicClock::SetSource(Source source)
{
    currentSource.store(source ? source : &SteadyClockNs, std::memory_order_relaxed);
}

} // namespace Lumo
