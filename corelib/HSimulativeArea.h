#pragma once

#include "HXMFLOAT4X4.h"

namespace Lumo {

// A simulated area: a marked region of the canvas that an output maps. The
// line colour persists as [red, green, blue, alpha], each 0..1.
class CORELIB_EXPORT HSimulativeArea : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(qint32 id MEMBER id)
    Q_PROPERTY(Lumo::HXMFLOAT4X4 vertex MEMBER vertex)
    Q_PROPERTY(bool hideName MEMBER hideName)
    Q_PROPERTY(bool visible MEMBER visible)
    Q_PROPERTY(bool needsScaling MEMBER needsScaling)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(qint32 x MEMBER x)
    Q_PROPERTY(qint32 y MEMBER y)
    Q_PROPERTY(qint32 width MEMBER width)
    Q_PROPERTY(qint32 height MEMBER height)
    Q_PROPERTY(float rotation MEMBER rotation)
    Q_PROPERTY(QVariantList lineColor READ GetLineColor WRITE SetLineColor)
    Q_PROPERTY(qint32 index MEMBER index)

public:
    HSimulativeArea();

    QVariantList GetLineColor() const;
    void SetLineColor(const QVariantList &values);
    operator QVariant() const override;

    qint32 id = 0;
    HXMFLOAT4X4 vertex;          // corners as placed (rotated), one per row
    bool hideName = false;
    bool visible = true;
    bool needsScaling = false;   // corners still carry the zoom they were saved at
    QString name;
    qint32 x = 0;                // unrotated rectangle
    qint32 y = 0;
    qint32 width = 0;
    qint32 height = 0;
    float rotation = 0;          // degrees
    float lineColor[4] = {1, 1, 1, 1};
    qint32 index = 0;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HSimulativeArea)
