#include "IHAreaStateModel.h"

#include <algorithm>

namespace {

[[maybe_unused]] const int registeredPointer = [] {
    qRegisterMetaType<Lumo::IHAreaStateModel *>("Lumo::IHAreaStateModel*");
    return qRegisterMetaType<Lumo::IHAreaStateModel *>("IHAreaStateModel*");
}();

} // namespace

namespace Lumo {

int IHAreaStateModel::GetReverseAlpha() const
{
    return 100 - alpha;
}

void IHAreaStateModel::SetReverseAlpha(int value)
{
    alpha = 100 - std::clamp(value, 0, 100);
}

} // namespace Lumo
