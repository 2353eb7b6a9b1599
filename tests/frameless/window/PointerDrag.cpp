/*
 * Shared helpers for tests that move a real pointer on an X server. DragFollowed plays a whole
 * drag and uses PressCount to learn when the press has reached the application, while Settled
 * compares Qt's idea of a window's place with the server's.
 */
#include "PointerDrag.h"

#include "FramelessBar.h"
#include "TestPatience.h"
#include "XDesk.h"

#include <QApplication>
#include <QEvent>
#include <QTest>
#include <QWindow>

MainFrame::MainFrame()
{
    window.setMenuWidget(window.GetTitleBar());
    window.setCentralWidget(button);
    // The minimum size makes the button fill a large area, so clicks inside the window land on it
    // and are counted.
    button->setMinimumSize(850, 690);
    QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
}

bool Settled(const XDesk &desk, const QWidget &window, const QRect &where)
{
    return QTest::qWaitFor(
        [&] { return window.geometry() == where && desk.RootGeometry(&window) == where; }, TestPatience::EffectMs);
}

PressCount::PressCount(QWidget &window)
    : window(window)
{
    qApp->installEventFilter(this);
}

bool PressCount::eventFilter(QObject *watched, QEvent *event)
{
    // The filter sees events for each object in the application. Taking only QWindow receivers
    // counts a press once, not again for the widgets it is passed on to, and makes the cast below
    // valid.
    if (!watched->isWindowType() || event->type() != QEvent::MouseButtonPress)
        return false;
    // Also a press on a native child's own window.
    const QWindow *top = static_cast<QWindow *>(watched);
    while (top->parent())
        top = top->parent();
    if (top == window.windowHandle())
        ++presses;
    // Never consumes the event, so the press still does its normal work.
    return false;
}

bool DragFollowed(XDesk &desk, QWidget &window, const QPoint &from, const QPoint &travel)
{
    // Taken before the press: a window at (100, 100) dragged by (-40, 0) must end at (60, 100)
    // with its size unchanged.
    const QRect expected = desk.RootGeometry(&window).translated(travel);
    PressCount count(window);
    desk.MovePointer(from);
    // A manager still busy with the window's last change may take the press.
    if (desk.ManagerRuns() && !desk.SyncWithManager())
        return false;
    desk.Press();
    bool followed = QTest::qWaitFor([&] { return count.presses > 0; }, TestPatience::EffectMs);
    QCoreApplication::processEvents();
    if (followed && desk.ManagerRuns())
        followed = desk.SyncWithManager();
    // The pointer travels in two steps, so a travel of (-200, -50) passes through (-100, -25) and
    // gives motion on the way.
    desk.MovePointer(from + travel / 2);
    desk.MovePointer(from + travel);
    followed = followed && QTest::qWaitFor([&] { return desk.RootGeometry(&window) == expected; }, TestPatience::EffectMs);
    // Reached even when the window did not follow, so the button is not left held down for the
    // next step.
    desk.Release();
    return followed;
}
