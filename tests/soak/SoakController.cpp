/*
 * Ties the soak's meter into the engine: the controller's factory method supplies a canvas that
 * draws as its base does, then reports the frame's time.
 */
#include "SoakController.h"

#include "SoakMeter.h"

void SoakCanvas::UpdateFrame(qint64 now, bool waitForVerticalBlank)
{
    HD3DMainWindows::UpdateFrame(now, waitForVerticalBlank);
    meter.Frame(now);
}

Lumo::HD3DMainWindows *SoakController::NewMainCanvas()
{
    return new SoakCanvas(this, GetZoomValue(), applicationFolder, meter);
}

int SoakController::SomeAreaId()
{
    const Lumo::HD3DWindows::UnitList units = GetMainCanvas()->GetUnitItems();
    return units.empty() ? 0 : units.front()->GetId();
}
