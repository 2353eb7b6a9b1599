/*
 * Turns the pointer's x position into a slider value through HSliderPointer, as the new value on a
 * press and as a signal on a move.
 */
#include "HCustomSlider.h"

#include "widgets/HSliderPointer.h"

#include <QMouseEvent>

HCustomSlider::HCustomSlider(QWidget *parent)
    : QSlider(parent)
{
    // Without tracking, moves would arrive only while a button is held.
    setMouseTracking(true);
}

void HCustomSlider::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);
    // Set after the base handler so that the pressed place has the last word.
    setValue(HSliderPointer::ValueAt(*this, event->x()));
}

void HCustomSlider::mouseMoveEvent(QMouseEvent *event)
{
    emit SliderMouseMoveSignal(HSliderPointer::ValueAt(*this, event->x()));
}

void HCustomSlider::wheelEvent(QWheelEvent *)
{
}
