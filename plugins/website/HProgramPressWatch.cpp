#include "HProgramPressWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

namespace Lumo {

namespace {

// Whether the X window is one of the program's that the modal window blocks.
bool IsBlockedWindow(xcb_window_t id)
{
    const QWindow *modal = QGuiApplication::modalWindow();
    if (!modal)
        return false;
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow *window : windows)
        if (window != modal && window->handle() && xcb_window_t(window->winId()) == id)
            return true;
    return false;
}

} // namespace

HProgramPressWatch::HProgramPressWatch(Pressed pressed)
    : m_pressed(std::move(pressed))
{
    QCoreApplication::instance()->installNativeEventFilter(this);
}

HProgramPressWatch::~HProgramPressWatch()
{
    if (QCoreApplication *application = QCoreApplication::instance())
        application->removeNativeEventFilter(this);
}

bool HProgramPressWatch::nativeEventFilter(const QByteArray &eventType, void *message, long *)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    if ((event->response_type & ~0x80) != XCB_BUTTON_PRESS)
        return false;
    const auto *press = static_cast<const xcb_button_press_event_t *>(message);
    if (IsBlockedWindow(press->event) && m_pressed)
        m_pressed();
    return false;
}

} // namespace Lumo
