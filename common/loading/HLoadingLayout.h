#pragma once

#include <QList>
#include <QPointF>
#include <QSize>

namespace Lumo {

// Where the busy indicator's dots sit for one widget size. Kept apart from the
// widget so the geometry can be checked without painting.
struct HLoadingLayout
{
    float side = 0;
    float orbitRadius = 0;
    float step = 0;
    // The largest diameter after the pass: the automatic one when that is on.
    float maxDiameter = 0;
    QPointF centre;
    QList<float> radii;     // index 0 is the largest dot
    QList<QPointF> centres; // position 0 on the right, growing clockwise

    // One layout pass. The orbit and the step use maxDiameter as passed in;
    // only the radii see an automatic diameter, so two passes settle it.
    static HLoadingLayout Compute(const QSize &size, float maxDiameter, float minDiameter,
                                  int count, bool automaticDiameter);
};

} // namespace Lumo
