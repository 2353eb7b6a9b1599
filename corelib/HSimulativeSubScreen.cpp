#include "HSimulativeSubScreen.h"

namespace Lumo {

namespace {

[[maybe_unused]] const int registered =
    HQObjectBase::RegisterRecordType<HSimulativeSubScreen>("Lumo::HSimulativeSubScreen");

QVariantList RectToList(const QRect &rect)
{
    return {rect.x(), rect.y(), rect.width(), rect.height()};
}

// Leaves `rect` as it was unless `values` holds four numbers.
void RectFromList(const QVariantList &values, QRect *rect)
{
    if (values.size() != 4)
        return;
    int numbers[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        numbers[i] = values.at(i).toInt(&ok);
        if (!ok)
            return;
    }
    *rect = QRect(numbers[0], numbers[1], numbers[2], numbers[3]);
}

} // namespace

HSimulativeSubScreen::HSimulativeSubScreen() = default;

QVariantList HSimulativeSubScreen::GetPercentRect() const
{
    return RectToList(percentRect);
}

void HSimulativeSubScreen::SetPercentRect(const QVariantList &values)
{
    RectFromList(values, &percentRect);
}

QVariantList HSimulativeSubScreen::GetPixelRect() const
{
    return RectToList(pixelRect);
}

void HSimulativeSubScreen::SetPixelRect(const QVariantList &values)
{
    RectFromList(values, &pixelRect);
}

HSimulativeSubScreen::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
