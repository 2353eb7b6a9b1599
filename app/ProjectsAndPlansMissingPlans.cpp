// Plans whose files are not where the project names them: a show carried to
// another computer without them, or a folder moved away. They are said, never
// made empty by a save, and an edit of one whose folder is not here either
// goes where this computer keeps it.
#include "ProjectsAndPlans.h"

#include "HProgramPlan.h"
#include "MainWindow.h"

#include <SystemReason.h>

#include <QDir>
#include <QFileInfo>

#include <cerrno>

bool ProjectsAndPlans::PlanFileMissing(const QString &file)
{
    return !file.isEmpty() && !QFileInfo::exists(file);
}

void ProjectsAndPlans::NoteFoldersAwayAtOpening()
{
    foldersAwayAtOpening.clear();
    for (const HProgramPlan *plan : qAsConst(m.projectPlans)) {
        const QString folder = QDir::cleanPath(QFileInfo(plan->file).absolutePath());
        if (PlanFileMissing(plan->file) && !QFileInfo(folder).isDir())
            foldersAwayAtOpening.insert(folder);
    }
}

bool ProjectsAndPlans::FolderAwaySinceOpening(const QString &file) const
{
    const QString folder = QDir::cleanPath(QFileInfo(file).absolutePath());
    return foldersAwayAtOpening.contains(folder) && !QFileInfo(folder).isDir();
}

// A show kept directly in a mount point leaves the empty mount point when its
// share goes away: a write there would succeed and lie hidden under the share
// once it is back. So while the show's project file is gone, nothing of it is
// written into its folder; a folder that is gone too fails the write by itself.
QString ProjectsAndPlans::ShowGoneReason(const QString &file) const
{
    const QString project = m.projectInfo.projectFile;
    if (projectFileOnDisk.isEmpty() || projectFileOnDisk != project || QFileInfo::exists(project))
        return QString();
    const QFileInfo target(file);
    if (target.absoluteFilePath() == QFileInfo(project).absoluteFilePath())
        return Lumo::SystemReason::Of(ENOENT);
    const QString showFolder = QDir::cleanPath(QFileInfo(project).absolutePath());
    const QString folder = QDir::cleanPath(target.absolutePath());
    const bool inShow = folder == showFolder || folder.startsWith(showFolder + '/');
    if (!inShow || !QFileInfo(folder).isDir())
        return QString();
    return tr("the project file %1 is no longer in this folder").arg(QDir::toNativeSeparators(project));
}

QString ProjectsAndPlans::WhyNotWritableHere(const QString &file) const
{
    const QString gone = ShowGoneReason(file);
    return gone.isEmpty() ? UnsavedPlans::WhyNotWritable(file) : gone;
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
