/*
 * Builds a fixed scene from computed patterns, so each run draws the same pixels without loading
 * files. Corners are worked out here once, while centre and angle stay available to a renderer
 * that does its own rotation.
 */
#include "ComposeScene.h"

#include <QPainter>
#include <QTransform>

namespace {

QImage Picture(int width, int height, int seed)
{
    QImage image(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        QRgb *row = reinterpret_cast<QRgb *>(image.scanLine(y));
        // The seed shifts each channel, and & 0xFF wraps it: seed 1 starts at (40, 20, 60) for x =
        // y = 0.
        for (int x = 0; x < width; ++x)
            row[x] = qRgb((x + seed * 40) & 0xFF, (y * 2 + seed * 20) & 0xFF, ((x ^ y) + seed * 60) & 0xFF);
    }
    QPainter painter(&image);
    painter.setPen(QPen(Qt::white, 6));
    painter.drawEllipse(QRectF(width * 0.2, height * 0.2, width * 0.6, height * 0.6));
    return image;
}

} // namespace

ComposeScene ComposeScene::make()
{
    ComposeScene scene;
    scene.background = Picture(scene.width, scene.height, 0).convertToFormat(QImage::Format_RGB32);
    const int areaWidth = 640, areaHeight = 360;
    for (int i = 0; i < 8; ++i) {
        Area area;
        // Four columns by two rows: i = 5 is column 1, row 1, centred at (730, 780).
        area.centre = QPointF(260 + (i % 4) * 470, 300 + (i / 4) * 480);
        area.picture = Picture(areaWidth, areaHeight, i + 1);
        QTransform rotation;
        // QTransform applies the last call first, so corners turn about their own centre and then
        // move into place.
        rotation.translate(area.centre.x(), area.centre.y());
        rotation.rotate(scene.angleDegrees);
        const QPointF half(areaWidth / 2.0, areaHeight / 2.0);
        const QPointF local[4] = {-half, QPointF(half.x(), -half.y()), half, QPointF(-half.x(), half.y())};
        for (int k = 0; k < 4; ++k)
            area.corners[k] = rotation.map(local[k]);
        scene.areas.append(area);
    }
    return scene;
}
