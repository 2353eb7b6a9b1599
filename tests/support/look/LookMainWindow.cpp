#include "LookMainWindow.h"

#include "MainWindow.h"

#include <QEventLoop>
#include <QTest>
#include <QTimer>

#include <cstdio>

LookMainWindow::LookMainWindow(const MainWindowSubsystems &subsystems)
    : window(new MainWindow(false, &frame, nullptr, subsystems))
{
    window->setWindowFlags(Qt::Widget);
    frame.setCentralWidget(window);
}

LookMainWindow::~LookMainWindow()
{
    delete window;
}

bool LookMainWindow::ShowMaximised()
{
    frame.showMaximized();
    if (!QTest::qWaitForWindowExposed(&frame, 10000)) {
        std::fprintf(stderr, "the main window never showed\n");
        return false;
    }
    // The window finishes its start-up on the start page from a 100 ms timer; a
    // timer of the same interval started later fires after it.
    QEventLoop startedUp;
    QTimer::singleShot(100, &startedUp, &QEventLoop::quit);
    startedUp.exec();
    return true;
}
