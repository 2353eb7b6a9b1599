/*
 * Stands in for the system frame: mouse events in the margin band go through edgesAt to pick a
 * resize or a cursor, and presses on the title bar arrive through an event filter to start a move.
 * The margins keep the content off the band, so its mouse events reach the window itself.
 * applyMargins has to run after a change of border width or window state.
 */
#include "HFramelessWindow.h"

#include <QMouseEvent>
#include <QWindow>

HFramelessWindow::HFramelessWindow(QWidget *parent)
    : QMainWindow(parent)
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Without tracking, move events come only while a button is held, and the cursor would not
    // change on hover.
    setMouseTracking(true);
    applyMargins();
}

void HFramelessWindow::setTitleBar(QWidget *titleBar)
{
    if (titleBar_) {
        // The old widget may live on, so its filter and connection are dropped before the pointer
        // is replaced.
        titleBar_->removeEventFilter(this);
        disconnect(titleBar_, &QObject::destroyed, this, &HFramelessWindow::onTitleBarDestroyed);
    }
    titleBar_ = titleBar;
    if (titleBar_) {
        titleBar_->installEventFilter(this);
        connect(titleBar_, &QObject::destroyed, this, &HFramelessWindow::onTitleBarDestroyed);
    }
}

void HFramelessWindow::setResizeBorderWidth(int width)
{
    resizeBorderWidth_ = qMax(0, width);
    applyMargins();
}

Qt::Edges HFramelessWindow::edgesAt(const QPoint &position) const
{
    Qt::Edges edges;
    if (isMaximized() || resizeBorderWidth_ == 0)
        return edges;
    // With a width of 800 and a border of 5, x from 0 to 4 is left and from 795 on is right; a
    // corner gives two edges.
    if (position.x() < resizeBorderWidth_)
        edges |= Qt::LeftEdge;
    else if (position.x() >= width() - resizeBorderWidth_)
        edges |= Qt::RightEdge;
    if (position.y() < resizeBorderWidth_)
        edges |= Qt::TopEdge;
    else if (position.y() >= height() - resizeBorderWidth_)
        edges |= Qt::BottomEdge;
    return edges;
}

bool HFramelessWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == titleBar_ && event->type() == QEvent::MouseButtonPress) {
        auto *press = static_cast<QMouseEvent *>(event);
        // childAt returns null on the bar's free area, so a press that a child control passes up
        // does not start a move.
        const bool onCaption = press->button() == Qt::LeftButton && !titleBar_->childAt(press->pos());
        if (onCaption && windowHandle() && windowHandle()->startSystemMove())
            return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void HFramelessWindow::mousePressEvent(QMouseEvent *event)
{
    const Qt::Edges edges = edgesAt(event->pos());
    // When the platform refuses the resize, the press gets the default handling.
    if (event->button() == Qt::LeftButton && edges && windowHandle() && windowHandle()->startSystemResize(edges))
        return;
    QMainWindow::mousePressEvent(event);
}

void HFramelessWindow::mouseMoveEvent(QMouseEvent *event)
{
    const Qt::Edges edges = edgesAt(event->pos());
    if (edges == (Qt::LeftEdge | Qt::TopEdge) || edges == (Qt::RightEdge | Qt::BottomEdge))
        setCursor(Qt::SizeFDiagCursor);
    else if (edges == (Qt::RightEdge | Qt::TopEdge) || edges == (Qt::LeftEdge | Qt::BottomEdge))
        setCursor(Qt::SizeBDiagCursor);
    else if (edges & (Qt::LeftEdge | Qt::RightEdge))
        setCursor(Qt::SizeHorCursor);
    else if (edges & (Qt::TopEdge | Qt::BottomEdge))
        setCursor(Qt::SizeVerCursor);
    else
        unsetCursor();
    QMainWindow::mouseMoveEvent(event);
}

void HFramelessWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::WindowStateChange)
        applyMargins();
    QMainWindow::changeEvent(event);
}

void HFramelessWindow::onTitleBarDestroyed()
{
    // The event filter and setTitleBar would otherwise use a dangling pointer.
    titleBar_ = nullptr;
}

void HFramelessWindow::applyMargins()
{
    const int band = isMaximized() ? 0 : resizeBorderWidth_;
    setContentsMargins(band, band, band, band);
}
