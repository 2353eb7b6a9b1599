/*
 * Makes test pictures from a seed and places a picture as a turned rectangle given by its four
 * mapped corners.
 */
#include "SceneArea.h"

#include <QPainter>
#include <QTransform>

SceneArea SceneArea::rotated(const QPointF &centre, double angleDegrees, const QImage &picture)
{
    SceneArea area;
    area.centre = centre;
    area.angleDegrees = angleDegrees;
    area.picture = picture;
    QTransform rotation;
    // QTransform applies the last operation first: a corner is turned about the origin, then moved
    // to the centre. The reverse order would swing the area around the scene's origin.
    rotation.translate(centre.x(), centre.y());
    rotation.rotate(angleDegrees);
    const QPointF half(picture.width() / 2.0, picture.height() / 2.0);
    // A 640 x 360 picture gives x of -320 or 320 and y of -180 or 180.
    const QPointF local[4] = {-half, QPointF(half.x(), -half.y()), half, QPointF(-half.x(), half.y())};
    for (int k = 0; k < 4; ++k)
        area.corners[k] = rotation.map(local[k]);
    return area;
}

QImage ScenePicture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x + seed * 40) & 0xFF, (y * 2 + seed * 20) & 0xFF, ((x ^ y) + seed * 60) & 0xFF);
    }
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(QRectF(width * 0.2, height * 0.2, width * 0.6, height * 0.6));
    return image;
}
