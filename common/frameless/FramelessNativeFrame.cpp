#include "FramelessNativeFrame.h"

#include "FramelessHitTest.h"
#include "FramelessNative.h"

#include <QApplication>
#include <QMouseEvent>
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
    case QEvent::Expose:
    case QEvent::Resize:
        FollowNativePosition();
        break;
    case QEvent::MouseButtonPress: {
        FollowNativePosition();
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

// A window moved before its first show keeps that place in its widget geometry
// when the window manager then puts it where Qt had it before the move (a
// maximised start at the screen's corner): Qt reports no move, so every hit
// test and every place computed from the widget's position would be off by the
// move. A move event makes the widget take its native window's place again.
void FramelessNativeFrame::FollowNativePosition()
{
    QWindow *handle = window_->windowHandle();
    if (!handle || !window_->isVisible())
        return;
    const QPoint native = handle->geometry().topLeft();
    const QPoint widget = window_->geometry().topLeft();
    if (native == widget)
        return;
    QMoveEvent move(native, widget);
    QCoreApplication::sendEvent(handle, &move);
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
