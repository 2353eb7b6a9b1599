/*
 * Narrows the scroll area's event filter to wheel events and lets the others through unhandled.
 */
#include "HQScrollArea.h"

#include <QEvent>

HQScrollArea::HQScrollArea(QWidget *parent)
    : QScrollArea(parent)
{
}

bool HQScrollArea::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        return QScrollArea::eventFilter(watched, event);
    return false;
}
