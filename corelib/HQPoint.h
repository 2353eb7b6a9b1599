/*
 * Declares an integer point that converts from QPoint and nests by value in other records.
 */
#pragma once

#include "HQObjectBase.h"

#include <QPoint>

namespace Lumo {

// A persisted point: {"x": .., "y": ..}.
class CORELIB_EXPORT HQPoint : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(int x MEMBER x)
    Q_PROPERTY(int y MEMBER y)

public:
    // The defaults also make this the default constructor, which meta-type registration needs.
    HQPoint(int x = 0, int y = 0);
    HQPoint(const QPoint &point);

    QPoint ToQPoint() const { return QPoint(x, y); }
    operator QVariant() const override;

    int x;
    int y;
};

} // namespace Lumo

Q_DECLARE_METATYPE(Lumo::HQPoint)
