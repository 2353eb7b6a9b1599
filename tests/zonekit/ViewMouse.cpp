/*
 * Builds mouse events, delivers them synchronously to a viewport, and waits for their effects by
 * running the event loop.
 */
#include "ViewMouse.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QWidget>

namespace ViewMouse {

namespace {

void Send(QWidget *viewport, QEvent::Type type, QPoint pos, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, pos, pos, viewport->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(viewport, &event);
}

} // namespace

void Press(QWidget *viewport, QPoint pos, Qt::MouseButton button)
{
    Send(viewport, QEvent::MouseButtonPress, pos, button, button);
}

void Move(QWidget *viewport, QPoint pos, Qt::MouseButtons buttons)
{
    // A move is caused by no button; those held down go in the second argument.
    Send(viewport, QEvent::MouseMove, pos, Qt::NoButton, buttons);
}

void Release(QWidget *viewport, QPoint pos, Qt::MouseButton button)
{
    Send(viewport, QEvent::MouseButtonRelease, pos, button, Qt::NoButton);
}

bool WaitUntil(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    // Asked once more, so a condition met during the last round of events still counts after the
    // time is up.
    return done();
}

} // namespace ViewMouse
