/*
 * Builds and copies a rectangle with two bases: copying from another HRECT hands over both the
 * HQObjectBase part and the tagRECT edges, each by its own call.
 */
#include "HRECT.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registeredType = HQObjectBase::RegisterRecordType<HRECT>("Lumo::HRECT");

} // namespace

HRECT::HRECT() : tagRECT{0, 0, 0, 0} {}

HRECT::HRECT(const tagRECT &rect) : tagRECT(rect) {}

HRECT::HRECT(const HRECT &other) : HQObjectBase(other), tagRECT(other) {}

HRECT &HRECT::operator=(const HRECT &other)
{
    HQObjectBase::operator=(other);
    tagRECT::operator=(other);
    return *this;
}

HRECT::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
