/*
 * Converts timed plan switches between the window's records and the project's stored ones, and
 * keeps a list of them in step with the plans that exist. The list versions of FromStored and
 * ToStored run the single-record ones over the elements in order, so a new field must be copied in
 * both directions or it is lost on the way through. FollowPlans edits the list it is given.
 */
#include "PlanTimingItem.h"

#include "HPlanTimingSettingItem.h"

#include <algorithm>

PlanTimingItem PlanTimingItem::FromStored(const Lumo::HPlanTimingSettingItem &stored)
{
    PlanTimingItem item;
    item.name = stored.name;
    item.planId = stored.planId;
    item.planName = stored.planName;
    item.time = stored.time;
    item.dateUnlimited = stored.dateUnlimited;
    item.startDate = stored.startDate;
    item.endDate = stored.endDate;
    item.weekUnlimited = stored.weekUnlimited;
    item.weekdays = stored.weekdays;
    item.enabled = stored.enabled;
    item.dateText = stored.dateText;
    item.weekText = stored.weekText;
    return item;
}

QList<PlanTimingItem> PlanTimingItem::FromStored(const QList<Lumo::HPlanTimingSettingItem> &stored)
{
    QList<PlanTimingItem> items;
    for (const Lumo::HPlanTimingSettingItem &record : stored)
        items.append(FromStored(record));
    return items;
}

void PlanTimingItem::ToStored(Lumo::HPlanTimingSettingItem &stored) const
{
    stored.name = name;
    stored.planId = planId;
    stored.planName = planName;
    stored.time = time;
    stored.dateUnlimited = dateUnlimited;
    stored.startDate = startDate;
    stored.endDate = endDate;
    stored.weekUnlimited = weekUnlimited;
    stored.weekdays = weekdays;
    stored.enabled = enabled;
    stored.dateText = dateText;
    stored.weekText = weekText;
}

QList<Lumo::HPlanTimingSettingItem> PlanTimingItem::ToStored(const QList<PlanTimingItem> &items)
{
    QList<Lumo::HPlanTimingSettingItem> stored;
    for (const PlanTimingItem &item : items) {
        stored.append(Lumo::HPlanTimingSettingItem());
        // The record is appended first and then filled in place through the reference from last().
        item.ToStored(stored.last());
    }
    return stored;
}

bool PlanTimingItem::AnyEnabled(const QList<PlanTimingItem> &items)
{
    for (const PlanTimingItem &item : items) {
        if (item.enabled)
            return true;
    }
    return false;
}

int PlanTimingItem::CountOfPlan(const QList<PlanTimingItem> &items, const QString &planId)
{
    return int(std::count_if(items.cbegin(), items.cend(),
                             [&planId](const PlanTimingItem &item) { return item.planId == planId; }));
}

int PlanTimingItem::FollowPlans(QList<PlanTimingItem> &items, const QHash<QString, QString> &planNames)
{
    // remove_if only moves the kept items to the front, in their old order, and returns where they
    // end; the tail must still be erased.
    const auto kept = std::remove_if(items.begin(), items.end(),
                                     [&planNames](const PlanTimingItem &item) { return !planNames.contains(item.planId); });
    // Counted before the erase, which changes end() and makes kept invalid.
    const int removed = int(items.end() - kept);
    items.erase(kept, items.end());
    // The items left all have their plan in the hash, so value() finds a name entry for each.
    for (PlanTimingItem &item : items)
        item.planName = planNames.value(item.planId);
    return removed;
}
