#pragma once

#include "ComposeScene.h"

#include <QImage>

// Draws the scene with QPainter into a QImage, the yardstick for the device.
class PainterRenderer {
public:
    explicit PainterRenderer(const ComposeScene &scene);

    void renderFrame();

private:
    const ComposeScene &scene;
    QImage target;
    QVector<QImage> pictures; // premultiplied once, QPainter's fast path
};
