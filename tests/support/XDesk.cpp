#include "XDesk.h"

#include "TestPatience.h"

#include <QWidget>

#include <xcb/xtest.h>

#include <poll.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

// What a top-level window tells WaitUntil: its own map state, place and
// stacking, its children's (a manager's frame holds the program's window) and
// the keyboard's focus on it or within it.
constexpr uint32_t kTopLevelEvents =
    XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE;

// How many steps a drag takes, so that the manager sees a move and not a jump.
constexpr int kDragSteps = 8;

template<typename Reply>
struct Freed {
    Reply *reply;
    ~Freed() { free(reply); }
};

} // namespace

XDesk::XDesk()
    : connection(xcb_connect(nullptr, nullptr))
    , root(xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root)
{
}

XDesk::~XDesk()
{
    if (probe != XCB_NONE)
        xcb_destroy_window(connection, probe);
    xcb_disconnect(connection);
}

void XDesk::Fake(uint8_t type, uint8_t detail, const QPoint &at)
{
    xcb_test_fake_input(connection, type, detail, XCB_CURRENT_TIME, root, int16_t(at.x()), int16_t(at.y()), 0);
    Sync();
}

void XDesk::MovePointer(const QPoint &at)
{
    Fake(XCB_MOTION_NOTIFY, 0, at);
}

// A manager that binds the button on its windows (openbox: focus and raise on
// a press) takes the press through a grab that holds the pointer until it lets
// the press go on to the window. Events faked meanwhile wait in the server and
// are reported where the pointer is when it is let go: a release after the
// next move would land on the next place, not where the press was. A user's
// hand is never that quick, so the manager has its turn first.
void XDesk::Press()
{
    Fake(XCB_BUTTON_PRESS, 1);
    if (ManagerRuns())
        SyncWithManager();
}

void XDesk::Release()
{
    Fake(XCB_BUTTON_RELEASE, 1);
}

void XDesk::Click(const QPoint &at)
{
    MovePointer(at);
    Press();
    Release();
}

void XDesk::Wheel(int notches)
{
    // X reports the wheel as buttons 4 (up) and 5 (down).
    const uint8_t button = notches > 0 ? 4 : 5;
    for (int notch = 0; notch < std::abs(notches); ++notch) {
        Fake(XCB_BUTTON_PRESS, button);
        if (ManagerRuns())
            SyncWithManager();
        Fake(XCB_BUTTON_RELEASE, button);
    }
}

void XDesk::Drag(const QPoint &from, const QPoint &to)
{
    MovePointer(from);
    Press();
    for (int step = 1; step <= kDragSteps; ++step)
        MovePointer(from + (to - from) * step / kDragSteps);
    Release();
}

void XDesk::Activate(xcb_window_t window)
{
    if (ManagerRuns()) {
        xcb_client_message_event_t request = {};
        request.response_type = XCB_CLIENT_MESSAGE;
        request.format = 32;
        request.window = window;
        request.type = Atom("_NET_ACTIVE_WINDOW");
        // Asked by a task bar: the manager does not weigh it against the user's last act.
        request.data.data32[0] = 2;
        request.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&request));
    } else {
        const uint32_t above = XCB_STACK_MODE_ABOVE;
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_STACK_MODE, &above);
        xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    }
    Sync();
}

QRect XDesk::RootGeometry(const QWidget *window) const
{
    const xcb_window_t id = xcb_window_t(window->winId());
    Freed<xcb_get_geometry_reply_t> geometry{
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr)};
    Freed<xcb_translate_coordinates_reply_t> origin{
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, root, 0, 0), nullptr)};
    if (!geometry.reply || !origin.reply)
        return QRect();
    return QRect(origin.reply->dst_x, origin.reply->dst_y, geometry.reply->width, geometry.reply->height);
}

QRect XDesk::FrameGeometry(const QWidget *window) const
{
    const xcb_window_t top = TopLevelOf(xcb_window_t(window->winId()));
    Freed<xcb_get_geometry_reply_t> geometry{
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, top), nullptr)};
    if (!geometry.reply)
        return QRect();
    const int border = geometry.reply->border_width;
    return QRect(geometry.reply->x, geometry.reply->y, geometry.reply->width + 2 * border,
                 geometry.reply->height + 2 * border);
}

xcb_window_t XDesk::TopLevelOf(xcb_window_t window) const
{
    for (;;) {
        Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(connection, xcb_query_tree(connection, window), nullptr)};
        if (!tree.reply || tree.reply->parent == XCB_NONE)
            return XCB_NONE;
        if (tree.reply->parent == root)
            return window;
        window = tree.reply->parent;
    }
}

std::vector<xcb_window_t> XDesk::Stack() const
{
    std::vector<xcb_window_t> order;
    Freed<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr)};
    if (!tree.reply)
        return order;
    const xcb_window_t *children = xcb_query_tree_children(tree.reply);
    order.assign(children, children + xcb_query_tree_children_length(tree.reply));
    return order;
}

bool XDesk::Over(const QWidget *upper, const QWidget *lower) const
{
    return Over(xcb_window_t(upper->winId()), xcb_window_t(lower->winId()));
}

bool XDesk::Over(xcb_window_t upper, xcb_window_t lower) const
{
    const std::vector<xcb_window_t> order = Stack();
    const auto at = [&](xcb_window_t window) { return std::find(order.begin(), order.end(), TopLevelOf(window)); };
    const auto up = at(upper), down = at(lower);
    return up != order.end() && down != order.end() && up > down;
}

