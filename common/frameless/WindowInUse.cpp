/*
 * Chooses which window should have the keyboard and activates it. IsWorkWindow is the one test
 * that a remembered owner and the candidates of WindowInUse both have to pass.
 */
#include "WindowInUse.h"

#include <QApplication>
#include <QMainWindow>
#include <QWidget>

bool IsWorkWindow(const QWidget *window)
{
    // windowType() drops the hint flags but keeps the full type, so a popup or tool window, whose
    // type includes the Window bit, equals neither value.
    const Qt::WindowType type = window->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && window->isVisible() && !window->isMinimized()
        && !window->windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus)
        && !window->testAttribute(Qt::WA_ShowWithoutActivating);
}

QWidget *WindowInUse(const QWidget *except)
{
    QWidget *active = QApplication::activeWindow();
    if (active && active != except && IsWorkWindow(active))
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        if (window != except && qobject_cast<QMainWindow *>(window) && IsWorkWindow(window))
            return window;
    return nullptr;
}

void GiveKeyboardBack(QWidget *owner, const QWidget *leaving)
{
    if (!owner || !IsWorkWindow(owner))
        owner = WindowInUse(leaving);
    if (owner)
        owner->activateWindow();
}
