#include "HProjectBaseInfo.h"

namespace Lumo {

namespace {
[[maybe_unused]] const int registered =
    HQObjectBase::RegisterRecordType<HProjectBaseInfo>("Lumo::HProjectBaseInfo");
}

HProjectBaseInfo::HProjectBaseInfo() = default;

HProjectBaseInfo::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
