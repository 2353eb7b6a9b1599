/*
 * Finds the first timing record due at a given second and returns its plan id, or an unmatched
 * result when there is none.
 */
#include "PlanTimingCheck.h"

#include <QDateTime>

namespace {

bool SameSecond(const QTime &time, const QTime &now)
{
    return time.isValid() && time.hour() == now.hour() && time.minute() == now.minute() &&
           time.second() == now.second();
}

bool Matches(const PlanTimingItem &item, const QDate &date, const QTime &time)
{
    // Start and end date both count as inside, and a limited week with no weekdays listed never
    // matches.
    return item.enabled && SameSecond(item.time, time) &&
           (item.dateUnlimited || (item.startDate <= date && date <= item.endDate)) &&
           (item.weekUnlimited || item.weekdays.contains(date.dayOfWeek()));
}

} // namespace

PlanTimingMatch CheckPlanTiming(const QList<PlanTimingItem> &timingList, const QDateTime &now)
{
    const QDate date = now.date();
    const QTime time = now.time();
    for (const PlanTimingItem &item : timingList) {
        if (Matches(item, date, time))
            return PlanTimingMatch{true, item.planId};
    }
    return PlanTimingMatch{};
}
