/*
 * Fills the widget with a checkerboard by using one cell as a tiled brush.
 */
#include "HMosaicWidget.h"

#include <QPainter>

HMosaicWidget::HMosaicWidget(QWidget *parent)
    : QWidget(parent)
{
}

QPixmap HMosaicWidget::Cell(int size)
{
    QPixmap cell(size, size);
    cell.fill(Qt::white);
    QPainter painter(&cell);
    // At 60% opacity over white this shows as a mid grey, about (110, 112, 113).
    const QColor dark(14, 16, 19, 153);
    const int half = size / 2;
    painter.fillRect(0, 0, half, half, dark);
    painter.fillRect(half, half, size - half, size - half, dark);
    return cell;
}

void HMosaicWidget::paintEvent(QPaintEvent *event)
{
    {
        // The scope ends this painter before the base class paints.
        QPainter painter(this);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QBrush(Cell(cellSize_)));
        painter.drawRect(rect());
    }
    QWidget::paintEvent(event);
}
