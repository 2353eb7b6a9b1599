#include "FramelessScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

void CenterOnPrimaryScreen(QWidget *window)
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    window->move(available.center() - window->rect().center());
}

void FitMaximizedToWorkArea(QWidget *window)
{
    if (!window->isMaximized())
        return;
    // Through the native window: QWidget::setGeometry would take the maximised state away.
    QWindow *handle = window->windowHandle();
    if (!handle || !handle->screen())
        return;
    const QRect workArea = handle->screen()->availableGeometry();
    if (handle->geometry() != workArea)
        handle->setGeometry(workArea);
}
