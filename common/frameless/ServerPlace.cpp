#include "ServerPlace.h"

#include "FramelessHitTest.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace {

// A connection of our own, kept for the process: Qt's is not public, and any
// connection is answered with the server's present state.
xcb_connection_t *ServerConnection()
{
    static xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    return xcb_connection_has_error(connection) ? nullptr : connection;
}

template<typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&free)>;

} // namespace

std::optional<QRect> ServerGeometry(const QWindow *window)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->handle() || !window->screen())
        return std::nullopt;
    xcb_connection_t *connection = ServerConnection();
    if (!connection)
        return std::nullopt;
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_get_window_attributes_cookie_t stateAsked = xcb_get_window_attributes(connection, id);
    const xcb_get_geometry_cookie_t sizeAsked = xcb_get_geometry(connection, id);
    const xcb_translate_coordinates_cookie_t placeAsked = xcb_translate_coordinates(connection, id, root, 0, 0);
    const Owned<xcb_get_window_attributes_reply_t> state(
        xcb_get_window_attributes_reply(connection, stateAsked, nullptr), &free);
    const Owned<xcb_get_geometry_reply_t> size(xcb_get_geometry_reply(connection, sizeAsked, nullptr), &free);
    const Owned<xcb_translate_coordinates_reply_t> place(
        xcb_translate_coordinates_reply(connection, placeAsked, nullptr), &free);
    if (!state || state->map_state != XCB_MAP_STATE_VIEWABLE || !size || !place)
        return std::nullopt;
    const QScreen *screen = window->screen();
    const qreal ratio = screen->devicePixelRatio();
    return QRect(NativeToLogical(QPoint(place->dst_x, place->dst_y), ratio, screen->geometry().topLeft()),
                 QSize(qRound(size->width / ratio), qRound(size->height / ratio)));
}

bool FollowServerPlace(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle || !window->isVisible())
        return false;
    const std::optional<QRect> server = ServerGeometry(handle);
    if (!server)
        return false;
    // Asking for the place the window has changes nothing on the server, but
    // Qt takes it as the native window's place at once. The size asked with it
    // is Qt's: while the server's differs, its notice is still to come.
    if (server->size() == handle->size() && server->topLeft() != handle->position())
        handle->setPosition(server->topLeft());
    FollowNativePlace(window);
    return true;
}

void FollowNativePlace(QWidget *window)
{
    QWindow *handle = window->windowHandle();
    if (!handle || !window->isVisible())
        return;
    const QPoint native = handle->geometry().topLeft();
    const QPoint widget = window->geometry().topLeft();
    if (native == widget)
        return;
    QMoveEvent move(native, widget);
    QCoreApplication::sendEvent(handle, &move);
}
