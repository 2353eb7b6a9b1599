// The plan on air across an exit, a restart or a power cut.
#include "ProjectsAndPlans.h"

#include "HProgramPlan.h"
#include "MainWindow.h"
#include "OnAirPlans.h"

#include <QFileInfo>

void ProjectsAndPlans::RememberPlanOnAir()
{
    const QString &project = m.projectInfo.projectFile;
    const QString &id = m.projectInfo.inUsePlanId;
    if (project.isEmpty() || id.isEmpty() || m.onAirPlansPath.isEmpty())
        return;
    OnAirPlans(m.onAirPlansPath).Remember(project, id, planTimingTick.Now());
}

void ProjectsAndPlans::PutLastRunsPlanOnAir()
{
    const QString &project = m.projectInfo.projectFile;
    // Without a record of the last run, the project's own plan has been on
    // air since the project was last written.
    HProgramPlan *onAir = ProjectPlanOf(m.projectInfo.inUsePlanId);
    QDateTime since = QFileInfo(project).lastModified();
    if (const std::optional<OnAirPlans::Entry> last = OnAirPlans(m.onAirPlansPath).Of(project)) {
        if (HProgramPlan *plan = ProjectPlanOf(last->planId)) {
            onAir = plan;
            since = last->since;
        }
    }
    // The start reads the plan its schedule puts on air, as a timed switch does:
    // one that cannot be read leaves the plan of before on air.
    QString content;
    QString reason;
    HProgramPlan *due = ProjectPlanOf(LastDuePlan(since.addSecs(1), planTimingTick.Now()));
    const bool dueReadable = due && (due == onAir || ReadPlanToShow(*due, &content, &reason));
    if (dueReadable)
        onAir = due;
    if (onAir && onAir->id != m.projectInfo.inUsePlanId)
        MakeCurrent(onAir->id, onAir->name, onAir->file);
    if (due && !dueReadable)
        HoldScheduledSwitch(*due, reason);
}
