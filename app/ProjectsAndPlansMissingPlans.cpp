// Plans whose files are not where the project names them: a show carried to
// another computer without them, or a folder moved away. They are said, never
// made empty by a save, and an edit of one goes where this computer keeps it.
#include "ProjectsAndPlans.h"

#include "HProgramPlan.h"
#include "MainWindow.h"

#include <QDir>
#include <QFileInfo>

bool ProjectsAndPlans::PlanFileMissing(const QString &file)
{
    return !file.isEmpty() && !QFileInfo::exists(file);
}

// A folder that is there, the show's folder and this computer's program
// folder: the only places a plan file that is missing may be made, so that no
// save builds another computer's folders here.
bool ProjectsAndPlans::MayMakePlanFileAt(const QString &file) const
{
    const QString folder = QDir::cleanPath(QFileInfo(file).absolutePath());
    if (QFileInfo(folder).isDir())
        return true;
    const QString show = m.projectInfo.projectFile.trimmed().isEmpty()
        ? QString()
        : QDir::cleanPath(QFileInfo(m.projectInfo.projectFile).absolutePath());
    return folder == QDir::cleanPath(QFileInfo(m.programFolder + "/").absolutePath()) || folder == show;
}

bool ProjectsAndPlans::CurrentPlanFileMissingUnchanged() const
{
    if (m.planModified)
        return false;
    const QString file = PlanFileOf(m.projectInfo.inUsePlanId);
    return PlanFileMissing(file.isEmpty() ? m.projectInfo.inUsePlanFile : file);
}

QString ProjectsAndPlans::MissingPlanFilesText(const QList<HProgramPlan *> &plans) const
{
    QStringList lines;
    for (const HProgramPlan *plan : plans) {
        if (plan && PlanFileMissing(plan->file))
            lines << plan->name + ": " + QDir::toNativeSeparators(plan->file);
    }
    if (lines.isEmpty())
        return QString();
    return tr("The files of these plans are missing, so they show no areas. They were looked for at:\n%1\nA save "
              "does not make them anew; an edit of one of these plans is saved in this computer's program folder.")
        .arg(lines.join('\n'));
}
