/*
 * Finds other programs' windows whose WM_TRANSIENT_FOR names one of ours, and moves them, over an
 * X connection separate from Qt's. The constructor asks for the root's substructure events, and
 * TakeEvents, woken by the socket notifier, turns them into Changed. KeptAbove then reads the
 * windows anew, as no list is kept between calls, and MoveFrameTo takes one of its entries.
 * Without a connection both return at once.
 */
#include "OtherProgramsWindows.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace {

// xcb hands out replies allocated with malloc, so the caller must release them with free, not
// delete.
template<typename Reply>
using Owned = std::unique_ptr<Reply, decltype(&free)>;

// The 0 makes the server create a name it does not know, so XCB_NONE comes back only when the
// request fails. Waits for the server's answer.
xcb_atom_t Atom(xcb_connection_t *connection, const char *name)
{
    const Owned<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr),
        &free);
    return reply ? reply->atom : xcb_atom_t(XCB_NONE);
}

// Server pixels to Qt's logical ones.
qreal PixelRatio()
{
    return qGuiApp->devicePixelRatio();
}

} // namespace

OtherProgramsWindows::OtherProgramsWindows(QObject *parent)
    : QObject(parent)
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    connection_ = xcb_connect(nullptr, nullptr);
    // xcb_connect returns an object even on failure, and that too must be disconnected. The null
    // set here is what the other methods test.
    if (xcb_connection_has_error(connection_)) {
        xcb_disconnect(connection_);
        connection_ = nullptr;
        return;
    }
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    // The root's children are the top-level windows, or a manager's frames around them.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(connection_, root_, XCB_CW_EVENT_MASK, &mask);
    xcb_flush(connection_);
    notifier_ = new QSocketNotifier(xcb_get_file_descriptor(connection_), QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &OtherProgramsWindows::TakeEvents);
}

OtherProgramsWindows::~OtherProgramsWindows()
{
    // Goes before the disconnect, which closes the descriptor it watches.
    delete notifier_;
    if (connection_)
        xcb_disconnect(connection_);
}

void OtherProgramsWindows::TakeEvents()
{
    bool changed = false;
    // One wake-up may stand for several events, so the queue is emptied and Changed is emitted at
    // most once.
    while (xcb_generic_event_t *event = xcb_poll_for_event(connection_)) {
        // The top bit marks an event sent by another client: 150 becomes 22, XCB_CONFIGURE_NOTIFY.
        const uint8_t kind = event->response_type & ~0x80;
        changed = changed || kind == XCB_CONFIGURE_NOTIFY || kind == XCB_MAP_NOTIFY;
        std::free(event);
    }
    if (changed)
        emit Changed();
}

// The managed windows where a manager lists them, else the root's children.
QList<xcb_window_t> OtherProgramsWindows::Clients() const
{
    // Asked for once, at the first call; KeptAbove has checked the connection by then.
    static const xcb_atom_t listed = Atom(connection_, "_NET_CLIENT_LIST");
    QList<xcb_window_t> clients;
    const Owned<xcb_get_property_reply_t> list(
        xcb_get_property_reply(connection_,
                               xcb_get_property(connection_, 0, root_, listed, XCB_ATOM_WINDOW, 0, 4096), nullptr),
        &free);
    if (list && list->format == 32 && xcb_get_property_value_length(list.get()) > 0) {
        const auto *ids = static_cast<const xcb_window_t *>(xcb_get_property_value(list.get()));
        // The length is in bytes: 12 bytes are 3 windows.
        const int count = xcb_get_property_value_length(list.get()) / int(sizeof(xcb_window_t));
        for (int i = 0; i < count; ++i)
            clients << ids[i];
        return clients;
    }
    const Owned<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(connection_, xcb_query_tree(connection_, root_), nullptr), &free);
    if (!tree)
        return clients;
    const xcb_window_t *children = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
        clients << children[i];
    return clients;
}

