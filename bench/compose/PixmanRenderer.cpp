/*
 * Lays pixman images over the pixels of QImages, so pixman reads and writes Qt's memory without a
 * copy. Set-up converts each picture and works out its transform and bounds once; a frame then
 * only composites into target. The background has to be set before the first frame, and areas are
 * painted in the order they were added.
 */
#include "PixmanRenderer.h"

#include <QPolygonF>
#include <QTransform>

namespace {

// Borrows the pixels: `image` must keep its buffer for as long as the pixman image is used. bits()
// detaches a shared QImage first.
pixman_image_t *Wrap(QImage &image, pixman_format_code_t format)
{
    return pixman_image_create_bits(format, image.width(), image.height(), reinterpret_cast<uint32_t *>(image.bits()),
                                    int(image.bytesPerLine()));
}

// Target pixel to picture pixel: the inverse of turning the picture about its centre.
pixman_transform_t PictureFromTarget(const SceneArea &area)
{
    QTransform forward;
    forward.translate(area.centre.x(), area.centre.y());
    forward.rotate(area.angleDegrees);
    forward.translate(-area.picture.width() / 2.0, -area.picture.height() / 2.0);
    const QTransform inverse = forward.inverted();
    // Qt maps x' = m11*x + m21*y + dx, so m21 belongs in the first row here and m12 in the second.
    pixman_f_transform f = {{{inverse.m11(), inverse.m21(), inverse.dx()},
                             {inverse.m12(), inverse.m22(), inverse.dy()},
                             {0, 0, 1}}};
    pixman_transform_t fixed;
    pixman_transform_from_pixman_f_transform(&fixed, &f);
    return fixed;
}

} // namespace

PixmanRenderer::PixmanRenderer(int width, int height, double opacity)
    : target(width, height, QImage::Format_ARGB32_Premultiplied)
{
    targetImage = Wrap(target, PIXMAN_a8r8g8b8);
    // Only alpha counts in a mask; 0.8 becomes 52428 of 65535.
    const pixman_color_t alpha = {0, 0, 0, uint16_t(opacity * 0xFFFF + 0.5)};
    mask = pixman_image_create_solid_fill(&alpha);
}

PixmanRenderer::~PixmanRenderer()
{
    for (Area &area : areas)
        pixman_image_unref(area.image);
    if (backgroundImage)
        pixman_image_unref(backgroundImage);
    pixman_image_unref(mask);
    pixman_image_unref(targetImage);
}

void PixmanRenderer::setBackground(const QImage &picture)
{
    background = picture.convertToFormat(QImage::Format_RGB32);
    backgroundImage = Wrap(background, PIXMAN_x8r8g8b8);
}

void PixmanRenderer::addArea(const SceneArea &area, const QImage &picture)
{
    Area a;
    a.picture = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    a.image = Wrap(a.picture, PIXMAN_a8r8g8b8);
    const pixman_transform_t transform = PictureFromTarget(area);
    pixman_image_set_transform(a.image, &transform);
    pixman_image_set_filter(a.image, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    QPolygonF corners;
    for (const QPointF &corner : area.corners)
        corners << corner;
    // The extra pixel on each side leaves room for the bilinear edge.
    a.bounds = corners.boundingRect().toAlignedRect().adjusted(-1, -1, 1, 1) & target.rect();
    areas.append(a);
}

void PixmanRenderer::renderFrame()
{
    pixman_image_composite32(PIXMAN_OP_SRC, backgroundImage, nullptr, targetImage, 0, 0, 0, 0, 0, 0, target.width(),
                             target.height());
    for (const Area &area : areas) {
        const QRect &b = area.bounds;
        // The source origin equals the target origin because the transform expects target
        // coordinates.
        pixman_image_composite32(PIXMAN_OP_OVER, area.image, mask, targetImage, b.x(), b.y(), 0, 0, b.x(), b.y(),
                                 b.width(), b.height());
    }
}
