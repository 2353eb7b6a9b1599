// Timed plan switches: the tick, the timer and the settings dialog.
#include "ProjectsAndPlans.h"

#include "HEditPlanTimingListDialog.h"
#include "HProgramPlan.h"
#include "MainWindow.h"
#include "PlanFileReading.h"
#include "PlanTimingCheck.h"

#include <HLogger.h>

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTimer>

#include <algorithm>
#include <functional>

PlanTimingMatch ProjectsAndPlans::CheckPlanTiming(const QDateTime &now) const
{
    return ::CheckPlanTiming(m.timingList, now);
}

void ProjectsAndPlans::OnPlanTimingTickSlot()
{
    const QList<QDateTime> seconds = planTimingTick.SecondsToCheck();
    // Seconds that passed unchecked (the clock put forward, a machine asleep):
    // the switch due last among them says which plan is on air, as after the
    // timing dialog; the tick's own second comes after.
    const QDateTime unchecked = planTimingTick.UncheckedFrom();
    if (unchecked.isValid() && !seconds.isEmpty())
        PutLastDuePlanOnAir(unchecked, seconds.first().addSecs(-1));
    bool due = false;
    for (const QDateTime &second : seconds) {
        const PlanTimingMatch match = CheckPlanTiming(second);
        if (match.matched)
            SwitchToProjectPlan(match.planId);
        due = due || match.matched;
    }
    // A switch due now has taken the place of the one held.
    if (!due)
        RetryHeldSwitch();
}

HProgramPlan *ProjectsAndPlans::ProjectPlanOf(const QString &id) const
{
    for (HProgramPlan *plan : qAsConst(m.projectPlans)) {
        if (plan->id == id)
            return plan;
    }
    return nullptr;
}

void ProjectsAndPlans::SwitchToProjectPlan(const QString &id)
{
    if (HProgramPlan *plan = ProjectPlanOf(id))
        SwitchOnSchedule(plan);
    else
        heldSwitch.reset();
}

void ProjectsAndPlans::SwitchOnSchedule(HProgramPlan *plan)
{
    QString content;
    QString reason;
    if (!ReadPlanToShow(*plan, &content, &reason)) {
        HoldScheduledSwitch(*plan, reason);
        return;
    }
    heldSwitch.reset();
    SwitchToPlan(plan, content);
}

bool ProjectsAndPlans::ReadPlanToShow(const HProgramPlan &plan, QString *fileContent, QString *reason) const
{
    // Kept edits are shown from memory; SwitchToPlan takes them itself.
    return unsavedPlans.Has(plan.id) || PlanFileReading::Read(plan.file, fileContent, reason);
}

void ProjectsAndPlans::HoldScheduledSwitch(const HProgramPlan &plan, const QString &reason)
{
    const bool told = heldSwitch && heldSwitch->planId == plan.id;
    heldSwitch = HeldSwitch{plan.id, planTimingTick.Now().addSecs(HeldSwitchRetrySeconds)};
    LogError("[MainWindow],[SwitchOnSchedule={}] the plan could not be read; the plan on air plays on",
             qPrintable(plan.file + ": " + reason));
    if (told)
        return;
    // The plan log shows the switch that was due, as a load that failed.
    WritePlayLine("begin", plan, reason);
    WritePlayLine("fail", plan, reason);
    const QString onAir = PlanNameOfId(m.projectInfo.inUsePlanId);
    ShowNoticeAside(tr("The timed switch to the plan \"%1\" could not read its file:\n%2 (%3)\n%4The switch is tried "
                       "again every minute until it is carried out or the next timed switch is due.")
                        .arg(plan.name, QDir::toNativeSeparators(plan.file), reason,
                             onAir.isEmpty() ? QString() : tr("The plan \"%1\" plays on. ").arg(onAir)));
}

void ProjectsAndPlans::RetryHeldSwitch()
{
    if (heldSwitch && planTimingTick.Now() >= heldSwitch->retryAt)
        SwitchToProjectPlan(heldSwitch->planId);
}

void ProjectsAndPlans::WritePlayLine(const char *play, const HProgramPlan &plan, const QString &reason) const
{
    const QJsonObject data{{"play", play}, {"id", plan.id}, {"name", plan.name}, {"reason", reason}};
    const QJsonObject line{{"objectType", "program"}, {"data", data}};
    HLogger::Instance()->log(HLogLevel::Operation, "{}",
                             QJsonDocument(line).toJson(QJsonDocument::Compact).toStdString());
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

QString ProjectsAndPlans::LastDuePlan(const QDateTime &from, const QDateTime &to) const
{
    if (!from.isValid() || !to.isValid() || !PlanTimingItem::AnyEnabled(m.timingList))
        return QString();
    QDateTime first = std::max(from, to.addSecs(-PlanTimingTick::SecondsOfADay));
    first = first.addMSecs(-first.time().msec());
    // Only the seconds some switch names can match: each switch's time on each
    // day of the span, twice where the clock went back over it, and not where
    // it skipped it.
    QList<QDateTime> seconds;
    for (const PlanTimingItem &item : qAsConst(m.timingList)) {
        if (!item.enabled || !item.time.isValid())
            continue;
        const QTime time(item.time.hour(), item.time.minute(), item.time.second());
        for (QDate day = first.date(); day <= to.date(); day = day.addDays(1)) {
            const QDateTime at(day, time, to.timeSpec());
            for (const QDateTime &second : {at, at.addSecs(60 * 60)}) {
                if (second.time() == time && second.date() == day && first <= second && second <= to)
                    seconds << second;
            }
        }
    }
    std::sort(seconds.begin(), seconds.end(), std::greater<QDateTime>());
    for (const QDateTime &second : qAsConst(seconds)) {
        const PlanTimingMatch match = CheckPlanTiming(second);
        if (match.matched)
            return match.planId;
    }
    return QString();
}

void ProjectsAndPlans::PutLastDuePlanOnAir(const QDateTime &from, const QDateTime &to)
{
    const QString id = LastDuePlan(from, to);
    if (!id.isEmpty() && id != m.projectInfo.inUsePlanId)
        SwitchToProjectPlan(id);
}

void ProjectsAndPlans::UpdatePlanTimingTimer()
{
    if (!m.planTimingTimer)
        return;
    if (!PlanTimingItem::AnyEnabled(m.timingList)) {
        m.planTimingTimer->stop();
        heldSwitch.reset();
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
    const bool accepted = dialog.exec() == 1;
    if (accepted) {
        m.timingList = dialog.GetTimingItems();
        m.projectModified = true;
        UpdatePlanTimingTimer();
    }
    // The ticks meanwhile checked the list of before: the list in force now
    // decides which plan should be on air.
    PutDuePlanOnAir(opened);
    // A later start catches up with the new list from now on only.
    if (accepted)
        RememberPlanOnAir();
}

void ProjectsAndPlans::SetPlanTimingClock(PlanTimingTick::Clock clock)
{
    planTimingTick = PlanTimingTick(std::move(clock));
}