xcb_window_t XDesk::Focus() const
{
    Freed<xcb_get_input_focus_reply_t> reply{
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr)};
    return reply.reply ? reply.reply->focus : xcb_window_t(XCB_NONE);
}

bool XDesk::MapState(xcb_window_t window) const
{
    Freed<xcb_get_window_attributes_reply_t> reply{
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, window), nullptr)};
    return reply.reply && reply.reply->map_state != XCB_MAP_STATE_UNMAPPED;
}

xcb_atom_t XDesk::Atom(const char *name) const
{
    Freed<xcb_intern_atom_reply_t> reply{xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 1, uint16_t(std::strlen(name)), name), nullptr)};
    return reply.reply ? reply.reply->atom : xcb_atom_t(XCB_NONE);
}

// A window the root names in one of its properties; none where it names none.
xcb_window_t XDesk::RootWindowProperty(const char *name) const
{
    const xcb_atom_t property = Atom(name);
    return property == XCB_NONE ? xcb_window_t(XCB_NONE) : WindowProperty(root, property);
}

xcb_window_t XDesk::WindowProperty(xcb_window_t window, xcb_atom_t property) const
{
    Freed<xcb_get_property_reply_t> reply{xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, XCB_ATOM_WINDOW, 0, 1), nullptr)};
    if (!reply.reply || xcb_get_property_value_length(reply.reply) < int(sizeof(xcb_window_t)))
        return XCB_NONE;
    return *static_cast<const xcb_window_t *>(xcb_get_property_value(reply.reply));
}

void XDesk::Minimise(xcb_window_t window)
{
    constexpr uint32_t kIconicState = 3;
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = Atom("WM_CHANGE_STATE");
    request.data.data32[0] = kIconicState;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    xcb_flush(connection);
}

xcb_window_t XDesk::TransientFor(xcb_window_t window) const
{
    return WindowProperty(window, XCB_ATOM_WM_TRANSIENT_FOR);
}

xcb_window_t XDesk::ActiveWindow() const
{
    return RootWindowProperty("_NET_ACTIVE_WINDOW");
}

bool XDesk::ManagerRuns() const
{
    return RootWindowProperty("_NET_SUPPORTING_WM_CHECK") != XCB_NONE;
}

xcb_window_t XDesk::SelectionOwner(const char *name) const
{
    Freed<xcb_get_selection_owner_reply_t> reply{
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, Atom(name)), nullptr)};
    return reply.reply ? reply.reply->owner : xcb_window_t(XCB_NONE);
}

void XDesk::Sync() const
{
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

bool XDesk::SyncWithManager()
{
    if (probe == XCB_NONE) {
        probe = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, 0, nullptr);
    }
    const xcb_atom_t extents = Atom("_NET_FRAME_EXTENTS");
    xcb_delete_property(connection, probe, extents);
    xcb_client_message_event_t request = {};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe;
    request.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char *>(&request));
    Sync();
    return TestPatience::Eventually([&] {
        Freed<xcb_get_property_reply_t> reply{xcb_get_property_reply(
            connection, xcb_get_property(connection, 0, probe, extents, XCB_ATOM_CARDINAL, 0, 4), nullptr)};
        return reply.reply && reply.reply->type == XCB_ATOM_CARDINAL;
    });
}

void XDesk::Listen()
{
    if (listening)
        return;
    listening = true;
    const uint32_t rootEvents = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_change_window_attributes(connection, root, XCB_CW_EVENT_MASK, &rootEvents);
    // Those made from now on come as events.
    for (xcb_window_t window : Stack())
        WatchTopLevel(window);
}

void XDesk::WatchTopLevel(xcb_window_t window)
{
    xcb_change_window_attributes(connection, window, XCB_CW_EVENT_MASK, &kTopLevelEvents);
}

bool XDesk::TakeEvents(bool read)
{
    bool any = false;
    while (xcb_generic_event_t *event = read ? xcb_poll_for_event(connection) : xcb_poll_for_queued_event(connection)) {
        any = true;
        const uint8_t kind = event->response_type & ~0x80;
        if (kind == XCB_CREATE_NOTIFY) {
            const auto *made = reinterpret_cast<const xcb_create_notify_event_t *>(event);
            if (made->parent == root)
                WatchTopLevel(made->window);
        } else if (kind == XCB_REPARENT_NOTIFY) {
            const auto *moved = reinterpret_cast<const xcb_reparent_notify_event_t *>(event);
            if (moved->parent == root)
                WatchTopLevel(moved->window);
        }
        free(event);
    }
    return any;
}

bool XDesk::WaitUntil(std::chrono::milliseconds patience, const std::function<bool()> &condition)
{
    const auto deadline = std::chrono::steady_clock::now() + patience;
    Listen();
    for (;;) {
        // Every change so far is taken before the condition looks, so that
        // the next one wakes the wait.
        TakeEvents(true);
        if (condition())
            return true;
        // Events that came while the condition waited for its answers were
        // read off the connection already: no poll would see them.
        if (TakeEvents(false))
            continue;
        xcb_flush(connection);
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0 || xcb_connection_has_error(connection))
            return false;
        pollfd server{xcb_get_file_descriptor(connection), POLLIN, 0};
        poll(&server, 1, int(std::min<long long>(left, INT_MAX)));
    }
}
