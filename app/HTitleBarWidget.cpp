/*
 * Moves a window along with the mouse and turns a double click into a delayed signal. A press
 * stores how far the pointer is from the window's corner, moves keep that distance, and a release
 * ends the drag.
 */
#include "HTitleBarWidget.h"

#include <QDebug>
#include <QMouseEvent>
#include <QTimer>

namespace {
constexpr int DoubleClickDelayMs = 200;
}

HTitleBarWidget::HTitleBarWidget(QWidget *parent)
    : QFrame(parent)
    , doubleClickTimer_(new QTimer(this))
{
    doubleClickTimer_->setSingleShot(true);
    doubleClickTimer_->setInterval(DoubleClickDelayMs);
    connect(doubleClickTimer_, &QTimer::timeout, this, &HTitleBarWidget::reportSizeChanged);
}

void HTitleBarWidget::mousePressEvent(QMouseEvent *event)
{
    if (QWidget *window = draggedWindow()) {
        dragging_ = true;
        // With the pointer at (510, 305) and the window at (500, 300) this is (10, 5); a move to
        // (600, 400) then puts the window at (590, 395).
        grabOffset_ = event->globalPos() - window->pos();
    }
    QFrame::mousePressEvent(event);
}

void HTitleBarWidget::mouseMoveEvent(QMouseEvent *event)
{
    QWidget *window = draggedWindow();
    if (dragging_ && window && event->buttons() != Qt::NoButton)
        window->move(event->globalPos() - grabOffset_);
    QFrame::mouseMoveEvent(event);
}

void HTitleBarWidget::mouseReleaseEvent(QMouseEvent *event)
{
    dragging_ = false;
    QFrame::mouseReleaseEvent(event);
}

void HTitleBarWidget::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Starting a running timer restarts it, so double clicks within 200 ms of each other give one
    // signal.
    doubleClickTimer_->start();
    QFrame::mouseDoubleClickEvent(event);
}

QWidget *HTitleBarWidget::draggedWindow() const
{
    return parentWidget() ? parentWidget()->parentWidget() : nullptr;
}

void HTitleBarWidget::reportSizeChanged()
{
    qDebug() << "SizeChanged";
    emit SizeChanged();
}
