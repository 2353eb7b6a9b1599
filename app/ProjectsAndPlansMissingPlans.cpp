// Plans whose files are not where the project names them: a show carried to
// another computer without them, or a folder moved away. They are said, never
// made empty by a save, and an edit of one shown without its file goes where
// this computer keeps it, never over the file once it is back unasked.
#include "ProjectsAndPlans.h"

#include "HLogger.h"
#include "HProgramLoad.h"
#include "HProgramPlan.h"
#include "KeptPlanEdits.h"
#include "MainWindow.h"
#include "PlanFileReading.h"

#include <HFileWriter.h>
#include <HMessageBox.h>
#include <SystemReason.h>

#include <QDir>
#include <QFile>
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
    return gone.isEmpty() ? Lumo::HFileWriter::WhyNotWritten(file) : gone;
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
              "does not make them anew. An edit of one of these plans is saved in this computer's program folder "
              "while the plan's folder is missing or the show's project file is not in its folder (a share or drive "
              "gone away, even where its empty folder stays), leaving the plan's file as it is: once the file can be "
              "read again, you choose which of the two the plan keeps. Where both are in place, the edit is saved as "
              "the plan's file.")
        .arg(lines.join('\n'));
}

bool ProjectsAndPlans::PlanFileMayComeBack(const QString &file) const
{
    return QFileInfo::exists(file) || !QFileInfo(QFileInfo(file).absolutePath()).isDir()
           || !ShowGoneReason(file).isEmpty();
}

void ProjectsAndPlans::FollowPlanShown(const HProgramPlan &plan)
{
    if (plan.file.isEmpty() || unsavedPlans.Has(plan.id))
        return;
    QFile file(plan.file);
    const bool read = file.open(QIODevice::ReadOnly);
    if (!unreadPlanFiles.Has(plan.id)) {
        if (!read && PlanFileMayComeBack(plan.file))
            unreadPlanFiles.Note(plan.id, plan.file, plan.thumbnail);
    } else if (read && plan.file == unreadPlanFiles.File(plan.id)) {
        // Its own file on the canvas again: what is made now is an edit of it.
        LetGoOfUnreadPlan(plan.id);
    }
}

bool ProjectsAndPlans::PlanFileReadableNow(const QString &file) const
{
    QString content;
    QString reason;
    return ShowGoneReason(file).isEmpty() && PlanFileReading::Read(file, &content, &reason);
}

void ProjectsAndPlans::LetGoOfUnreadPlan(const QString &id)
{
    unreadPlanFiles.Remove(id);
    if (!m.projectInfo.projectFile.isEmpty() && !keptEditsPath.isEmpty())
        KeptPlanEdits(keptEditsPath).Forget(m.projectInfo.projectFile, id);
}

void ProjectsAndPlans::RememberKeptEdit(const QString &id, const QString &edit)
{
    const QString show = m.projectInfo.projectFile;
    if (!unreadPlanFiles.Has(id) || edit == unreadPlanFiles.File(id) || show.isEmpty() || keptEditsPath.isEmpty())
        return;
    KeptPlanEdits(keptEditsPath)
        .Remember(show, {id, unreadPlanFiles.File(id), unreadPlanFiles.Thumbnail(id), edit});
}

void ProjectsAndPlans::RestoreKeptEdits()
{
    const QString show = m.projectInfo.projectFile;
    if (show.isEmpty() || keptEditsPath.isEmpty())
        return;
    const KeptPlanEdits record(keptEditsPath);
    for (const KeptPlanEdits::Entry &kept : record.Of(show)) {
        HProgramPlan *plan = ProjectPlanOf(kept.planId);
        // The project names the plan's own file; one written before it did names the edit.
        const bool named = plan && (plan->file == kept.ownFile || plan->file == kept.edit);
        if (!named || !QFileInfo::exists(kept.edit)) {
            record.Forget(show, kept.planId);
            continue;
        }
        unreadPlanFiles.Note(plan->id, kept.ownFile, kept.ownThumbnail);
        plan->file = kept.edit;
        plan->thumbnail = kept.edit + ".png";
        if (plan->id == m.projectInfo.inUsePlanId)
            m.projectInfo.inUsePlanFile = plan->file;
    }
}

bool ProjectsAndPlans::NamesOwnFileWhileHeld(const QString &id) const
{
    // A plan whose folder was not here when the show was opened went to the
    // program folder for good (a show carried without it): the show names that.
    return unreadPlanFiles.Has(id) && !FolderAwaySinceOpening(unreadPlanFiles.File(id));
}

QString ProjectsAndPlans::PlanFileToName(const HProgramPlan &plan) const
{
    return NamesOwnFileWhileHeld(plan.id) ? unreadPlanFiles.File(plan.id) : plan.file;
}

QString ProjectsAndPlans::PlanPictureToName(const HProgramPlan &plan) const
{
    return NamesOwnFileWhileHeld(plan.id) ? unreadPlanFiles.Thumbnail(plan.id) : plan.thumbnail;
}

