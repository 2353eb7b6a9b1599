#pragma once

#include "HSimulativeSubScreen.h"

#include <QList>

namespace Lumo {

// A simulated screen: a display port bound by device name to one physical
// display and placed on the canvas, with its own sub-screens.
class CORELIB_EXPORT HSimulativeScreen : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(qint32 id MEMBER id)
    Q_PROPERTY(bool primary MEMBER primary)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString deviceName MEMBER deviceName)
    Q_PROPERTY(Lumo::HXMFLOAT4X4 vertex MEMBER vertex)
    Q_PROPERTY(bool hideName MEMBER hideName)
    Q_PROPERTY(bool visible MEMBER visible)
    Q_PROPERTY(bool dotByDot MEMBER dotByDot)
    Q_PROPERTY(bool fold MEMBER fold)
    Q_PROPERTY(qint32 foldUnitHeight MEMBER foldUnitHeight)
    Q_PROPERTY(qint32 foldUnitWidth MEMBER foldUnitWidth)
    Q_PROPERTY(qint32 width MEMBER width)
    Q_PROPERTY(qint32 height MEMBER height)
    Q_PROPERTY(QString edid MEMBER edid)
    Q_PROPERTY(bool needsScaling MEMBER needsScaling)

public:
    HSimulativeScreen();

    // The sub-screens travel as the array "subScreens".
    QJsonObject SerializeToObj() const override;
    bool FromJsonObject(const QJsonObject &json) override;
    operator QVariant() const override;

    qint32 id = 0;
    bool primary = false;
    QString name;
    QString deviceName;            // the display device the port is bound to
    HXMFLOAT4X4 vertex;            // corners on the canvas, before the canvas margin
    bool hideName = false;
    bool visible = true;
    bool dotByDot = false;
    bool fold = false;
    qint32 foldUnitHeight = 0;
    qint32 foldUnitWidth = 0;
    qint32 width = 0;              // pixels of the display
    qint32 height = 0;
    QString edid;
    bool needsScaling = false;     // corners still carry the zoom they were saved at
    QList<HSimulativeSubScreen> subScreens;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HSimulativeScreen)
