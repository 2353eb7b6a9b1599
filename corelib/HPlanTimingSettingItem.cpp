#include "HPlanTimingSettingItem.h"

#include "HReadingFile.h"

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
        int number = 0;
        if (HReadingFile::ReadNumber(QStringLiteral("weekdays"), day, &number))
            weekdays.append(number);
    }
}

HPlanTimingSettingItem::operator QVariant() const
{
    return QVariant::fromValue(*this);
}

} // namespace Lumo
