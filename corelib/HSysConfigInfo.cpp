/*
 * Registers the configuration record during static initialisation, under its qualified name, and
 * wraps copies in a QVariant.
 */
#include "HSysConfigInfo.h"

namespace Lumo {

namespace {
[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HSysConfigInfo>("Lumo::HSysConfigInfo");
}

HSysConfigInfo::HSysConfigInfo() = default;

HSysConfigInfo::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
