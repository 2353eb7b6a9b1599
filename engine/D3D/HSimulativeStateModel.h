#pragma once

#include "IHAreaStateModel.h"

#include <QString>

// The state record of the units that stand for the screen layout on a canvas:
// the area record (geometry, rotation, selection) and the layout properties of
// a simulated screen, sub-screen or area.
struct HSimulativeStateModel : Lumo::IHAreaStateModel {
    // -1 for a screen, -2 for an area, the unit id of the owning screen for a sub-screen.
    int ownerId = 0;
    // 2 screen, 3 area, 4 sub-screen; each unit class sets its own.
    int kind = 0;
    // The name title is not shown.
    bool hideName = true;
    // The unit is shown in the layout.
    bool visible = true;
    QString displayName = QStringLiteral("");
    // One content pixel per screen pixel.
    bool dotByDot = false;
    // A tall screen is laid out as columns of fold-unit height.
    bool fold = false;
    int foldUnitHeight = 0;
    int foldUnitWidth = 0;
    // Unfolded size in pixels.
    int pixelWidth = 0;
    int pixelHeight = 0;
    // Of the bound monitor; screens only.
    QString edid = QStringLiteral("");
    bool primary = false;
};
