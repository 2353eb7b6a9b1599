#pragma once

#include <QtGlobal>

// The engine's and the areas' clocks (monotonic and local) driven by the bench:
// time stands until Advance moves it, so minutes on air take a few real seconds.
namespace DrivenClock {

// Swaps the clocks for the driven ones, starting at the real times now.
void Take();
// Gives the clocks back to the system.
void Release();
void Advance(qint64 ms);

} // namespace DrivenClock
