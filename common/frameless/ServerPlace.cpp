/*
 * Talks to the X server and the window manager directly over xcb, for what Qt's own record of a
 * window may have wrong or late. The queries wait for a reply and turn device pixels into Qt's
 * logical ones; the requests to a manager are client messages sent to the root window, and nothing
 * here waits to learn whether they were obeyed. Most of it runs on a private connection, while the
 * server-side move must use Qt's. Functions given a window go through ConnectionFor, whose null
 * result makes them do nothing or fall back on Qt's values.
 */
#include "ServerPlace.h"

#include "FramelessHitTest.h"

#include <QGuiApplication>
#include <QMoveEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QX11Info>

#include <xcb/xcb.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// A connection of our own, kept for the process: Qt's is not public, and any
// connection is answered with the server's present state.
xcb_connection_t *ServerConnection()
{
    // Opened at the first call and not retried. xcb_connect returns an object even on failure, so
    // the error check is what tells, and being made at each call it also notices a connection that
    // broke later.
    static xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    return xcb_connection_has_error(connection) ? nullptr : connection;
}

// xcb hands out replies allocated with malloc that the caller must release with free, on every
// path out.
template<typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&free)>;

// The connection when the window is a native X window, else none.
xcb_connection_t *ConnectionFor(const QWindow *window)
{
    // Callers read the screen's ratio and call winId(), which would create a native window where
    // there is none yet; both are settled here.
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !window->handle() || !window->screen())
        return nullptr;
    return ServerConnection();
}

// Asked once for each name: an atom lasts as long as the server.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    // The 0 lets the server create an unknown name, so XCB_NONE here means that no answer came.
    // Callers keep the result in a static, that one included.
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t(XCB_NONE);
}

xcb_window_t RootOf(xcb_connection_t *connection)
{
    return xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
}

// The atoms a window's property lists; none when it is not such a list.
std::vector<xcb_atom_t> AtomsOf(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    // The limit of 4096 counts units of four bytes, so it is 4096 atoms. A missing property comes
    // back with format 0, and one of another type without any value, which gives an empty list.
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 4096),
                               nullptr),
        &free);
    if (!reply || reply->format != 32)
        return {};
    const auto *listed = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 12 bytes are 3 atoms.
    return std::vector<xcb_atom_t>(listed, listed + xcb_get_property_value_length(reply.get()) / sizeof(xcb_atom_t));
}

} // namespace

std::optional<QRect> ServerGeometry(const QWindow *window)
{
    xcb_connection_t *connection = ConnectionFor(window);
    if (!connection)
        return std::nullopt;
    const xcb_window_t id = xcb_window_t(window->winId());
    const xcb_window_t root = RootOf(connection);
    // All three requests go out before the first reply is awaited, so they cost about one round
    // trip and not three.
    const xcb_get_window_attributes_cookie_t stateAsked = xcb_get_window_attributes(connection, id);
    const xcb_get_geometry_cookie_t sizeAsked = xcb_get_geometry(connection, id);
    // The geometry reply places a window relative to its parent, which is the manager's frame once
    // the window is reparented. Translating the window's own (0, 0) to the root gives its place on
    // the screen.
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
    // Sizes are divided by the ratio and rounded: 1601 device pixels at a ratio of 2 are 801
    // logical ones.
    return QRect(NativeToLogical(QPoint(place->dst_x, place->dst_y), ratio, screen->geometry().topLeft()),
                 QSize(qRound(size->width / ratio), qRound(size->height / ratio)));
}

QRect FrameOnScreen(const QWidget *window)
{
    return window->windowFlags().testFlag(Qt::FramelessWindowHint) ? window->geometry() : window->frameGeometry();
}

