/*
 * Sets the X input focus over a connection of its own, opened and closed within the call.
 */
#include "HWindowFocus.h"

#include <QGuiApplication>

#include <xcb/xcb.h>

namespace HWindowFocus {

void Take(WId window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (!xcb_connection_has_error(connection)) {
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window), XCB_CURRENT_TIME);
        // The request waits in the output buffer; disconnecting without a flush would drop it.
        xcb_flush(connection);
    }
    xcb_disconnect(connection);
}

} // namespace HWindowFocus
