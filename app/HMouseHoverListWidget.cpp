/*
 * Polls the cursor position on a timer and emits mouseHoverItemChangedSignal when a different item
 * lies under it; mouse moves are also handled as presses.
 */
#include "HMouseHoverListWidget.h"

#include <QCursor>
#include <QTimer>

namespace {
constexpr int HoverCheckMs = 100;
}

HMouseHoverListWidget::HMouseHoverListWidget(QWidget *parent)
    : QListWidget(parent)
    , hoverTimer_(new QTimer(this))
{
    setMouseTracking(true);
    connect(hoverTimer_, &QTimer::timeout, this, &HMouseHoverListWidget::onTimerOut);
    hoverTimer_->start(HoverCheckMs);
}

void HMouseHoverListWidget::onTimerOut()
{
    // Polling also notices a list that scrolls under a resting pointer.
    QListWidgetItem *item = itemAt(viewport()->mapFromGlobal(QCursor::pos()));
    if (item == hoveredItem_)
        return;
    // Empty space is stored as null without a signal, so returning to the same item signals again.
    hoveredItem_ = item;
    if (item)
        emit mouseHoverItemChangedSignal(item);
}

void HMouseHoverListWidget::mouseMoveEvent(QMouseEvent *event)
{
    QListWidget::mousePressEvent(event);
}
