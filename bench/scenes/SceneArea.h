#pragma once

#include <QImage>
#include <QPointF>

// A picture area of a benchmark scene: a picture turned about its centre.
struct SceneArea {
    // The area of `picture` centred on `centre`, turned by `angleDegrees`.
    static SceneArea rotated(const QPointF &centre, double angleDegrees, const QImage &picture);

    QPointF centre;
    double angleDegrees = 0;
    QImage picture;     // Format_ARGB32, opaque
    QPointF corners[4]; // top-left, top-right, bottom-right, bottom-left
};

// An opaque test picture: colour ramps with a white ring, different per seed.
QImage ScenePicture(int width, int height, int seed);
