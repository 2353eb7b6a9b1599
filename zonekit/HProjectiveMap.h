#pragma once

#include "ZonekitGlobal.h"

#include <windows.h>

namespace Lumo {

// The projective map (u, v) = ((a x + b y + c) / w, (d x + e y + f) / w) with
// w = g x + h y + 1 that sends a quad onto the unit square, so that a picture
// keeps its place inside a quad that is not a rectangle.
class ZONEKIT_EXPORT HProjectiveMap {
public:
    using System = float[8][9]; // eight equations, coefficients of a to h, then the right-hand side

    // Sends q0..q3 to (0, 0), (1, 0), (1, 1), (0, 1). Throws std::runtime_error
    // "无法求解投影矩阵" when the quad is degenerate (corners on one line, or equal).
    static HProjectiveMap FromQuad(const POINTF (&quad)[4]);
    // Gaussian elimination with partial pivoting, in place; false when a pivot
    // falls below 1e-6.
    static bool Solve(System &system, float (&unknowns)[8]);

    POINTF Map(POINTF point) const;

private:
    float coefficients[8] = {};
};

} // namespace Lumo
