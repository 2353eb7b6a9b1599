/*
 * Registers the area record during static initialisation and converts its line colour between the
 * float array and a four-element list.
 */
#include "HSimulativeArea.h"

#include "HReadingFile.h"

#include <algorithm>
#include <iterator>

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
    // Values collect here first, so a list whose third entry cannot be read leaves the old colour
    // whole instead of half replaced.
    float color[4];
    for (int i = 0; i < 4; ++i) {
        if (!HReadingFile::ReadNumber(QStringLiteral("lineColor"), values.at(i), &color[i]))
            return;
    }
    std::copy(std::begin(color), std::end(color), std::begin(lineColor));
}

HSimulativeArea::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