QRect FrameOnServer(const QWidget *window)
{
    const QRect frame = FrameOnScreen(window);
    const std::optional<QRect> server = window->windowHandle() ? ServerGeometry(window->windowHandle()) : std::nullopt;
    if (!server)
        return frame;
    const QRect client = window->geometry();
    // Qt supplies the thickness of the frame, the server the place. If Qt has the client at (100,
    // 130) and the frame at (96, 100), a client that the server has at (300, 230) gets a frame
    // starting at (296, 200). For a frameless window all four differences are 0.
    return server->adjusted(frame.left() - client.left(), frame.top() - client.top(), frame.right() - client.right(),
                            frame.bottom() - client.bottom());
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
    // Runs also when setPosition was skipped: the native window's record may be right already
    // while the widget's still lags. The result true says that the server answered, not that
    // something moved.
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
    // The new place comes first, the old one second. Sent to the native window, the event takes
    // the path of a real move to the widget, and sendEvent returns only once it is handled.
    QMoveEvent move(native, widget);
    QCoreApplication::sendEvent(handle, &move);
}

std::optional<QMargins> ManagerFrame(const QWindow *window)
{
    xcb_connection_t *connection = ConnectionFor(window);
    if (!connection)
        return std::nullopt;
    static const xcb_atom_t extents = Atom(connection, "_NET_FRAME_EXTENTS");
    if (extents == XCB_NONE)
        return std::nullopt;
    const Owned<xcb_get_property_reply_t> reply(
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, xcb_window_t(window->winId()), extents,
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr),
        &free);
    // All four 32-bit values, 16 bytes, must be there before they are read below.
    if (!reply || reply->format != 32 || xcb_get_property_value_length(reply.get()) < int(4 * sizeof(uint32_t)))
        return std::nullopt;
    // Left, right, top, bottom.
    const auto *sides = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    const qreal ratio = window->screen()->devicePixelRatio();
    const auto logical = [ratio](uint32_t side) { return qRound(side / ratio); };
    // QMargins takes left, top, right, bottom, hence the order 0, 2, 1, 3. An announced 4, 4, 30,
    // 4 at a ratio of 2 becomes left 2, top 15, right 2, bottom 2.
    const QMargins frame(logical(sides[0]), logical(sides[2]), logical(sides[1]), logical(sides[3]));
    if (frame.isNull())
        return std::nullopt;
    return frame;
}

void AskManagerFrame(const QWindow *window)
{
    xcb_connection_t *connection = ConnectionFor(window);
    if (!connection)
        return;
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window->winId());
    static const xcb_atom_t requestType = Atom(connection, "_NET_REQUEST_FRAME_EXTENTS");
    request.type = requestType;
    if (request.type == XCB_NONE)
        return;
    // The root is the target because a manager selects these events there; request.window names
    // the window that is meant.
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    // xcb only queues a request, and no reply is awaited here that would push it out.
    xcb_flush(connection);
}

void SetTransientFor(const QWindow *window, quint32 opener)
{
    xcb_connection_t *connection = ConnectionFor(window);
    if (!connection)
        return;
    const xcb_window_t id = xcb_window_t(window->winId());
    if (opener == 0)
        xcb_delete_property(connection, id, XCB_ATOM_WM_TRANSIENT_FOR);
    else
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 32, 1,
                            &opener);
    xcb_flush(connection);
}

void NeverOfferKeyboard(const QWindow *window)
{
    xcb_connection_t *connection = ConnectionFor(window);
    if (!connection)
        return;
    static const xcb_atom_t protocols = Atom(connection, "WM_PROTOCOLS");
    static const xcb_atom_t takeFocus = Atom(connection, "WM_TAKE_FOCUS");
    if (protocols == XCB_NONE || takeFocus == XCB_NONE)
        return;
    const xcb_window_t id = xcb_window_t(window->winId());
    std::vector<xcb_atom_t> kept = AtomsOf(connection, id, protocols);
    // Without WM_TAKE_FOCUS in the list nothing is written. That covers a failed read too, whose
    // empty list would otherwise wipe out the other protocols.
    const auto taken = std::remove(kept.begin(), kept.end(), takeFocus);
    if (taken == kept.end())
        return;
    kept.erase(taken, kept.end());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, protocols, XCB_ATOM_ATOM, 32, uint32_t(kept.size()),
                        kept.data());
    xcb_flush(connection);
}

