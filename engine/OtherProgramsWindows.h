#pragma once

#include <QList>
#include <QObject>
#include <QRect>

#include <xcb/xcb.h>

class QSocketNotifier;

// The windows of other programs that are kept above one of ours (their
// WM_TRANSIENT_FOR names it), such as the browser host's edit window: Qt tells
// nothing of them. Watches the X server's top-level windows on a connection of
// its own; nothing off X.
class OtherProgramsWindows : public QObject
{
    Q_OBJECT

public:
    struct Window {
        xcb_window_t id;
        // With the manager's frame, in Qt's logical pixels.
        QRect frame;
    };

    explicit OtherProgramsWindows(QObject *parent);
    ~OtherProgramsWindows() override;

    // The shown windows of other programs kept above one of `ours`.
    QList<Window> KeptAbove(const QList<xcb_window_t> &ours) const;
    // Asks for the window to lie with its frame at `frame`'s top-left.
    void MoveFrameTo(const Window &window, const QPoint &topLeft) const;

signals:
    // A top-level window was shown, moved or resized.
    void Changed();

private:
    void TakeEvents();
    QList<xcb_window_t> Clients() const;
    xcb_window_t TopLevelOf(xcb_window_t window) const;

    xcb_connection_t *connection_ = nullptr;
    xcb_window_t root_ = XCB_NONE;
    QSocketNotifier *notifier_ = nullptr;
};
