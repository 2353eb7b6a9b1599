/*
 * Registers the tag record under its qualified name during static initialisation and wraps copies
 * in a QVariant.
 */
#include "HResourceTag.h"

namespace Lumo {

namespace {
[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HResourceTag>("Lumo::HResourceTag");
}

HResourceTag::HResourceTag() = default;

HResourceTag::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
