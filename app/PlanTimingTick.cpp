/*
 * Works out from the clock which whole seconds are due for checking, with lastChecked carrying the
 * position from call to call.
 */
#include "PlanTimingTick.h"

#include <algorithm>
#include <utility>

namespace {

QDateTime WholeSecond(const QDateTime &time)
{
    return time.addMSecs(-time.time().msec());
}

} // namespace

PlanTimingTick::PlanTimingTick(Clock clock)
    : clock(std::move(clock))
{
}

QList<QDateTime> PlanTimingTick::SecondsToCheck()
{
    const QDateTime now = WholeSecond(clock());
    QList<QDateTime> seconds;
    // -1 stands for no earlier check and is handled like a clock that went back: only now is
    // checked.
    const qint64 gap = lastChecked.isValid() ? lastChecked.secsTo(now) : -1;
    uncheckedFrom = gap > MaxCatchUpSeconds ? lastChecked.addSecs(1) : QDateTime();
    if (gap == 0)
        return seconds;
    if (gap < 0 || gap > MaxCatchUpSeconds) {
        seconds.append(now);
    } else {
        // Last checked 10:00:00 and now 10:00:03 gives :01, :02 and :03; a gap of 61 seconds gives
        // now alone.
        for (qint64 step = 1; step <= gap; ++step)
            seconds.append(lastChecked.addSecs(step));
    }
    lastChecked = now;
    return seconds;
}

void PlanTimingTick::Reset()
{
    lastChecked = QDateTime();
    uncheckedFrom = QDateTime();
}

QList<QDateTime> PlanTimingTick::SecondsSince(const QDateTime &start)
{
    const QDateTime now = WholeSecond(clock());
    QList<QDateTime> seconds;
    if (!start.isValid() || !now.isValid())
        return seconds;
    const QDateTime first = std::max(WholeSecond(start), now.addSecs(-SecondsOfADay));
    for (QDateTime second = first; second <= now; second = second.addSecs(1))
        seconds.append(second);
    // The next tick carries on after this second and does not repeat the ones returned here.
    lastChecked = now;
    return seconds;
}