void ProjectsAndPlans::OfferPlanFilesBack()
{
    if (askingAboutPlanFile)
        return;
    for (const QString &id : unreadPlanFiles.Ids()) {
        const HProgramPlan *plan = ProjectPlanOf(id);
        if (!plan) {
            LetGoOfUnreadPlan(id);
            continue;
        }
        const QString own = unreadPlanFiles.File(id);
        if (!PlanFileReadableNow(own)) {
            // Gone again: a question put off comes at its next return.
            unreadPlanFiles.PutOff(id, false);
            continue;
        }
        const bool current = id == m.projectInfo.inUsePlanId;
        if (plan->file == own) {
            // Never edited beside: read from its file when it is shown next.
            if (!current && !unsavedPlans.Has(id))
                LetGoOfUnreadPlan(id);
            continue;
        }
        if (unreadPlanFiles.PutOff(id))
            continue;
        // Asked once the edit lies whole beside the file: what is still on the
        // canvas or kept in memory goes there first.
        if (unsavedPlans.Has(id) || (current && m.planModified))
            continue;
        AskAboutPlanFileBack(id);
        return;
    }
}

void ProjectsAndPlans::AskAboutPlanFileBack(const QString &id)
{
    const HProgramPlan *plan = ProjectPlanOf(id);
    const QString text =
        tr("The file of the plan \"%1\" can be read again:\n%2\nWhile it could not be read, the plan was edited; "
           "the edit was saved in this computer's program folder:\n%3\nKeep the plan's file as it is, or replace it "
           "with the edit?")
            .arg(plan->name, QDir::toNativeSeparators(unreadPlanFiles.File(id)), QDir::toNativeSeparators(plan->file));
    // Keeping the file is the first button, and what Enter, Escape and closing give.
    const int replaceButton = 2;
    askingAboutPlanFile = true;
    const int answer = HMessageBox(&window, tr("Tips"), text, tr("Keep the file"), tr("Replace it with the edit"), "")
                           .exec();
    askingAboutPlanFile = false;
    TakePlanFileBack(id, answer == replaceButton);
}

void ProjectsAndPlans::TakePlanFileBack(const QString &id, bool replaceWithEdit)
{
    // The show may have changed while the question was open.
    HProgramPlan *plan = ProjectPlanOf(id);
    if (!plan || !unreadPlanFiles.Has(id))
        return;
    // And its file may have gone again: the plan stays on its edit, nothing is
    // written, and the question comes again once the file can be read.
    const QString own = unreadPlanFiles.File(id);
    if (!PlanFileReadableNow(own)) {
        HLogger::Instance()->log(HLogLevel::Manual, "[MainWindow],[PlanFileBack={}] not carried out: the file cannot be read",
                                 own.toStdString());
        ShowNoticeAside(tr("The file of the plan \"%1\" cannot be read any more:\n%2\nSo nothing was changed: the plan "
                           "shows its edit, kept in this computer's program folder:\n%3\nYou are asked again once the "
                           "file can be read.")
                            .arg(plan->name, QDir::toNativeSeparators(own), QDir::toNativeSeparators(plan->file)));
        return;
    }
    // The canvas's newest changes join the edit before the plan leaves it.
    if (id == m.projectInfo.inUsePlanId && m.planModified) {
        SaveOrKeepCurrentPlan();
        if (unsavedPlans.Has(id))
            return;
    }
    if (replaceWithEdit && !WriteEditOverPlanFile(*plan, own)) {
        // It stays on its edit, kept beside; asked again once the file has been away.
        unreadPlanFiles.PutOff(id, true);
        return;
    }
    HLogger::Instance()->log(HLogLevel::Manual, "[MainWindow],[PlanFileBack={}] {}", own.toStdString(),
                             replaceWithEdit ? "replaced with the edit" : "kept");
    ReturnToOwnFile(*plan);
}

bool ProjectsAndPlans::WriteEditOverPlanFile(const HProgramPlan &plan, const QString &own)
{
    QString reason = ShowGoneReason(own);
    QFile edit(plan.file);
    if (reason.isEmpty() && !edit.open(QIODevice::ReadOnly))
        reason = Lumo::SystemReason::Of(edit);
    if (reason.isEmpty() && UnsavedPlans::WriteContent(own, edit.readAll(), &reason)) {
        // Only its picture in the plan list: the plan itself is written.
        QFile picture(plan.thumbnail);
        const QString ownPicture = unreadPlanFiles.Thumbnail(plan.id);
        const bool pictureRead = picture.open(QIODevice::ReadOnly);
        if (pictureRead
            && (!ShowGoneReason(ownPicture).isEmpty() || !Lumo::HFileWriter::WriteWhole(ownPicture, picture.readAll())))
            LogError("[MainWindow],[PlanFileBack={}] the plan's picture could not be written", qPrintable(ownPicture));
        return true;
    }
    HLogger::Instance()->log(HLogLevel::Error, "[MainWindow],[PlanFileBack={}] the edit could not be written: {}",
                             own.toStdString(), reason.toStdString());
    ShowNotice(tr("The plan \"%1\" could not be written to:\n%2\nIts edit stays where it is and the plan shows it:\n%3")
                   .arg(plan.name, UnsavedPlans::Refusal(own, reason), QDir::toNativeSeparators(plan.file)));
    return false;
}

void ProjectsAndPlans::ReturnToOwnFile(HProgramPlan &plan)
{
    plan.file = unreadPlanFiles.File(plan.id);
    plan.thumbnail = unreadPlanFiles.Thumbnail(plan.id);
    LetGoOfUnreadPlan(plan.id);
    m.projectModified = true;
    UpdatePlanItem(plan.id);
    if (plan.id != m.projectInfo.inUsePlanId)
        return;
    m.projectInfo.inUsePlanFile = plan.file;
    QString reason;
    Lumo::HProgramLoad load(plan.id, plan.name, plan.file);
    load.contentSaved = PlanFileReading::Read(plan.file, &load.content, &reason);
    SendCommand(&load);
    m.planModified = false;
}