// Climbs to the root's child: a client inside a manager's frame yields the frame, an unframed one
// itself. XCB_NONE if a window is gone or eight steps do not reach the root.
xcb_window_t OtherProgramsWindows::TopLevelOf(xcb_window_t window) const
{
    for (int depth = 0; depth < 8; ++depth) {
        const Owned<xcb_query_tree_reply_t> tree(
            xcb_query_tree_reply(connection_, xcb_query_tree(connection_, window), nullptr), &free);
        if (!tree)
            return XCB_NONE;
        if (tree->parent == root_ || tree->parent == XCB_NONE)
            return window;
        window = tree->parent;
    }
    return XCB_NONE;
}

QList<OtherProgramsWindows::Window> OtherProgramsWindows::KeptAbove(const QList<xcb_window_t> &ours) const
{
    QList<Window> kept;
    if (!connection_ || ours.isEmpty())
        return kept;
    const QList<xcb_window_t> clients = Clients();
    QList<xcb_get_property_cookie_t> asked;
    // All requests go out before the first reply is read, which saves a round trip per window;
    // asked[i] belongs to clients[i].
    for (const xcb_window_t client : clients)
        asked << xcb_get_property(connection_, 0, client, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1);
    for (int i = 0; i < clients.size(); ++i) {
        const Owned<xcb_get_property_reply_t> opener(xcb_get_property_reply(connection_, asked[i], nullptr), &free);
        if (!opener || opener->format != 32 || xcb_get_property_value_length(opener.get()) < 4)
            continue;
        const xcb_window_t openerId = *static_cast<const xcb_window_t *>(xcb_get_property_value(opener.get()));
        // Our own dialogs name our windows as well and are left out.
        if (!ours.contains(openerId) || ours.contains(clients[i]))
            continue;
        const Owned<xcb_get_window_attributes_reply_t> state(
            xcb_get_window_attributes_reply(connection_, xcb_get_window_attributes(connection_, clients[i]), nullptr),
            &free);
        const xcb_window_t top = TopLevelOf(clients[i]);
        if (!state || state->map_state != XCB_MAP_STATE_VIEWABLE || top == XCB_NONE)
            continue;
        const Owned<xcb_get_geometry_reply_t> place(
            xcb_get_geometry_reply(connection_, xcb_get_geometry(connection_, top), nullptr), &free);
        if (!place)
            continue;
        const qreal ratio = PixelRatio();
        // The server's width leaves out the border, so both sides are added: 800 with a border of
        // 1 at ratio 2 gives 401.
        kept << Window{clients[i], QRect(QPoint(int(place->x / ratio), int(place->y / ratio)),
                                          QSize(int((place->width + 2 * place->border_width) / ratio),
                                                int((place->height + 2 * place->border_width) / ratio)))};
    }
    return kept;
}

// Qt's windows ask for static gravity: the place asked for is the client's
// own, inside the frame, which keeps its margins around it.
void OtherProgramsWindows::MoveFrameTo(const Window &window, const QPoint &topLeft) const
{
    if (!connection_)
        return;
    const xcb_window_t top = TopLevelOf(window.id);
    const Owned<xcb_translate_coordinates_reply_t> inside(
        xcb_translate_coordinates_reply(connection_, xcb_translate_coordinates(connection_, window.id, top, 0, 0),
                                        nullptr),
        &free);
    const qreal ratio = PixelRatio();
    // Adds the client's offset inside its frame: x 100 at ratio 2 with an offset of 5 asks for
    // 205. Unframed, or without a reply, the offset is 0.
    const int left = int(topLeft.x() * ratio) + (inside && top != window.id ? inside->dst_x : 0);
    const int upper = int(topLeft.y() * ratio) + (inside && top != window.id ? inside->dst_y : 0);
    // A negative coordinate survives the cast, as the server reads it as signed.
    const uint32_t place[] = {uint32_t(left), uint32_t(upper)};
    xcb_configure_window(connection_, window.id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
    // No reply is awaited, so the request must be pushed out here.
    xcb_flush(connection_);
}
