#include "HPlanTimingSettingItem.h"

namespace Lumo {

namespace {
[[maybe_unused]] const int registered =
    HQObjectBase::RegisterRecordType<HPlanTimingSettingItem>("Lumo::HPlanTimingSettingItem");
}

HPlanTimingSettingItem::HPlanTimingSettingItem() = default;

QVariantList HPlanTimingSettingItem::GetWeekdayList() const
{
    QVariantList days;
    for (int day : weekdays)
        days.append(day);
    return days;
}

void HPlanTimingSettingItem::SetWeekdayList(const QVariantList &days)
{
    weekdays.clear();
    for (const QVariant &day : days) {
        bool ok = false;
        const int number = day.toInt(&ok);
        if (ok)
            weekdays.append(number);
    }
}

HPlanTimingSettingItem::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
