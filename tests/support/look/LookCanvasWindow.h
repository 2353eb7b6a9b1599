#pragma once

#include "LookRenderWindow.h"

namespace Lumo {
class IHD3DAreaUnit;
}

// A render window that draws every unit of its list, as the playout window will:
// no unit of a look sets its own visibility, which the base canvas asks of the
// units it draws. Units made outside it (without a plug-in) are initialised on
// its device by Adopt.
class LookCanvasWindow : public LookRenderWindow
{
public:
    using LookRenderWindow::LookRenderWindow;

    // The corners of the box at (x, y) of that size, as an area takes them.
    static DirectX::XMFLOAT4X4 Box(float x, float y, float width, float height);

    bool Adopt(Lumo::IHD3DAreaUnit &unit);
    // Adopts the unit, places it at the box and starts its texture thread.
    bool AdoptAt(Lumo::IHD3DAreaUnit &unit, const DirectX::XMFLOAT4X4 &box);
    void UpdateFrame(qint64 now, bool) override;
};
