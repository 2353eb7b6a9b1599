#pragma once

#include <QEvent>
#include <QPoint>
#include <Qt>

class QObject;
class QWidget;

// Delivers pointer events the way the window system does, through the application's
// event filters, without depending on a real pointer.
namespace MouseEvents {
// A mouse event at `local` in `widget` (its global position derived from the widget).
void Send(QWidget *widget, QEvent::Type type, const QPoint &local,
          Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons buttons = Qt::LeftButton);
// The same, delivered to the widget's native window first, as the platform does.
void SendToWindow(QWidget *window, QEvent::Type type, const QPoint &local,
                  Qt::MouseButton button = Qt::LeftButton, Qt::MouseButtons buttons = Qt::LeftButton);
void Hover(QWidget *widget, const QPoint &local);
}
