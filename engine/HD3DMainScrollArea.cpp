/*
 * Sorts wheel turns by modifier key and leaves the unmodified ones to Qt. Scrolling by wheel, by
 * hand or through ScrollToOrigin meets in scrollContentsBy, which reports the resulting position.
 */
#include "HD3DMainScrollArea.h"

#include <QScrollBar>
#include <QWheelEvent>

namespace {
constexpr int kShiftWheelStep = 20;
}

HD3DMainScrollArea::HD3DMainScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
    viewport()->setUpdatesEnabled(false);
}

void HD3DMainScrollArea::ScrollToOrigin()
{
    if (QScrollBar *bar = horizontalScrollBar())
        bar->setValue(0);
    if (QScrollBar *bar = verticalScrollBar())
        bar->setValue(0);
}

QPaintEngine *HD3DMainScrollArea::paintEngine() const
{
    return nullptr;
}

void HD3DMainScrollArea::wheelEvent(QWheelEvent *event)
{
    const bool forward = event->angleDelta().y() > 0;
    // Ctrl is tested first, so Ctrl+Shift+wheel zooms and does not scroll.
    if (event->modifiers() & Qt::ControlModifier) {
        emit ScalValueChangeSignal(forward ? 1 : -1);
        event->accept();
    } else if (event->modifiers() & Qt::ShiftModifier) {
        QScrollBar *bar = horizontalScrollBar();
        // setValue clamps to the bar's range, so a step past either end stops there.
        bar->setValue(bar->value() + (forward ? kShiftWheelStep : -kShiftWheelStep));
        event->accept();
    } else {
        QAbstractScrollArea::wheelEvent(event);
    }
}

void HD3DMainScrollArea::scrollContentsBy(int dx, int dy)
{
    // dx and dy are changes for the base class to apply; the signal afterwards carries the
    // absolute bar values.
    QScrollArea::scrollContentsBy(dx, dy);
    const QScrollBar *horizontal = horizontalScrollBar();
    const QScrollBar *vertical = verticalScrollBar();
    if (horizontal && vertical)
        emit ScrollSignals(horizontal->value(), vertical->value());
}
