#pragma once

#include "SceneArea.h"

#include <QImage>
#include <QRect>
#include <QVector>

#include <pixman.h>

// Draws a scene with pixman, the second yardstick: the background with
// PIXMAN_OP_SRC, then each area OVER it through a bilinear affine transform
// with a solid mask of the scene's opacity.
class PixmanRenderer {
public:
    PixmanRenderer(int width, int height, double opacity);
    ~PixmanRenderer();
    PixmanRenderer(const PixmanRenderer &) = delete;
    PixmanRenderer &operator=(const PixmanRenderer &) = delete;

    void setBackground(const QImage &background);
    // `picture` is what the area shows; it is premultiplied once.
    void addArea(const SceneArea &area, const QImage &picture);
    void renderFrame();
    const QImage &frame() const { return target; }

private:
    struct Area {
        QImage picture;
        pixman_image_t *image = nullptr;
        QRect bounds; // target pixels the area may touch
    };

    QImage target, background;
    pixman_image_t *targetImage = nullptr;
    pixman_image_t *backgroundImage = nullptr;
    pixman_image_t *mask = nullptr;
    QVector<Area> areas;
};
