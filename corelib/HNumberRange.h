#pragma once

#include "CorelibGlobal.h"

#include <QVariant>

#include <cmath>
#include <limits>

namespace Lumo {

// Conversions of numbers that came from outside (files, messages) into the
// narrower types the records and units hold. A plain cast of an out-of-range
// floating-point value is undefined; these are defined for every input.
class CORELIB_EXPORT HNumberRange
{
public:
    // `value` truncated towards zero and clamped into [low, high]; NaN gives low.
    template <class Int>
    static Int Clamped(double value, Int low, Int high);
    // `value` rounded half away from zero and clamped into Int's range.
    template <class Int>
    static Int Rounded(double value);
    // False when `value` is a number that a property of meta-type `typeId`
    // cannot hold: one that is not finite, or outside the range of an
    // arithmetic type (integers after Qt's rounding). Anything else is left to
    // the property's own conversion.
    static bool Fits(const QVariant &value, int typeId);
    // The number in `value` as T; false when it is none or T cannot hold it.
    template <class T>
    static bool NumberFrom(const QVariant &value, T *out);
};

template <class Int>
Int HNumberRange::Clamped(double value, Int low, Int high)
{
    if (std::isnan(value))
        return low;
    // The cast happens only strictly inside the bounds, where it is defined.
    const double truncated = std::trunc(value);
    if (truncated <= double(low))
        return low;
    if (truncated >= double(high))
        return high;
    return static_cast<Int>(truncated);
}

template <class Int>
Int HNumberRange::Rounded(double value)
{
    return Clamped<Int>(std::round(value), std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max());
}

template <class T>
bool HNumberRange::NumberFrom(const QVariant &value, T *out)
{
    if (!Fits(value, qMetaTypeId<T>()))
        return false;
    QVariant converted = value;
    if (!converted.convert(qMetaTypeId<T>()))
        return false;
    *out = converted.value<T>();
    return true;
}

} // namespace Lumo
