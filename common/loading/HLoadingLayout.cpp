/*
 * Spaces the dots evenly on a circle and shrinks their radii linearly.
 */
#include "HLoadingLayout.h"

#include <QtMath>

#include <algorithm>

namespace Lumo {

HLoadingLayout HLoadingLayout::Compute(const QSize &size, float maxDiameter, float minDiameter,
                                       int count, bool automaticDiameter)
{
    HLoadingLayout layout;
    layout.side = static_cast<float>(std::min(size.width(), size.height()));
    const float half = layout.side / 2;
    layout.centre = QPointF(half, half);
    layout.orbitRadius = half - maxDiameter / 2 - 1;
    // Halved because it comes off radii: diameters 30 and 5 with 16 dots give 25 / 15 / 2, about
    // 0.83. The count must be above 1.
    layout.step = (maxDiameter - minDiameter) / (count - 1) / 2;
    const float angleStep = 360.0f / count;
    layout.maxDiameter = automaticDiameter
        ? static_cast<float>(layout.side * M_PI * 0.8 / count)
        : maxDiameter;
    for (int i = 0; i < count; ++i) {
        layout.radii.append(layout.maxDiameter / 2 - i * layout.step);
        // The two minus signs cancel, and y grows downwards, so a quarter turn lands below the
        // centre.
        const float angle = -(angleStep * i) * 0.017453292f;
        layout.centres.append(QPointF(half + layout.orbitRadius * std::cos(angle),
                                      half - layout.orbitRadius * std::sin(angle)));
    }
    return layout;
}

} // namespace Lumo
