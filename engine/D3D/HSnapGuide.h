#pragma once

#include "SnapCandidate.h"

namespace Lumo {

class IHD3DAreaUnit;

// Shows a canvas's guide unit as a yellow bar one screen pixel thick along the
// candidate's line (scale is the canvas zoom).
void ShowSnapGuide(IHD3DAreaUnit &guide, const SnapCandidate &candidate, float scale);

} // namespace Lumo
