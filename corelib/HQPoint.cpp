/*
 * Registers the point as a record type at start-up, so it can nest in other records.
 */
#include "HQPoint.h"

namespace Lumo {

namespace {
[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HQPoint>("Lumo::HQPoint");
}

HQPoint::HQPoint(int x, int y)
    : x(x)
    , y(y)
{
}

HQPoint::HQPoint(const QPoint &point)
    : HQPoint(point.x(), point.y())
{
}

HQPoint::operator QVariant() const
{
    // Here *this is an HQPoint, so the variant keeps x and y.
    return QVariant::fromValue(*this);
}

} // namespace Lumo
