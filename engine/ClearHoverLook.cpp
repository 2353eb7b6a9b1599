/*
 * Clears Qt's under-mouse attribute and schedules a repaint; the pointers must not be null.
 */
#include "ClearHoverLook.h"

#include <QWidget>

void ClearHoverLook(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *widget : widgets) {
        widget->setAttribute(Qt::WA_UnderMouse, false);
        widget->update();
    }
}
