#pragma once

#include <QObject>
#include <QPoint>

#include <functional>

class QMouseEvent;
class QWidget;

// The non-client area of a frameless top-level window on X11. Windows asks the window
// for a hit code before any widget sees the pointer; here the pointer events of the
// window's native handle are filtered before Qt hands them to a widget: a press on a
// resize code starts the window manager's resize at those edges, a press on the
// caption code moves the window, and hovering a resize code shows its cursor. The
// window's first exposure after each show and each press first make Qt's record
// of its place the X server's, so that the codes lie where the window is drawn.
class FramelessNativeFrame : public QObject
{
public:
    // `hitTest` answers the hit code at a native screen point (0 leaves it to Qt).
    using HitTestFunction = std::function<int(const QPoint &nativePoint)>;

    FramelessNativeFrame(QWidget *window, HitTestFunction hitTest);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FollowPlaceOnceShown();
    void KeepAskedPlace();
    int HitCodeAt(const QPoint &globalPos) const;
    bool HandlePress(const QMouseEvent *event);
    void HandleHover(const QMouseEvent *event);

    QWidget *window_;
    HitTestFunction hitTest_;
    bool showsEdgeCursor_ = false;
    // Qt's record of the place was made the server's since the last show.
    bool placeFollowed_ = false;
    // Where the window was asked to be as it was shown.
    QPoint askedPlace_;
    bool keepingPlace_ = false;
};
