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
    auto planOf = [this](const QString &id) -> HProgramPlan * {
        for (HProgramPlan *plan : qAsConst(m.projectPlans)) {
            if (plan->id == id)
                return plan;
        }
        return nullptr;
    };
    // Without a record of the last run, the project's own plan has been on
    // air since the project was last written.
    HProgramPlan *onAir = planOf(m.projectInfo.inUsePlanId);
    QDateTime since = QFileInfo(project).lastModified();
    if (const std::optional<OnAirPlans::Entry> last = OnAirPlans(m.onAirPlansPath).Of(project)) {
        if (HProgramPlan *plan = planOf(last->planId)) {
            onAir = plan;
            since = last->since;
        }
    }
    if (HProgramPlan *due = planOf(LastDuePlan(since.addSecs(1), planTimingTick.Now())))
        onAir = due;
    if (onAir && onAir->id != m.projectInfo.inUsePlanId)
        MakeCurrent(onAir->id, onAir->name, onAir->file);
}
