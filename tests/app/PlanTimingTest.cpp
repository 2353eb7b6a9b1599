/*
 * Checks the timed plan switches from clock to file. PlanTimingTick says which whole seconds have
 * to be checked since the last tick, CheckPlanTiming finds the plan due at one such second, and
 * PlanTimingItem is stored in the project file and kept in line with the plans. Feeding each
 * second of a tick to the check is what finds a switch whose second the timer missed. Times are
 * passed in or come from a clock the test sets, so nothing waits for real time.
 */
#include "HD3DProject.h"
#include "PlanTimingCheck.h"
#include "PlanTimingTick.h"

#include "TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// The fields not set here keep their defaults, with which an item is enabled and runs every day.
// The default id is the one the match table expects.
PlanTimingItem At(const QTime &time, const QString &planId = "p-1")
{
    PlanTimingItem item;
    item.planId = planId;
    item.time = time;
    return item;
}

QDateTime On(int year, int month, int day, const QTime &time)
{
    return QDateTime(QDate(year, month, day), time);
}

} // namespace

TEST(CheckPlanTiming, MatchTable)
{
    // The other items start as copies of this one or of the weekend one and change only what their
    // cases are about, so a failing row points at one restriction.
    PlanTimingItem daily = At(QTime(8, 0));
    PlanTimingItem oneDay = daily;
    oneDay.dateUnlimited = false;
    // Both ends of the range count, so equal dates mean that one day.
    oneDay.startDate = oneDay.endDate = QDate(2024, 3, 1);
    PlanTimingItem weekend = daily;
    weekend.weekUnlimited = false;
    // Qt numbers the days from Monday as 1 to Sunday as 7. 1 March 2024 was a Friday, which makes
    // the 2nd and 3rd the weekend.
    weekend.weekdays = {6, 7};
    PlanTimingItem disabled = daily;
    disabled.enabled = false;
    // A null time must not be read as 00:00, or an item without a time would switch at midnight.
    const PlanTimingItem noTime = At(QTime());
    PlanTimingItem weekendInRange = weekend;
    weekendInRange.dateUnlimited = false;
    weekendInRange.startDate = QDate(2024, 3, 1);
    // The range covers Friday and Saturday, so only Saturday the 2nd meets both restrictions;
    // Sunday the 3rd meets the weekday alone.
    weekendInRange.endDate = QDate(2024, 3, 2);

    struct Case { const char *name; PlanTimingItem item; QDateTime now; bool matched; };
    const QTime eight(8, 0);
    // Milliseconds are ignored: 08:00:00.999 still matches 08:00:00, while 08:00:01 is too late.
    const Case cases[] = {
        {"daily at the start of its second", daily, On(2024, 3, 1, QTime(8, 0, 0, 0)), true},
        {"daily at the end of its second", daily, On(2024, 3, 1, QTime(8, 0, 0, 999)), true},
        {"daily a second early", daily, On(2024, 3, 1, QTime(7, 59, 59, 999)), false},
        {"daily a second late", daily, On(2024, 3, 1, QTime(8, 0, 1)), false},
        {"daily a minute late", daily, On(2024, 3, 1, QTime(8, 1, 0)), false},
        {"range of one day on it", oneDay, On(2024, 3, 1, eight), true},
        {"range of one day, the day before", oneDay, On(2024, 2, 29, eight), false},
        {"range of one day, the day after", oneDay, On(2024, 3, 2, eight), false},
        {"weekend on Saturday", weekend, On(2024, 3, 2, eight), true},
        {"weekend on Sunday", weekend, On(2024, 3, 3, eight), true},
        {"weekend on Monday", weekend, On(2024, 3, 4, eight), false},
        {"weekend on Friday", weekend, On(2024, 3, 1, eight), false},
        {"disabled", disabled, On(2024, 3, 1, eight), false},
        {"null time at midnight", noTime, On(2024, 3, 1, QTime(0, 0)), false},
        {"both restrictions, both hold", weekendInRange, On(2024, 3, 2, eight), true},
        {"both restrictions, week only", weekendInRange, On(2024, 3, 3, eight), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const PlanTimingMatch match = CheckPlanTiming({c.item}, c.now);
        EXPECT_EQ(match.matched, c.matched);
        EXPECT_EQ(match.planId, c.matched ? "p-1" : "");
    }
}

TEST(CheckPlanTiming, TheFirstMatchInListOrderWins)
{
    PlanTimingItem disabled = At(QTime(8, 0), "off");
    disabled.enabled = false;
    // The first entry is not due and the second is due but disabled, so the third is the first
    // real match; the fourth is due as well but comes later.
    const QList<PlanTimingItem> list = {At(QTime(9, 0), "nine"), disabled, At(QTime(8, 0), "first"),
                                        At(QTime(8, 0), "second")};
    // Repeated with the same second to show that a check leaves nothing behind that changes the
    // next answer.
    for (int run = 0; run < 3; ++run) {
        const PlanTimingMatch match = CheckPlanTiming(list, On(2024, 3, 1, QTime(8, 0)));
        EXPECT_TRUE(match.matched);
        EXPECT_EQ(match.planId, "first");
    }
    EXPECT_FALSE(CheckPlanTiming({}, On(2024, 3, 1, QTime(8, 0))).matched);
}

namespace {

// A tick driven by a clock the test sets.
struct DrivenTick
{
    QDateTime now;
    // The function reads `now` through this object, so the tick has to stay with the object it was
    // made in; a copy would go on reading the first one's clock.
    PlanTimingTick tick{[this] { return now; }};

    // The answer depends on the calls before it, since the tick remembers the last second it gave
    // out.
    QList<QDateTime> At(const QDateTime &time)
    {
        now = time;
        return tick.SecondsToCheck();
    }
};

QList<QTime> Times(const QList<QDateTime> &seconds)
{
    QList<QTime> times;
    for (const QDateTime &second : seconds)
        times << second.time();
    return times;
}

} // namespace

TEST(PlanTimingTick, ChecksEverySecondOnceWhateverTheTimerDoes)
{
    DrivenTick clock;
    struct Step { const char *name; QTime at; QList<QTime> checked; };
    // The steps share one tick and build on each other. After 07:59:59, a tick at 08:00:01.030
    // gives both 08:00:00 and 08:00:01; another tick within 08:00:01 gives nothing.
    const Step steps[] = {
        {"first tick: its own second", QTime(7, 59, 58, 500), {QTime(7, 59, 58)}},
        {"late in the next second", QTime(7, 59, 59, 990), {QTime(7, 59, 59)}},
        {"a second skipped", QTime(8, 0, 1, 30), {QTime(8, 0, 0), QTime(8, 0, 1)}},
        {"the same second twice", QTime(8, 0, 1, 999), {}},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        const QList<QDateTime> seconds = clock.At(On(2024, 3, 1, step.at));
        EXPECT_EQ(Times(seconds), step.checked);
        for (const QDateTime &second : seconds)
            EXPECT_EQ(second.time().msec(), 0);
    }

    // A gap of exactly a minute is still caught up.
    const QList<QDateTime> minute = clock.At(On(2024, 3, 1, QTime(8, 1, 1)));
    // The last second given out was 08:00:01, so the 60 seconds from 08:00:02 to 08:01:01 are due.
    ASSERT_EQ(minute.size(), 60);
    EXPECT_EQ(minute.first().time(), QTime(8, 0, 2));
    EXPECT_EQ(minute.last().time(), QTime(8, 1, 1));
}

TEST(PlanTimingTick, AfterAJumpBackOrALongGapOnlyNow)
{
    struct Case { const char *name; QDateTime next; };
    const QDateTime start = On(2024, 3, 1, QTime(8, 0, 0, 400));
    // One second more than the longest gap caught up is enough: 61 seconds after the start only
    // the tick's own second is checked, and the switches in between are passed over.
    const Case cases[] = {
        {"clock set back", start.addSecs(-30)},
        {"gap over a minute", start.addSecs(61)},
        {"next day", start.addDays(1)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A new tick for each case, so that the start is its first second and no earlier case
        // counts.
        DrivenTick clock;
        clock.At(start);
        const QList<QDateTime> seconds = clock.At(c.next);
        ASSERT_EQ(seconds.size(), 1);
        // The start carries 400 ms, and taking them off gives the whole second the tick should
        // return.
        EXPECT_EQ(seconds.first(), c.next.addMSecs(-400));
        EXPECT_EQ(clock.At(c.next.addSecs(1)).size(), 1) << "catching up resumes from there";
    }
}

TEST(PlanTimingTick, ResetChecksOnlyTheNextTicksOwnSecond)
{
    DrivenTick clock;
    clock.At(On(2024, 3, 1, QTime(8, 0, 0)));
    clock.tick.Reset();
    // Without the reset this would give the twenty seconds from 08:00:01 to 08:00:20.
    EXPECT_EQ(Times(clock.At(On(2024, 3, 1, QTime(8, 0, 20)))), QList<QTime>{QTime(8, 0, 20)});
    clock.tick.Reset();
    EXPECT_EQ(Times(clock.At(On(2024, 3, 1, QTime(8, 0, 20)))), QList<QTime>{QTime(8, 0, 20)})
        << "after a reset the same second is checked again";
}

TEST(PlanTimingTick, TicksAroundASkippedSecondStillSwitchOnce)
{
    const QList<PlanTimingItem> list = {At(QTime(8, 0, 0), "morning")};
    DrivenTick clock;
    QStringList switched;
    // The second tick gives 08:00:00, which the timer missed, along with 08:00:01. The third falls
    // in a second already given out and returns nothing, so the switch is found once.
    for (const QTime &at : {QTime(7, 59, 59, 990), QTime(8, 0, 1, 30), QTime(8, 0, 1, 990), QTime(8, 0, 2, 10)}) {
        for (const QDateTime &second : clock.At(On(2024, 3, 1, at))) {
            const PlanTimingMatch match = CheckPlanTiming(list, second);
            if (match.matched)
                switched << match.planId;
        }
    }
    EXPECT_EQ(switched, QStringList{"morning"});
}

TEST(PlanTimingItem, CopiesEveryFieldThroughTheProjectFile)
{
    // The flags are set against their defaults and the other fields filled, so a field lost on the
    // way through the file shows up as a difference.
    PlanTimingItem full;
    full.name = "Lunch";
    full.planId = "p-2";
    full.planName = "Menu";
    full.time = QTime(12, 30, 5);
    full.dateUnlimited = false;
    full.startDate = QDate(2024, 3, 1);
    full.endDate = QDate(2024, 3, 31);
    full.weekUnlimited = false;
    full.weekdays = {1, 3};
    full.enabled = false;
    full.dateText = "2024/03/01 - 2024/03/31";
    full.weekText = "Monday,Wednesday";
    PlanTimingItem blank;
    blank.name = "no time";

    Lumo::HD3DProject project;
    project.planTimingList = PlanTimingItem::ToStored({full, blank});
    const QString path = QDir(TestEnvironment::TempRoot()).filePath("timing.lmpp");
    ASSERT_TRUE(project.Save(path));
    // Loading into a second project makes sure that the values come from the file and not from
    // memory.
    Lumo::HD3DProject loaded;
    ASSERT_TRUE(loaded.Load(path));
    const QList<PlanTimingItem> items = PlanTimingItem::FromStored(loaded.planTimingList);

    ASSERT_EQ(items.size(), 2);
    const PlanTimingItem &back = items[0];
    EXPECT_EQ(back.name, full.name);
    EXPECT_EQ(back.planId, full.planId);
    EXPECT_EQ(back.planName, full.planName);
    EXPECT_EQ(back.time, full.time);
    EXPECT_EQ(back.dateUnlimited, full.dateUnlimited);
    EXPECT_EQ(back.startDate, full.startDate);
    EXPECT_EQ(back.endDate, full.endDate);
    EXPECT_EQ(back.weekUnlimited, full.weekUnlimited);
    EXPECT_EQ(back.weekdays, full.weekdays);
    EXPECT_EQ(back.enabled, full.enabled);
    EXPECT_EQ(back.dateText, full.dateText);
    EXPECT_EQ(back.weekText, full.weekText);

    EXPECT_EQ(items[1].name, "no time");
    EXPECT_TRUE(items[1].time.isNull()) << "a null time stays null, so it never matches";
    EXPECT_TRUE(items[1].startDate.isNull());
    EXPECT_TRUE(items[1].dateUnlimited);
    EXPECT_TRUE(items[1].enabled);
    // Taking the list from index 1 leaves only the item without a time, checked at midnight, where
    // a null time could be mistaken for a match.
    EXPECT_FALSE(CheckPlanTiming(items.mid(1), On(2024, 3, 1, QTime(0, 0))).matched);
}

// Opening a show and deleting a plan leave no switch naming a plan that is
// not there, and every switch shows its plan's current name.
TEST(PlanTimingItem, FollowsThePlansThatAreThere)
{
    QList<PlanTimingItem> items = {At(QTime(8, 0), "p-1"), At(QTime(9, 0), "gone"), At(QTime(10, 0), "p-2")};
    items[0].planName = "Old name";
    EXPECT_EQ(PlanTimingItem::CountOfPlan(items, "p-1"), 1);
    // The result counts the switches removed, here the one for "gone", not the names updated, of
    // which there are two.
    EXPECT_EQ(PlanTimingItem::FollowPlans(items, {{"p-1", "Morning"}, {"p-2", "Noon"}}), 1);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].planName, "Morning");
    // The switch for "p-2" has moved up from index 2 into the place of the removed one, so the
    // order of the rest is kept.
    EXPECT_EQ(items[1].planId, "p-2");
    EXPECT_EQ(items[1].planName, "Noon");
}
