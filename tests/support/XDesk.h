#pragma once

#include <QPoint>
#include <QRect>

#include <xcb/xcb.h>

#include <chrono>
#include <functional>
#include <vector>

class QWidget;

// The X server as a user and a window manager see it: the real pointer (through
// the XTest extension, so that the events come from the server like a user's),
// the stacking of the top-level windows, the input focus and the manager's own
// records. Every call is answered before it returns.
class XDesk
{
public:
    XDesk();
    ~XDesk();
    XDesk(const XDesk &) = delete;
    XDesk &operator=(const XDesk &) = delete;

    // Moves the pointer to a root position, presses or releases the left button
    // there; a press returns once a window manager has had its turn at it.
    void MovePointer(const QPoint &root);
    void Press();
    void Release();
    // Press and release at a root position.
    void Click(const QPoint &root);
    // Press at `from`, move in steps to `to`, release there.
    void Drag(const QPoint &from, const QPoint &to);
    // Turns the wheel where the pointer is by `notches`: away from the user
    // (up) when positive, towards the user when negative.
    void Wheel(int notches);

    // Brings the window to the front with the keyboard, as a task bar does:
    // through the manager where one runs, else at the server itself.
    void Activate(xcb_window_t window);

    // Asks the manager to minimise the window, as its title bar's button or a
    // task bar does (`WM_CHANGE_STATE` to the iconic state); nothing without one.
    void Minimise(xcb_window_t window);

    // Where the server has the window's client area on the root.
    QRect RootGeometry(const QWidget *window) const;

    // Where the server has the window's top-level on the root, its border
    // included: the manager's frame around the window where there is one.
    QRect FrameGeometry(const QWidget *window) const;

    // The top-level window (a child of the root) that holds `window`: the
    // manager's frame around it when one reparented it, else the window itself.
    xcb_window_t TopLevelOf(xcb_window_t window) const;
    // Whether `upper`'s top-level lies over `lower`'s in the root's stacking.
    bool Over(const QWidget *upper, const QWidget *lower) const;
    // The same for two windows, another program's among them.
    bool Over(xcb_window_t upper, xcb_window_t lower) const;
    xcb_window_t Focus() const;
    // Whether the window is mapped (false also for a window that is gone).
    bool MapState(xcb_window_t window) const;
    // The window this one is kept above (`WM_TRANSIENT_FOR`); none when it names none.
    xcb_window_t TransientFor(xcb_window_t window) const;
    // The manager's `_NET_ACTIVE_WINDOW`; none without a manager.
    xcb_window_t ActiveWindow() const;
    // Whether a manager said so on the root (`_NET_SUPPORTING_WM_CHECK`).
    bool ManagerRuns() const;
    // The window that owns the selection `name` (a compositing manager owns
    // `_NET_WM_CM_S0`); none when nobody does.
    xcb_window_t SelectionOwner(const char *name) const;

    // Waits until the condition holds, asking it again whenever the server
    // tells of a change among the top-level windows (one made, mapped,
    // unmapped, moved or restacked, a child of one mapped or unmapped, the
    // keyboard's focus come or gone) or to the root's properties; false when it
    // does not hold within `patience`. The condition may ask this desk.
    bool WaitUntil(std::chrono::milliseconds patience, const std::function<bool()> &condition);

    // Waits until every request sent so far was handled by the server.
    void Sync() const;
    // Waits until the manager has handled every event the server sent it so far
    // (it answers a frame-extents request of a window of our own); false when
    // no answer comes within the common patience.
    bool SyncWithManager();

private:
    xcb_atom_t Atom(const char *name) const;
    xcb_window_t RootWindowProperty(const char *name) const;
    xcb_window_t WindowProperty(xcb_window_t window, xcb_atom_t property) const;
    std::vector<xcb_window_t> Stack() const;
    void Fake(uint8_t type, uint8_t detail, const QPoint &root = QPoint());
    // Asks the server for the events WaitUntil looks at, once.
    void Listen();
    void WatchTopLevel(xcb_window_t window);
    // Takes the events read so far (and those waiting on the connection when
    // `read`); whether there were any.
    bool TakeEvents(bool read);

    xcb_connection_t *connection;
    xcb_window_t root;
    xcb_window_t probe = XCB_NONE;
    bool listening = false;
};
