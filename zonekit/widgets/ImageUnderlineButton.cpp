#include "ImageUnderlineButton.h"

#include <QPainter>

ImageUnderlineButton::ImageUnderlineButton(QWidget *parent)
    : QPushButton(parent)
{
    setFixedSize(24, 24);
    // In a dialog a push button would be an auto-default one, and the first of
    // them becomes the default: Enter in any field would open the colour dialog.
    setAutoDefault(false);
}

void ImageUnderlineButton::SetColor(const QColor &color)
{
    color_ = color;
    update();
}

void ImageUnderlineButton::SetPixmap(const QPixmap &pixmap)
{
    pixmap_ = pixmap;
    update();
}

void ImageUnderlineButton::paintEvent(QPaintEvent *event)
{
    QPushButton::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double w = width();
    const double h = height();
    if (!pixmap_.isNull())
        painter.drawPixmap(QRectF(w * 5 / 24, h * 2 / 24, w * 14 / 24, h * 15 / 24), pixmap_, pixmap_.rect());
    painter.fillRect(QRectF(w * 3 / 24, h * 19 / 24, w * 19 / 24, h * 2 / 24), color_);
}
