#include "HNumberRange.h"

#include <QMetaType>

namespace Lumo {

namespace {

// Every 64-bit integer and every double is exact in x87 extended precision,
// so the range checks below compare without rounding.
using Wide = long double;
static_assert(std::numeric_limits<Wide>::digits >= 64, "the range checks need a 64-bit mantissa");

bool IsNumber(int type)
{
    switch (type) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

Wide NumberOf(const QVariant &value)
{
    switch (value.userType()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return value.toDouble();
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
        return value.toULongLong();
    default:
        return value.toLongLong();
    }
}

// Qt rounds a floating-point value to the nearest integer when it converts it
// to an integer property; the rounded value must lie in the type's range.
template <class Int>
bool RoundsInto(Wide number)
{
    const Wide rounded = std::round(number);
    return rounded >= Wide(std::numeric_limits<Int>::min()) && rounded <= Wide(std::numeric_limits<Int>::max());
}

} // namespace

bool HNumberRange::Fits(const QVariant &value, int typeId)
{
    if (!IsNumber(value.userType()))
        return true;
    const Wide number = NumberOf(value);
    if (!std::isfinite(number))
        return false;
    switch (typeId) {
    case QMetaType::Float:
        return std::fabs(number) <= Wide(std::numeric_limits<float>::max());
    case QMetaType::Int:
        return RoundsInto<int>(number);
    case QMetaType::UInt:
        return RoundsInto<unsigned>(number);
    case QMetaType::LongLong:
        return RoundsInto<qint64>(number);
    case QMetaType::ULongLong:
        return RoundsInto<quint64>(number);
    case QMetaType::Short:
        return RoundsInto<short>(number);
    case QMetaType::UShort:
        return RoundsInto<unsigned short>(number);
    default:
        return true;
    }
}

} // namespace Lumo
