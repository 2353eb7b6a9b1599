/*
 * Draws one picture into another that the caller has already sized, changing the target in place
 * and returning the same reference.
 */
#include "HImageParse.h"

#include <QPainter>

namespace Lumo {

QSize HImageParse::GetQtImageMaxSize()
{
    return QSize(16384, 16384);
}

QImage &HImageParse::ImageScale(QImage &target, const QImage &source)
{
    // There is nothing to paint on or from when either image is null, so the target stays as it
    // is.
    if (target.isNull() || source.isNull())
        return target;
    QPainter painter(&target);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target.rect(), source);
    return target;
}

QImage &HImageParse::ImageRangeDraw(QImage &target, const QImage &source, QPoint at, QRect sourceRect, bool replace)
{
    if (target.isNull() || source.isNull())
        return target;
    QPainter painter(&target);
    // Source mode copies the alpha too, so transparent source pixels clear what was there instead
    // of letting it show through.
    if (replace)
        painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(at, source, sourceRect);
    return target;
}

} // namespace Lumo
