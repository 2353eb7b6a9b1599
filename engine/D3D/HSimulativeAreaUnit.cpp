#include "HSimulativeAreaUnit.h"

namespace Lumo {

namespace {

constexpr int kAreaKind = 3;

} // namespace

HSimulativeAreaUnit::HSimulativeAreaUnit(int id, const char *name)
    : HSimulativeUnit(id, name, kAreaKind, Carried::NameOnly)
{
}

void HSimulativeAreaUnit::UpdateAreaTitleSize(int width, int height)
{
    if (titleAnchor != kCentredTitle) {
        HSimulativeUnit::UpdateAreaTitleSize(width, height);
        return;
    }
    // The overlay is placed an inset plus half its size from the first corner:
    // the corners are moved so that this lands on their centre.
    constexpr float kInset = 10.0f, kShrink = 70.0f;
    DirectX::XMFLOAT4X4 corners = GetVertex();
    const float centreX = (corners.m[0][0] + corners.m[1][0] + corners.m[2][0] + corners.m[3][0]) / 4.0f;
    const float centreY = (corners.m[0][1] + corners.m[1][1] + corners.m[2][1] + corners.m[3][1]) / 4.0f;
    const float dx = centreX - corners.m[0][0] - kInset - float(width) / (scale * kShrink);
    const float dy = centreY - corners.m[0][1] - kInset - float(height) / (scale * kShrink);
    for (auto &corner : corners.m) {
        corner[0] += dx;
        corner[1] += dy;
    }
    UpdateAreaTitleSize_(width, height, corners);
}

} // namespace Lumo
