#pragma once

class QWidget;

// True once the X server's screen shows what the shown window painted, at its
// centre: a screen capture started earlier could still see the old desktop.
bool WaitUntilTheScreenShows(QWidget &window);
