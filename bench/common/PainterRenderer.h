#pragma once

#include "SceneArea.h"

#include <QImage>
#include <QVector>

// Draws a scene with QPainter into a QImage, a yardstick for the device:
// a background picture, then each area turned about its centre, smoothly
// filtered, at the scene's opacity.
class PainterRenderer {
public:
    PainterRenderer(int width, int height, double opacity);

    // `picture` is what the area shows; it is premultiplied once, QPainter's fast path.
    void addArea(const SceneArea &area, const QImage &picture);
    void renderFrame(const QImage &background);
    const QImage &frame() const { return target; }

private:
    struct Area {
        QPointF centre;
        double angleDegrees;
        QImage picture;
    };

    QImage target;
    double opacity;
    QVector<Area> areas;
};
