/*
 * Builds Qt pointer events by hand and delivers them synchronously, so their effects have happened
 * when a call returns, apart from what the receiver itself defers.
 */
#include "MouseEvents.h"

#include <QCoreApplication>
#include <QHoverEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace MouseEvents {

void Send(QWidget *widget, QEvent::Type type, const QPoint &local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, local, widget->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

void SendToWindow(QWidget *window, QEvent::Type type, const QPoint &local, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    // The local point is given twice because this constructor takes a window position too, and for
    // a top-level window both are the same.
    QMouseEvent event(type, local, local, window->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(window->windowHandle(), &event);
}

void Hover(QWidget *widget, const QPoint &local)
{
    QHoverEvent event(QEvent::HoverMove, local, local);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace MouseEvents
