/*
 * Sets the value from the pointer's position on press and release. QWidget::event still dispatches
 * to the mouse and wheel handlers below, so they work although QSlider's own event step is
 * bypassed.
 */
#include "CustomSlider.h"

#include "HSliderPointer.h"

#include <QMouseEvent>
#include <QWheelEvent>

CustomSlider::CustomSlider(QWidget *parent)
    : QSlider(parent)
{
}

bool CustomSlider::event(QEvent *event)
{
    return QWidget::event(event);
}

void CustomSlider::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);
    // Runs after the base handler, so the pointer's value replaces any step the base made.
    setValue(HSliderPointer::ValueAt(*this, event->x()));
    emit costomSliderClicked();
}

void CustomSlider::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
    const int value = HSliderPointer::ValueAt(*this, event->x());
    setValue(value);
    emit customerSlierReleaseSignal(value);
}

void CustomSlider::wheelEvent(QWheelEvent *event)
{
    event->accept();
}
