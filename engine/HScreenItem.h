#pragma once

#include <QMetaType>

class QWidget;

namespace Lumo {
class IHD3DAreaUnit;
}

// What every row of the screen manager's two lists carries (user role 256): the
// item's unit id, its owner and its kind, and where its units and row widget are.
struct HScreenItem {
    // The kinds of rows.
    enum Kind { PortHead = 0, ScreenHead = 1, Port = 2, Screen = 3, SubScreen = 4 };

    HScreenItem() = default;
    HScreenItem(int id, int kind, int ownerId)
        : id(id)
        , ownerId(ownerId)
        , kind(kind)
    {
    }

    // -1 the port head row, -2 the screen head row.
    int id = 0;
    // The port of a sub-screen; -1 a port, -2 a screen, 0 a head row.
    int ownerId = 0;
    int kind = 0;
    Lumo::IHD3DAreaUnit *mappingUnit = nullptr;
    Lumo::IHD3DAreaUnit *layoutUnit = nullptr;
    QWidget *rowWidget = nullptr;
};

Q_DECLARE_METATYPE(HScreenItem)
