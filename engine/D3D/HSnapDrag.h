#pragma once

#include "HSnapGeometry.h"
#include "StagecoreGlobal.h"

#include <DirectXMath.h>

#include <functional>
#include <vector>

namespace Lumo {

class IHD3DAreaUnit;
class IHD3DAreaUnitBase;

// Dragging a unit by a handle or by its body so that it snaps to other units:
// the hold of an engaged snap until the pointer has gone far enough, and the
// two guide lines that show where it snapped. The canvases that drag units
// share it; each supplies its snap targets and hears where the unit went.
// GUI thread only; the guides are the canvas's, drawn by its frame.
class STAGECORE_EXPORT HSnapDrag
{
public:
    using Targets = std::vector<HSnapGeometry::Target>;
    // The targets of the dragged unit; contacts asks for those a move's contact
    // test runs over (a canvas may order them differently there).
    using TargetSource = std::function<Targets(bool contacts)>;
    // Where a step took the unit: the handle's point of a resize, the offset of a move.
    using Report = std::function<void(DirectX::XMFLOAT2)>;

    // scale is the canvas's zoom, read at every step.
    HSnapDrag(IHD3DAreaUnit (&guides)[2], const float &scale);

    // One step of the resize of unit by handle towards pointer. False when an
    // edge first snapped, which ends the step there.
    bool Resize(IHD3DAreaUnitBase &unit, int handle, DirectX::XMFLOAT2 pointer, const TargetSource &targets,
                const Report &report);
    // One step of moving lead by (dx, dy) with an upright lead: its corners and
    // edge midpoints snap to lines. Translation() is then what the rest of the
    // selection follows by. True when the lead snapped after moving freely.
    bool MoveUpright(IHD3DAreaUnitBase &lead, DirectX::XMFLOAT2 pointer, float dx, float dy,
                     const TargetSource &targets, const Report &report);
    // The same for a turned lead, whose corners snap to corners. False when a
    // held snap keeps everything in place.
    bool MoveTurned(IHD3DAreaUnitBase &lead, DirectX::XMFLOAT2 pointer, float dx, float dy,
                    const TargetSource &targets, const Report &report);
    DirectX::XMFLOAT2 Translation() const { return translation; }
    // Moves another unit of the selection as the lead moved in this step.
    void Follow(IHD3DAreaUnitBase &unit) const;

    // The drag is over: the snap lets go and the guides hide.
    void End();
    bool Engaged() const { return engaged; }
    void HideGuides();
    // Snap distance and release band in canvas pixels.
    float Threshold() const;
    float ReleaseBand() const;

private:
    void Engage(DirectX::XMFLOAT2 pointer);
    void ShowGuide(int index, const SnapCandidate &candidate);
    static HSnapGeometry::Candidates Collect(const Targets &targets, float threshold, DirectX::XMFLOAT2 *points[],
                                             int count);
    HSnapGeometry::Candidates CollectCross(const Targets &targets, const SnapCandidate &first,
                                           DirectX::XMFLOAT2 *points[], int count) const;

    IHD3DAreaUnit (&guides)[2];
    const float &scale;
    // Screen pixels within which a point snaps, and how many of them the
    // pointer must leave an engaged snap by.
    float snapDistance = 3.0f;
    float releaseFactor = 2.0f;
    bool engaged = false;
    // The pointer where the present snap engaged.
    DirectX::XMFLOAT2 anchor{0.0f, 0.0f};
    DirectX::XMFLOAT2 translation{0.0f, 0.0f};
};

} // namespace Lumo
