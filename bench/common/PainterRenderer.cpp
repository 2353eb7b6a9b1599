/*
 * Paints a background and then the stored areas into one image that is reused for each frame.
 * Areas are added beforehand and drawn in that order, so later ones cover earlier ones.
 */
#include "PainterRenderer.h"

#include <QPainter>

PainterRenderer::PainterRenderer(int width, int height, double opacity)
    : target(width, height, QImage::Format_ARGB32_Premultiplied), opacity(opacity)
{
}

void PainterRenderer::addArea(const SceneArea &area, const QImage &picture)
{
    areas.append({area.centre, area.angleDegrees, picture.convertToFormat(QImage::Format_ARGB32_Premultiplied)});
}

void PainterRenderer::renderFrame(const QImage &background)
{
    QPainter painter(&target);
    painter.fillRect(target.rect(), QColor::fromRgbF(0.0549, 0.0627, 0.0745));
    painter.drawImage(0, 0, background);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Set after the background is drawn, so the opacity affects the areas alone.
    painter.setOpacity(opacity);
    for (const Area &area : areas) {
        painter.save();
        painter.translate(area.centre);
        painter.rotate(area.angleDegrees);
        // The origin is now the area's centre, so half the size back puts the picture's middle
        // there.
        painter.drawImage(QPointF(-area.picture.width() / 2.0, -area.picture.height() / 2.0), area.picture);
        painter.restore();
    }
}
