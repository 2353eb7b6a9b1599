#pragma once

#include "StagecoreGlobal.h"

#include <HQObjectBase.h>
#include <HXMFLOAT4X4.h>

namespace Lumo {

// One area of a program file: where it lies on the canvas, which resource it
// shows and the look the engine restores it with.
class STAGECORE_EXPORT HArea : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(QString relateUuid MEMBER relateUuid)
    Q_PROPERTY(QString uniqUuid MEMBER uniqUuid)
    Q_PROPERTY(QString aliasName MEMBER aliasName)
    Q_PROPERTY(QString lmprFile MEMBER lmprFile)
    Q_PROPERTY(Lumo::HXMFLOAT4X4 vertex MEMBER vertex)
    Q_PROPERTY(QString jsonData MEMBER jsonData)
    Q_PROPERTY(QString areaAttribute MEMBER areaAttribute)
    Q_PROPERTY(bool disableStretch MEMBER disableStretch)
    Q_PROPERTY(int alignment MEMBER alignment)
    Q_PROPERTY(bool scaleVertices MEMBER scaleVertices)
    Q_PROPERTY(int dazzle MEMBER dazzle)

public:
    HArea();
    HArea(const HArea &other);
    HArea &operator=(const HArea &other);

    operator QVariant() const override;

    // Strings start empty, not null: the writer drops null strings, and every
    // key belongs in the file.
    // The uuid of the area this one follows as a linked copy; empty for an original.
    QString relateUuid = QStringLiteral("");
    QString uniqUuid = QStringLiteral("");
    QString aliasName = QStringLiteral("");
    QString lmprFile = QStringLiteral("");
    // Corners in canvas pixels, one per row.
    HXMFLOAT4X4 vertex;
    // The content plug-in's extra data as JSON text.
    QString jsonData = QStringLiteral("");
    // The JSON text of the area's attribute record.
    QString areaAttribute = QStringLiteral("");
    bool disableStretch = false;
    int alignment = 5;
    // True marks corners that still have to be divided by the program's saved zoom.
    bool scaleVertices = true;
    int dazzle = 0;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HArea)
