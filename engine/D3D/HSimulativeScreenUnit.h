#pragma once

#include "HSimulativeLayoutUnit.h"

#include <QRect>
#include <QString>

namespace Lumo {

// A simulated screen on a display port, drawn on a canvas as a unit of kind 2.
class STAGECORE_EXPORT HSimulativeScreenUnit : public HSimulativeLayoutUnit
{
    Q_OBJECT

public:
    HSimulativeScreenUnit(int id, const char *name);

    // Also draws the title anew at once, shown or not.
    void SetName(QString name);
    // Also shows the title exactly when the name is not hidden.
    void SetHideName(bool hide);
    QString GetEdid() const;
    void SetEdid(QString edid);
    bool GetPrimary() const;
    void SetPrimary(bool primary);

    // The display device the screen is bound to.
    QString GetDeviceName() const { return deviceName; }
    void SetDeviceName(QString name) { deviceName = name; }
    // The screen unit this one is a part of, -1 when it is a whole screen.
    int GetOwnerScreenId() const { return ownerScreenId; }
    void SetOwnerScreenId(int id) { ownerScreenId = id; }
    // At (0, 0): the measured size of the unit dot by dot, else the size it was
    // initialised with.
    QRect GetScreenRect() const;

private:
    int ownerScreenId = -1;
    QString deviceName = QStringLiteral("");
};

} // namespace Lumo
