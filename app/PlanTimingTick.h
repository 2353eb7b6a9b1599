#pragma once

#include <QDateTime>
#include <QList>

#include <functional>

// Which wall-clock seconds a plan timing tick must check. A 1000 ms timer can
// skip a second or land in one twice, so a tick checks every second after the
// last one checked up to its own, each exactly once. After the clock went back,
// or after a gap of more than a minute (a sleeping machine, a stopped timer),
// it checks only its own second rather than catching up, and tells from which
// second on the gap went unchecked.
class PlanTimingTick
{
public:
    using Clock = std::function<QDateTime()>;

    explicit PlanTimingTick(Clock clock = &QDateTime::currentDateTime);

    // The seconds to check now, oldest first, each truncated to the whole second;
    // empty when now's second was checked already.
    QList<QDateTime> SecondsToCheck();
    // After a gap that the last SecondsToCheck did not catch up: its first
    // second; invalid otherwise.
    QDateTime UncheckedFrom() const { return uncheckedFrom; }
    // Forgets the last second checked: the next tick checks only its own.
    void Reset();
    // Every second from `start` up to now, oldest first, at most a day of them;
    // they count as checked.
    QList<QDateTime> SecondsSince(const QDateTime &start);
    QDateTime Now() const { return clock(); }

    static constexpr qint64 MaxCatchUpSeconds = 60;
    static constexpr qint64 SecondsOfADay = 24 * 60 * 60;

private:
    Clock clock;
    QDateTime lastChecked;
    QDateTime uncheckedFrom;
};
