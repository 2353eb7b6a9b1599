/*
 * Turns one snap candidate into four corners at the given zoom and hands them, with one yellow for
 * both ground and line, to the guide unit.
 */
#include "HSnapGuide.h"

#include "HSnapGeometry.h"
#include "area/IHD3DAreaUnit.h"

namespace Lumo {

void ShowSnapGuide(IHD3DAreaUnit &guide, const SnapCandidate &candidate, float scale)
{
    const DirectX::XMFLOAT4 yellow{1.0f, 1.0f, 0.0f, 1.0f};
    DirectX::XMFLOAT4X4 corners = HSnapGeometry::GuideCorners(candidate, scale);
    guide.UpdateAreaSize(&corners, true, false);
    guide.UpdateBackColor(yellow);
    guide.EnabledBackgrounp(true);
    guide.setLineColor(yellow);
    guide.SetPlayFinished(false);
}

} // namespace Lumo
