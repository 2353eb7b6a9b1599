/*
 * Keeps the position as an anchor, a media time paired with the steady-clock moment it was taken,
 * and works out the rest when asked, so nothing has to tick.
 */
#include "ReelClock.h"

namespace Reelcore {

using Clock = std::chrono::steady_clock;

void ReelClock::Set(double ms)
{
    std::lock_guard<std::mutex> lock(mutex);
    anchorMs = ms;
    anchorTime = Clock::now();
}

void ReelClock::Run(bool run)
{
    std::lock_guard<std::mutex> lock(mutex);
    if (run == running)
        return;
    const TimePoint now = Clock::now();
    // Folds the time run so far into the anchor before the flag flips: 100 ms run on for 40 stops
    // at 140.
    anchorMs = PositionAt(now);
    anchorTime = now;
    running = run;
}

double ReelClock::Now() const
{
    std::lock_guard<std::mutex> lock(mutex);
    return PositionAt(Clock::now());
}

ReelClock::TimePoint ReelClock::When(double ms) const
{
    std::lock_guard<std::mutex> lock(mutex);
    if (!running)
        return TimePoint::max();
    return anchorTime + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms - anchorMs));
}

double ReelClock::PositionAt(TimePoint now) const
{
    if (!running)
        return anchorMs;
    return anchorMs + std::chrono::duration<double, std::milli>(now - anchorTime).count();
}

} // namespace Reelcore
