#pragma once

#include "LookFrame.h"
#include "MainWindowSubsystems.h"

#include <QPointer>

class MainWindow;

// The main window in the program's frame, put there as the program does at
// start-up, with the given subsystems (none: the window alone).
class LookMainWindow
{
public:
    explicit LookMainWindow(const MainWindowSubsystems &subsystems = {});
    // The window ends first: it still talks to its frame while it ends.
    ~LookMainWindow();

    LookFrame &Frame() { return frame; }
    MainWindow &Window() { return *window; }

    // Shows the frame maximised and returns once it is on screen and the window has
    // finished its start-up on the start page; false (said on stderr) when it never showed.
    bool ShowMaximised();

private:
    LookFrame frame;
    QPointer<MainWindow> window;
};
