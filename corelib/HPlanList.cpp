#include "HPlanList.h"

namespace Lumo {

namespace {
[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HPlanList>("Lumo::HPlanList");
}

HPlanList::HPlanList() = default;

HPlanList::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
