#pragma once

#include <chrono>
#include <mutex>

namespace Reelcore {

// The playback position in media milliseconds, running on the monotonic clock
// (or set from the audio clock while audio plays). Read from any thread;
// written by the player's thread.
class ReelClock
{
public:
    using TimePoint = std::chrono::steady_clock::time_point;

    void Set(double ms); // keeps running or stopped
    void Run(bool running);
    double Now() const;
    // When the position reaches ms; far in the future while stopped.
    TimePoint When(double ms) const;

private:
    double PositionAt(TimePoint now) const;

    mutable std::mutex mutex; // guards every field
    double anchorMs = 0.0;
    TimePoint anchorTime = std::chrono::steady_clock::now();
    bool running = false;
};

} // namespace Reelcore
