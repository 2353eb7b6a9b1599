/*
 * Paints the scene's background and rotated areas into one reused image. The constructor converts
 * the pictures up front, so that work stays out of the frame time.
 */
#include "PainterRenderer.h"

#include <QPainter>

PainterRenderer::PainterRenderer(const ComposeScene &scene)
    : scene(scene), target(scene.width, scene.height, QImage::Format_ARGB32_Premultiplied)
{
    // pictures[i] belongs to scene.areas[i], so the scene must outlive the renderer and its area
    // list must stay unchanged.
    for (const ComposeScene::Area &area : scene.areas)
        pictures.append(area.picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

void PainterRenderer::renderFrame()
{
    QPainter painter(&target);
    painter.fillRect(target.rect(), QColor::fromRgbF(0.0549, 0.0627, 0.0745));
    painter.drawImage(0, 0, scene.background);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(scene.opacity);
    for (int i = 0; i < scene.areas.size(); ++i) {
        const ComposeScene::Area &area = scene.areas[i];
        // Without save and restore, each area's move and turn would add to the next one's.
        painter.save();
        painter.translate(area.centre);
        painter.rotate(scene.angleDegrees);
        painter.drawImage(QPointF(-area.picture.width() / 2.0, -area.picture.height() / 2.0), pictures[i]);
        painter.restore();
    }
}
