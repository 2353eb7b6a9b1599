/*
 * Generates the pictures the look programs show or draw on; LabelledPicture paints its frame and
 * label over a DiagonalGradient.
 */
#include "LookPicture.h"

#include <QLinearGradient>
#include <QPainter>

QImage DiagonalGradient(const QSize &size, const QColor &from, const QColor &to)
{
    // The format has no alpha channel, which keeps the picture opaque whatever the colours.
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    painter.fillRect(image.rect(), gradient);
    return image;
}

QImage LabelledPicture(const QColor &from, const QColor &to, const QString &label)
{
    QImage picture = DiagonalGradient(QSize(320, 180), from, to);
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::white, 6));
    // The 6-pixel pen is centred on the outline, so an inset of 3 keeps its outer half inside the
    // picture.
    painter.drawRect(picture.rect().adjusted(3, 3, -3, -3));
    painter.setFont(QFont("DejaVu Sans", 72, QFont::Bold));
    painter.drawText(picture.rect(), Qt::AlignCenter, label);
    return picture;
}

QImage OnBackdrop(const QPixmap &picture)
{
    // Twice the margin: a 200 x 100 picture gets a 240 x 140 canvas.
    QImage canvas(picture.size() + QSize(40, 40), QImage::Format_ARGB32);
    canvas.fill(QColor(26, 28, 33));
    QPainter painter(&canvas);
    painter.drawPixmap(20, 20, picture);
    return canvas;
}
