#pragma once

#include "HSimulativeUnit.h"

namespace Lumo {

// A simulated area of the screen layout, drawn on a canvas as a unit of kind 3.
class STAGECORE_EXPORT HSimulativeAreaUnit : public HSimulativeUnit
{
    Q_OBJECT

public:
    HSimulativeAreaUnit(int id, const char *name);

    // The number the screen manager gives the simulated area.
    int index = 0;
};

} // namespace Lumo
