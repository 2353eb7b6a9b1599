// Timed plan switches: the tick, the timer and the settings dialog.
#include "ProjectsAndPlans.h"

#include "HEditPlanTimingListDialog.h"
#include "HProgramPlan.h"
#include "MainWindow.h"
#include "PlanTimingCheck.h"

#include <QTimer>

PlanTimingMatch ProjectsAndPlans::CheckPlanTiming(const QDateTime &now) const
{
    return ::CheckPlanTiming(m.timingList, now);
}

void ProjectsAndPlans::OnPlanTimingTickSlot()
{
    for (const QDateTime &second : planTimingTick.SecondsToCheck()) {
        const PlanTimingMatch match = CheckPlanTiming(second);
        if (match.matched)
            SwitchToProjectPlan(match.planId);
    }
}

void ProjectsAndPlans::SwitchToProjectPlan(const QString &id)
{
    for (HProgramPlan *plan : qAsConst(m.projectPlans)) {
        if (plan->id == id) {
            SwitchToPlan(plan);
            return;
        }
    }
}

void ProjectsAndPlans::PutDuePlanOnAir(const QDateTime &since)
{
    if (!m.planTimingTimer || !m.planTimingTimer->isActive())
        return;
    // Of the switches that fell due since then, the last says which plan is on
    // air now; one already on air is not started again.
    const QList<QDateTime> seconds = planTimingTick.SecondsSince(since);
    for (auto second = seconds.crbegin(); second != seconds.crend(); ++second) {
        const PlanTimingMatch match = CheckPlanTiming(*second);
        if (!match.matched)
            continue;
        if (match.planId != m.projectInfo.inUsePlanId)
            SwitchToProjectPlan(match.planId);
        return;
    }
}

void ProjectsAndPlans::UpdatePlanTimingTimer()
{
    if (!m.planTimingTimer)
        return;
    if (!PlanTimingItem::AnyEnabled(m.timingList)) {
        m.planTimingTimer->stop();
        return;
    }
    // A timer that was stopped does not catch up on the seconds it missed; a
    // running one goes on from the last second it checked, or the restart
    // would skip the seconds up to its next tick.
    if (!m.planTimingTimer->isActive())
        planTimingTick.Reset();
    m.planTimingTimer->start();
}

void ProjectsAndPlans::on_actionPlan_timing_setting_triggered()
{
    const QDateTime opened = planTimingTick.Now();
    HEditPlanTimingListDialog dialog(&window);
    QList<HProgramPlan> plans;
    for (const HProgramPlan *plan : qAsConst(m.projectPlans))
        plans << *plan;
    dialog.InitData(&m.timingList, &plans);
    if (dialog.exec() == 1) {
        m.timingList = dialog.GetTimingItems();
        m.projectModified = true;
        UpdatePlanTimingTimer();
    }
    // The ticks meanwhile checked the list of before: the list in force now
    // decides which plan should be on air.
    PutDuePlanOnAir(opened);
}

void ProjectsAndPlans::SetPlanTimingClock(PlanTimingTick::Clock clock)
{
    planTimingTick = PlanTimingTick(std::move(clock));
}
