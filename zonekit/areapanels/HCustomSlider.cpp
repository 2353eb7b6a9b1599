#include "HCustomSlider.h"

#include <QMouseEvent>

HCustomSlider::HCustomSlider(QWidget *parent)
    : QSlider(parent)
{
    setMouseTracking(true);
}

void HCustomSlider::mousePressEvent(QMouseEvent *event)
{
    QSlider::mousePressEvent(event);
    setValue(ValueAt(event->x()));
}

void HCustomSlider::mouseMoveEvent(QMouseEvent *event)
{
    emit SliderMouseMoveSignal(ValueAt(event->x()));
}

void HCustomSlider::wheelEvent(QWheelEvent *)
{
}

int HCustomSlider::ValueAt(int x) const
{
    const double fraction = double(x) / double(width());
    return int(fraction * (maximum() - minimum()) + minimum());
}
