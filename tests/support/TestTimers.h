#pragma once

// Qt timers of the calling thread, driven by what must come after them.
namespace TestTimers {

// Returns once every timer of this thread that falls due within ms from now has
// fired: Qt fires due timers in the order of their deadlines, so a precise timer
// started now with a longer interval fires after them. False when even that
// timer did not fire within the test's patience.
bool RunTimersDueWithin(int ms);

} // namespace TestTimers
