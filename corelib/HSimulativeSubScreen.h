#pragma once

#include "HXMFLOAT4X4.h"

#include <QRect>

namespace Lumo {

// A sub-screen: a part of a simulated screen shown at its own place on the
// output. Rectangles persist as [x, y, width, height].
class CORELIB_EXPORT HSimulativeSubScreen : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(qint32 id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(Lumo::HXMFLOAT4X4 vertex MEMBER vertex)
    Q_PROPERTY(bool hideName MEMBER hideName)
    Q_PROPERTY(bool visible MEMBER visible)
    Q_PROPERTY(bool dotByDot MEMBER dotByDot)
    Q_PROPERTY(bool fold MEMBER fold)
    Q_PROPERTY(qint32 foldUnitHeight MEMBER foldUnitHeight)
    Q_PROPERTY(qint32 foldUnitWidth MEMBER foldUnitWidth)
    Q_PROPERTY(qint32 width MEMBER width)
    Q_PROPERTY(qint32 height MEMBER height)
    Q_PROPERTY(qint32 ownerScreenId MEMBER ownerScreenId)
    Q_PROPERTY(QVariantList percentRect READ GetPercentRect WRITE SetPercentRect)
    Q_PROPERTY(QVariantList pixelRect READ GetPixelRect WRITE SetPixelRect)

public:
    HSimulativeSubScreen();

    QVariantList GetPercentRect() const;
    void SetPercentRect(const QVariantList &values);
    QVariantList GetPixelRect() const;
    void SetPixelRect(const QVariantList &values);
    operator QVariant() const override;

    qint32 id = 0;
    QString name;
    HXMFLOAT4X4 vertex;        // corners on the canvas, one per row
    bool hideName = false;
    bool visible = true;
    bool dotByDot = false;
    bool fold = false;
    qint32 foldUnitHeight = 0;
    qint32 foldUnitWidth = 0;
    qint32 width = 0;
    qint32 height = 0;
    qint32 ownerScreenId = 0;  // id of the screen (display port) it belongs to
    QRect percentRect;         // placement on the output, in percent
    QRect pixelRect;           // placement on the output, in output pixels
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HSimulativeSubScreen)
