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

    bool Adopt(Lumo::IHD3DAreaUnit &unit);
    void UpdateFrame(qint64 now, bool) override;
};
