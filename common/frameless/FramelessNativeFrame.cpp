#include "FramelessNativeFrame.h"

#include "FramelessHitTest.h"
#include "FramelessNative.h"
#include "ServerPlace.h"

#include <QApplication>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <QWidget>
#include <QWindow>

FramelessNativeFrame::FramelessNativeFrame(QWidget *window, HitTestFunction hitTest)
    : QObject(window)
    , window_(window)
    , hitTest_(std::move(hitTest))
{
    qApp->installEventFilter(this);
}

bool FramelessNativeFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != window_->windowHandle())
        return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::Show:
        placeFollowed_ = false;
        askedPlace_ = window_->windowHandle()->position();
        break;
    case QEvent::Move:
        if (!placeFollowed_)
            KeepAskedPlace();
        break;
    case QEvent::Expose:
        FollowPlaceOnceShown();
        break;
    case QEvent::Resize:
        if (placeFollowed_)
            FollowNativePlace(window_);
        break;
    case QEvent::MouseButtonPress: {
        FollowServerPlace(window_);
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && HandlePress(mouse))
            return true;
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<const QMouseEvent *>(event);
        if (mouse->buttons() == Qt::NoButton)
            HandleHover(mouse);
        break;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

// The place is asked of the server once the window is on the screen after each
// show; a press asks again. Later exposures may come while a manager moves the
// window: asking for the place then could hold it back.
void FramelessNativeFrame::FollowPlaceOnceShown()
{
    if (placeFollowed_)
        FollowNativePlace(window_);
    else
        placeFollowed_ = FollowServerPlace(window_);
}

// A place Qt reads before the first exposure may be where the manager built its
// frame, not where it puts it, and no notice follows the frame's move: a resize
// given meanwhile (a layout that grows) asks for Qt's place with the new size
// and sends the window there for good. Qt's record is made the server's once
// the window is on the screen, and until then keeps the place asked for.
void FramelessNativeFrame::KeepAskedPlace()
{
    QWindow *handle = window_->windowHandle();
    // Making the widget follow its native window is itself told as a move.
    if (keepingPlace_ || handle->position() == askedPlace_)
        return;
    const QScopedValueRollback<bool> keeping(keepingPlace_, true);
    if (FollowServerPlace(window_))
        return;
    handle->setPosition(askedPlace_);
    FollowNativePlace(window_);
}

int FramelessNativeFrame::HitCodeAt(const QPoint &globalPos) const
{
    const QScreen *screen = window_->windowHandle()->screen();
    if (!screen)
        return HitTest::Nowhere;
    return hitTest_(LogicalToNative(globalPos, screen->devicePixelRatio(), screen->geometry().topLeft()));
}

bool FramelessNativeFrame::HandlePress(const QMouseEvent *event)
{
    const int code = HitCodeAt(event->globalPos());
    if (code == HitTest::Caption) {
        StartWindowMove(window_, event->globalPos());
        return true;
    }
    const Qt::Edges edges = HitCodeEdges(code);
    return edges && window_->windowHandle()->startSystemResize(edges);
}

void FramelessNativeFrame::HandleHover(const QMouseEvent *event)
{
    QWindow *handle = window_->windowHandle();
    const int code = HitCodeAt(event->globalPos());
    if (HitCodeEdges(code)) {
        handle->setCursor(HitCodeCursor(code));
        showsEdgeCursor_ = true;
    } else if (showsEdgeCursor_) {
        const QWidget *under = window_->childAt(window_->mapFromGlobal(event->globalPos()));
        handle->setCursor((under ? under : window_)->cursor());
        showsEdgeCursor_ = false;
    }
}
