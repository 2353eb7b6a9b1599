#include "HSimulativeArea.h"

namespace Lumo {

namespace {
[[maybe_unused]] const int registered = HQObjectBase::RegisterRecordType<HSimulativeArea>("Lumo::HSimulativeArea");
}

HSimulativeArea::HSimulativeArea() = default;

QVariantList HSimulativeArea::GetLineColor() const
{
    return {lineColor[0], lineColor[1], lineColor[2], lineColor[3]};
}

void HSimulativeArea::SetLineColor(const QVariantList &values)
{
    if (values.size() != 4)
        return;
    for (int i = 0; i < 4; ++i)
        lineColor[i] = values.at(i).toFloat();
}

HSimulativeArea::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