bool StartServerMove(const QWindow *window, const QPoint &globalPos)
{
    xcb_connection_t *connection = ConnectionFor(window);
    if (!connection)
        return false;
    static const xcb_atom_t supported = Atom(connection, "_NET_SUPPORTED");
    static const xcb_atom_t moveResize = Atom(connection, "_NET_WM_MOVERESIZE");
    // Read at each call, unlike the atoms: another manager may have taken over since the last one.
    const std::vector<xcb_atom_t> offered = AtomsOf(connection, RootOf(connection), supported);
    if (moveResize == XCB_NONE || std::find(offered.begin(), offered.end(), moveResize) == offered.end())
        return false;
    const QScreen *screen = window->screen();
    // The manager expects root coordinates in device pixels.
    const QPoint native = LogicalToNative(globalPos, screen->devicePixelRatio(), screen->geometry().topLeft());
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = xcb_window_t(window->winId());
    request.type = moveResize;
    request.data.data32[0] = uint32_t(native.x());
    request.data.data32[1] = uint32_t(native.y());
    request.data.data32[2] = 8; // _NET_WM_MOVERESIZE_MOVE
    request.data.data32[3] = XCB_BUTTON_INDEX_1;
    request.data.data32[4] = 1; // asked by an application
    // The press gave Qt's connection the pointer: the manager can grab it only
    // once that connection lets it go.
    xcb_connection_t *qt = QX11Info::connection();
    xcb_ungrab_pointer(qt, XCB_CURRENT_TIME);
    // Must follow the ungrab on the same connection. The server handles the requests of one
    // connection in order; sent over our own, this could reach the manager while the pointer is
    // still grabbed.
    xcb_send_event(qt, 0, RootOf(qt), XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(qt);
    // Says only that the move was asked for, not that it has begun.
    return true;
}

void AskManagerToActivate(quint32 window)
{
    // The target may belong to another program, so there is no QWindow to give to ConnectionFor;
    // the platform is tested directly.
    xcb_connection_t *connection =
        QGuiApplication::platformName() == QLatin1String("xcb") ? ServerConnection() : nullptr;
    if (!connection || window == 0)
        return;
    static const xcb_atom_t active = Atom(connection, "_NET_ACTIVE_WINDOW");
    if (active == XCB_NONE)
        return;
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = active;
    request.data.data32[0] = 2; // asked by a task bar: not weighed against the user's last act
    request.data.data32[1] = XCB_CURRENT_TIME;
    xcb_send_event(connection, 0, RootOf(connection),
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
}

bool PointerButtonHeld()
{
    xcb_connection_t *connection =
        QGuiApplication::platformName() == QLatin1String("xcb") ? ServerConnection() : nullptr;
    if (!connection)
        return QGuiApplication::mouseButtons() != Qt::NoButton;
    const Owned<xcb_query_pointer_reply_t> pointer(
        xcb_query_pointer_reply(connection, xcb_query_pointer(connection, RootOf(connection)), nullptr), &free);
    constexpr uint16_t buttons = XCB_KEY_BUT_MASK_BUTTON_1 | XCB_KEY_BUT_MASK_BUTTON_2 | XCB_KEY_BUT_MASK_BUTTON_3;
    // The mask also carries modifier keys such as Shift, and wheel steps as buttons 4 and 5, so
    // only the first three buttons count. Without a reply the answer is false.
    return pointer && (pointer->mask & buttons) != 0;
}

void TakeKeyboardFocus(const QWindow *window)
{
    xcb_connection_t *connection = ConnectionFor(window);
    if (!connection)
        return;
    // XCB_INPUT_FOCUS_PARENT tells the server to pass the focus to the window's parent should the
    // window stop being viewable.
    xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, xcb_window_t(window->winId()), XCB_CURRENT_TIME);
    xcb_flush(connection);
}
