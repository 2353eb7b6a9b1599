#pragma once

#include "StagecoreGlobal.h"

#include <QList>
#include <QRect>

// The program's own windows beside its outputs. An output off the operator's
// display stays on top of every window on its display: a window of the program
// left there can be neither seen nor reached with the mouse.
class STAGECORE_EXPORT OperatorWindows
{
public:
    // Moves every shown main window and dialog of the program whose middle lies
    // on one of the covered displays to the operator's display (the primary
    // screen): a maximised one stays maximised there, a restored one keeps its
    // size and lies centred on the work area. Returns how many were moved.
    static int BringOffOutputsOnTop(const QList<QRect> &coveredDisplays);
};
