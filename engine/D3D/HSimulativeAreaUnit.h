#pragma once

#include "HSimulativeUnit.h"

namespace Lumo {

// A simulated area of the screen layout, drawn on a canvas as a unit of kind 3.
class STAGECORE_EXPORT HSimulativeAreaUnit : public HSimulativeUnit
{
    Q_OBJECT

public:
    HSimulativeAreaUnit(int id, const char *name);

    // With kCentredTitle the title stands in the middle of the area.
    void UpdateAreaTitleSize(int width, int height) override;

    static constexpr int kCentredTitle = 9;

    // The number the screen manager gives the simulated area.
    int index = 0;
    // Where the title overlay stands: 2 near the top-left corner.
    int titleAnchor = 2;
};

} // namespace Lumo
