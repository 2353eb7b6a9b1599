#include "FramelessScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

void CenterOnPrimaryScreen(QWidget *window)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    window->move(available.center() - window->rect().center());
}

void ShowMaximizedCentred(QWidget *window)
{
    window->adjustSize();
    CenterOnPrimaryScreen(window);
    window->showMaximized();
}

void FitMaximizedToWorkArea(QWidget *window)
{
    if (!window->isMaximized())
        return;
    // Before the first show the native geometry would be overwritten by the
    // widget's own when it is shown: fit once it is on screen.
    if (!window->isVisible()) {
        QTimer::singleShot(0, window, [window] { FitMaximizedToWorkArea(window); });
        return;
    }
    // Through the native window: QWidget::setGeometry would take the maximised state away.
    QWindow *handle = window->windowHandle();
    if (!handle || !handle->screen())
        return;
    const QRect workArea = handle->screen()->availableGeometry();
    if (handle->geometry() != workArea)
        handle->setGeometry(workArea);
}
