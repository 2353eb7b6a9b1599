// A plan's name and its removal followed where other records name the plan:
// the timed switches and the engine's play.
#include "ProjectsAndPlans.h"

#include "HLogger.h"
#include "HProgramPlan.h"
#include "HProgramRename.h"
#include "MainWindow.h"
#include "PlanTimingItem.h"

#include <HMessageBox.h>

#include <QHash>

#include <string>

// Expects plan.name to hold the new name already, here and in m.projectPlans, since the timing
// list is brought in line from that list and not from this argument.
void ProjectsAndPlans::FollowRenamedPlan(const HProgramPlan &plan)
{
    if (plan.id == m.projectInfo.inUsePlanId)
        m.projectInfo.inUsePlanName = plan.name;
    FollowPlansInTiming();
    // The play under way ends under the new name.
    Lumo::HProgramRename rename(plan.id, plan.name);
    SendCommand(&rename);
}

// Works from the whole plan list, so one pass serves renames and removals alike. A deleted plan
// must be out of m.projectPlans before the call, or its id still counts as present and its timed
// switches stay.
void ProjectsAndPlans::FollowPlansInTiming()
{
    QHash<QString, QString> names;
    for (const HProgramPlan *plan : qAsConst(m.projectPlans))
        names.insert(plan->id, plan->name);
    const int removed = PlanTimingItem::FollowPlans(m.timingList, names);
    if (removed > 0)
        LogInfo("[MainWindow],[FollowPlansInTiming] timed switches of plans no longer there removed: {}",
                std::to_string(removed));
}

// Only asks and deletes nothing; the caller acts on true.
bool ProjectsAndPlans::AskToDeletePlan(const HProgramPlan &plan)
{
    const int items = PlanTimingItem::CountOfPlan(m.timingList, plan.id);
    const QString question =
        items == 0 ? MainWindow::tr("Sure to delete the plan \"%1\"?").arg(plan.name)
                   : MainWindow::tr("Sure to delete the plan \"%1\"? Its %2 timed switch items are deleted with it.")
                         .arg(plan.name)
                         .arg(items);
    // Buttons count from 1 in the order given, so 1 is Yes and every other result keeps the plan.
    return HMessageBox(&window, MainWindow::tr("Tips"), question, MainWindow::tr("Yes"), MainWindow::tr("No"), QString())
               .exec() == 1;
}

