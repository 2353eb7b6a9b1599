#pragma once

#include "PlanTimingItem.h"
#include "PlanTimingMatch.h"

class QDateTime;

// The timed switch rule: the first enabled record, in list order, whose time
// has now's hour, minute and second (milliseconds do not count), whose date
// range holds now's date (unless unlimited) and whose weekdays hold now's
// weekday (unless unlimited). A record with a null time never matches.
PlanTimingMatch CheckPlanTiming(const QList<PlanTimingItem> &timingList, const QDateTime &now);
