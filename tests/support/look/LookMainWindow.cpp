/*
 * Embeds a main window in the look frame, then shows the frame and waits in two stages, for its
 * exposure and for the end of the start-up.
 */
#include "LookMainWindow.h"

#include "MainWindow.h"

#include <QTest>

#include <cstdio>

LookMainWindow::LookMainWindow(const MainWindowSubsystems &subsystems)
    : window(new MainWindow(false, &frame, nullptr, subsystems))
{
    // Drops the flags of a separate window, so that it lies inside the frame.
    window->setWindowFlags(Qt::Widget);
    frame.setCentralWidget(window);
}

LookMainWindow::~LookMainWindow()
{
    // Deleting a child removes it from its parent, so the frame does not delete it again.
    delete window;
}

bool LookMainWindow::ShowMaximised()
{
    frame.showMaximized();
    if (!QTest::qWaitForWindowExposed(&frame, 10000)) {
        std::fprintf(stderr, "the main window never showed\n");
        return false;
    }
    // The window finishes its start-up on the start page from a timer.
    if (!QTest::qWaitFor([this] { return window->Members().startUpContinued; }, 10000)) {
        std::fprintf(stderr, "the main window never finished its start-up\n");
        return false;
    }
    return true;
}
