#pragma once

#include <QImage>
#include <QPointF>
#include <QVector>

// The scene both renderers draw: a full-screen background picture and eight
// rotated, partly transparent areas with colour adjustments.
struct ComposeScene {
    struct Area {
        QPointF centre;
        QImage picture;
        QPointF corners[4]; // top-left, top-right, bottom-right, bottom-left
    };

    static ComposeScene make();

    int width = 1920;
    int height = 1080;
    double angleDegrees = 15;
    double opacity = 0.8;
    float luminance = 1.1f, saturation = 1.2f, contrast = 1.1f;
    QImage background;
    QVector<Area> areas;
};
