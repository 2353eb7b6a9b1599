#pragma once

#include "HSimulativeLayoutUnit.h"

#include <QRect>
#include <windows.h>

namespace Lumo {

// A sub-screen of a simulated screen, drawn on a canvas as a unit of kind 4.
class STAGECORE_EXPORT HSimulativeSubScreenUnit : public HSimulativeLayoutUnit
{
    Q_OBJECT

public:
    HSimulativeSubScreenUnit(int id, const char *name);

    // The unit id of the screen the sub-screen belongs to.
    int GetParentScreenId() const;
    void SetParentScreenId(int id);

    // The sub-screen record's rectangle, field by field.
    RECT GetRect() const { return rect; }
    void SetRect(RECT value) { rect = value; }
    QRect GetGeometry() const { return geometry; }
    void SetGeometry(QRect value) { geometry = value; }

private:
    RECT rect{0, 0, 0, 0};
    QRect geometry;
};

} // namespace Lumo
