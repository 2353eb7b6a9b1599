#include "HProgramPressWatch.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace Lumo {

namespace {

// XInput 2's press of a pointer button, as far as its window: Qt selects the
// pointer's events of its windows through that extension where the server has
// it, and the core press comes only without it.
constexpr uint16_t kInputButtonPress = 4;
struct InputPress {
    uint8_t responseType;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t eventType;
    uint16_t device;
    uint32_t time;
    uint32_t detail;
    xcb_window_t root;
    xcb_window_t event;
};

// The server's number of the input extension; 0 off X or without it.
uint8_t InputExtension()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return 0;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    uint8_t opcode = 0;
    if (!xcb_connection_has_error(connection)) {
        const char name[] = "XInputExtension";
        xcb_query_extension_reply_t *reply = xcb_query_extension_reply(
            connection, xcb_query_extension(connection, uint16_t(std::strlen(name)), name), nullptr);
        if (reply && reply->present)
            opcode = reply->major_opcode;
        std::free(reply);
    }
    xcb_disconnect(connection);
    return opcode;
}

// Whether the X window is one of the program's that the modal window blocks:
// not the modal window itself nor one of its own (a notice shown during the
// edit answers its OK).
bool IsBlockedWindow(xcb_window_t id)
{
    const QWindow *modal = QGuiApplication::modalWindow();
    if (!modal)
        return false;
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow *window : windows)
        if (window->handle() && xcb_window_t(window->winId()) == id)
            return window != modal && !modal->isAncestorOf(window, QWindow::IncludeTransients);
    return false;
}

} // namespace

HProgramPressWatch::HProgramPressWatch(Pressed pressed)
    : m_pressed(std::move(pressed))
    , m_inputExtension(InputExtension())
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
    const uint8_t kind = event->response_type & ~0x80;
    xcb_window_t window = XCB_NONE;
    if (kind == XCB_BUTTON_PRESS) {
        window = static_cast<const xcb_button_press_event_t *>(message)->event;
    } else if (kind == XCB_KEY_PRESS) {
        window = static_cast<const xcb_key_press_event_t *>(message)->event;
    } else if (kind == XCB_GE_GENERIC && m_inputExtension != 0) {
        const auto *press = static_cast<const InputPress *>(message);
        if (press->extension == m_inputExtension && press->eventType == kInputButtonPress)
            window = press->event;
    }
    if (window == XCB_NONE || !IsBlockedWindow(window))
        return false;
    if (m_pressed)
        m_pressed();
    // Qt would drop the press all the same, after asking the window manager to
    // activate the blocked window: granted late, that took the keyboard from
    // the window the press brings forward. A key it drops too.
    return true;
}

} // namespace Lumo
