#pragma once

#include <QWindow>

// The keyboard focus of the window system, for a window of this process.
namespace HWindowFocus {

// Gives the shown `window` the keyboard focus at the X server's present time.
// Qt asks with the time of the last event this process saw, which the server
// refuses when another program took the focus later: a host that waited hidden
// would open without it. Nothing outside X.
void Take(WId window);

} // namespace HWindowFocus
