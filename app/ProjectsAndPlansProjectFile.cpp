// Saving the open project: its plan through the engine, the project file
// through the project record, and a copy under a new name with new ids.
#include "ProjectsAndPlans.h"

#include "FilesBesideProject.h"
#include "HInputProjectInfoDialog.h"
#include "HProgramPlan.h"
#include "KnownProjects.h"
#include "MainWindow.h"
#include "MissingFilesNotice.h"
#include "StagecoreWindow.h"

#include <HConfigHelper.h>
#include <HD3DProject.h>
#include <HLogger.h>
#include <HStringHelper.h>
#include <JsonFileHelper.h>
#include <PlanRenameMode.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <functional>

namespace {

const char ConfigGroup[] = "GlobalInfo";
const char LastFolderKey[] = "lastSaveProjectPath";
const QString ProjectSuffix = QStringLiteral(".lmpp");

// The "saved" notice, in the language of the moment it is shown in.
QString SavedText()
{
    return ProjectsAndPlans::tr("Project has been saved");
}

using PlanWriter = std::function<bool(const QString &file)>;

template<typename Library>
void CopyEntries(const QList<Lumo::HResourceItem *> &entries, Library &into)
{
    QList<Lumo::HResourceItem *> copies;
    for (const Lumo::HResourceItem *entry : entries) {
        if (entry)
            copies << entry->deepCopy();
    }
    into.copyResourceList(copies);
}

// Copies `from` to `to`; true also when there is no `from` to copy.
bool CopyWhereThere(const QString &from, const QString &to)
{
    return !QFile::exists(from) || QFile::copy(from, to);
}

// One plan of a save-as copy: its file written by `write` when given,
// else copied from the original's, naming its new id, then its picture where
// the writer drew none. The files of the copy that were not written.
QStringList CopyPlan(const Lumo::PlanRenameMode &mode, const PlanWriter &write)
{
    QStringList missing;
    const bool written = write ? write(mode.newFile) : CopyWhereThere(mode.oldFile, mode.newFile);
    const bool named = !QFile::exists(mode.newFile)
        || Lumo::JsonFileHelper::ReplaceFileSpecifiedString(mode.newFile,
                                                             {Lumo::PlanRenameMode(qMakePair(mode.oldId, mode.newId))});
    if (!written || !named)
        missing << mode.newFile;
    if (!QFile::exists(mode.newThumbnail) && !CopyWhereThere(mode.oldThumbnail, mode.newThumbnail))
        missing << mode.newThumbnail;
    return missing;
}

// Where a save-as copy keeps a plan: a plan the program folder keeps under its
// id alone goes on there; every other goes where the copy was put, so that
// the copy is whole there however the original's folders may be written.
QString CopiedPlanFolder(const Lumo::HPlanList &plan, const QString &programFolder, const QString &copyFolder)
{
    const QFileInfo file(plan.GetFile());
    const bool keptByProgram = QDir::cleanPath(file.absolutePath()) == QDir::cleanPath(programFolder)
        && file.fileName() == plan.GetId() + ".lmp";
    return keptByProgram ? programFolder : copyFolder;
}

} // namespace

QString ProjectsAndPlans::LastProjectFolder() const
{
    return Lumo::HConfigHelper(m.configIniPath).Get(ConfigGroup, LastFolderKey).toString();
}

void ProjectsAndPlans::StoreLastProjectFolder(const QString &folder)
{
    Lumo::HConfigHelper(m.configIniPath).Set(ConfigGroup, LastFolderKey, folder);
}

QString ProjectsAndPlans::StartFolder() const
{
    const QString folder = LastProjectFolder();
    return folder.trimmed().isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)
                                      : folder;
}

bool ProjectsAndPlans::AskProjectNameAndPlace(QString *name, QString *folder)
{
    HInputProjectInfoDialog dialog(&window);
    dialog.SetSavePath(LastProjectFolder());
    dialog.setModal(true);
    if (dialog.exec() != 1)
        return false;
    *name = dialog.GetProjectName();
    *folder = dialog.GetSavePath();
    return true;
}

bool ProjectsAndPlans::SaveProject()
{
    if (m.projectInfo.projectFile.trimmed().isEmpty()) {
        QString name;
        QString folder;
        if (AskProjectNameAndPlace(&name, &folder))
            EnterProjectInfoSlot(name, folder, false);
    }
    // Without a file there is nowhere to write: the work stays unsaved and the
    // caller learns it, rather than a success that loses the project.
    if (m.projectInfo.projectFile.trimmed().isEmpty()) {
        LogError("[MainWindow],[SaveProject={}] not saved: the project has no file", qPrintable(m.projectInfo.projectName));
        ShowNotice(tr("The project has not been saved!"));
        return false;
    }
    if (m.projectInfo.projectId.trimmed().isEmpty())
        m.projectInfo.projectId = Lumo::HStringHelper::CreateUUidString();
    m.projectInfo.updateTimeStr = Lumo::HStringHelper::GetCurrentTimeStr2();
    m.projectInfo.updateTimeStamp = int(QDateTime::currentSecsSinceEpoch());
    // The project file is written also when a plan is not: the rest of the work
    // is kept. Older kept edits first: the canvas holds the newest.
    WriteKeptPlans();
    const bool planWritten = SaveCurrentPlan() && unsavedPlans.IsEmpty();
    const bool projectWritten = WriteProjectFile(m.projectInfo.projectFile, "");
    if (!projectWritten)
        LogError("[MainWindow],[SaveProject={}] the project file could not be written",
                 qPrintable(m.projectInfo.projectFile));
    if (!projectWritten || !unsavedPlans.IsEmpty())
        TellNotSaved(tr("The project has not been saved!"), projectWritten ? QString() : m.projectInfo.projectFile);
    if (!projectWritten)
        return false;
    // Only a file that was written becomes the last project and a recent record.
    m.projectsInfo.lastProjectFile = m.projectInfo.projectFile;
    KnownProjects(m.knownProjectsPath).Add(m.projectInfo.projectFile);
    recent.AddRecentOpenRecord(m.projectInfo.projectFile, "");
    Lumo::JsonFileHelper::WriteProjectsInfoJsonFile(m.recentProjectPath, &m.projectsInfo);
    SortAndTrimRecentRecords();
    if (!planWritten)
        return false;
    m.projectModified = false;
    LogManual("[MainWindow],[SaveProject={}]", m.projectInfo.projectName.toStdString());
    return true;
}

void ProjectsAndPlans::TellNotSaved(const QString &headline, const QString &projectFile)
{
    QStringList parts{headline};
    if (!projectFile.isEmpty())
        parts << tr("The project file could not be written:\n%1 (%2)")
                     .arg(QDir::toNativeSeparators(projectFile), WhyNotWritableHere(projectFile));
    for (const QString &id : unsavedPlans.Ids())
        parts << tr("The plan \"%1\" could not be written:\n%2")
                     .arg(unsavedPlans.Name(id), unsavedPlans.Refusals(id).join('\n'));
    if (!unsavedPlans.IsEmpty())
        parts << tr("The changes of these plans are kept and written as soon as their files can be written.");
    ShowNotice(parts.join("\n\n"));
}

QStringList ProjectsAndPlans::PlansKeptInMemory() const
{
    QStringList names;
    for (const QString &id : unsavedPlans.Ids())
        names << unsavedPlans.Name(id);
    return names;
}

QString ProjectsAndPlans::PlanNameOfId(const QString &id) const
{
    for (const HProgramPlan *plan : qAsConst(m.projectPlans)) {
        if (plan->id == id)
            return plan->name;
    }
    return m.projectInfo.inUsePlanName;
}

void ProjectsAndPlans::SortAndTrimRecentRecords()
{
    RecentProjects::SortRecentOpenProjectRecord(&m.projectsInfo.records);
    recent.TrimRecentOpenRecords();
    recent.UpdateRecentOpenMenu();
}

bool ProjectsAndPlans::WriteProjectFile(const QString &target, const QString &newProjectId)
{
    const bool own = target == m.projectInfo.projectFile;
    if (!ShowGoneReason(target).isEmpty())
        return false;
    // The show's own file names each plan's own file, wherever its edit is kept
    // for now; a copy takes the edit.
    QList<Lumo::HPlanList> plans;
    for (const HProgramPlan *record : qAsConst(m.projectPlans)) {
        const QString file = own ? PlanFileToName(*record) : record->file;
        Lumo::HPlanList plan;
        plan.SetId(record->id);
        plan.SetName(record->name);
        plan.SetFile(FilesBesideProject::NameToKeep(file, target));
        plan.SetThumbnail(FilesBesideProject::NameToKeep(own ? PlanPictureToName(*record) : record->thumbnail, target));
        plan.SetIfSpecifiedFile(record->ifSpecifiedFile);
        plans << plan;
    }
    m.projectInfo.updateTimeStamp = int(QDateTime::currentSecsSinceEpoch());
    m.projectInfo.updateTimeStr = Lumo::HStringHelper::GetCurrentTimeStr2();
    Lumo::HProjectBaseInfo base;
    base.SetId(newProjectId.isEmpty() ? m.projectInfo.projectId : newProjectId);
    base.SetName(m.projectInfo.projectName);
    const QString &inUse = m.projectInfo.inUsePlanId;
    const bool inUseHeld = own && NamesOwnFileWhileHeld(inUse);
    base.SetInUsePlanFile(
        FilesBesideProject::NameToKeep(inUseHeld ? unreadPlanFiles.File(inUse) : m.projectInfo.inUsePlanFile, target));
    base.SetInUsePlanId(m.projectInfo.inUsePlanId);
    base.SetInUsePlanName(m.projectInfo.inUsePlanName);
    base.SetUpdateTimeStamp(m.projectInfo.updateTimeStamp);
    base.SetUpdateTimeStr(m.projectInfo.updateTimeStr);
    // The plans keep their absolute paths, which older versions read; the folder
    // tells which of them lie beside the project file, wherever it is copied.
    base.SetSavedFolder(FilesBesideProject::FolderOf(target));

    // From the open project's own file: what this window does not hold (the
    // simulated screens among it) goes on as last written. Read into a fresh
    // record, so that a file that lacks a key does not take another project's
    // value; a project without a file yet goes on from its fresh record.
    Lumo::HD3DProject &saved = *m.savedProject;
    Lumo::HD3DProject onDisk;
    if (onDisk.Load(m.projectInfo.projectFile))
        saved = onDisk;
    if (m.playoutWindow)
        saved.zoomStep = m.playoutWindow->GetWindowScaleIndex();
    saved.planList = plans;
    CopyEntries(m.workingProject->resourceManager->resourceList(), *saved.resourceManager);
    CopyEntries(m.workingProject->inputSourceResManager->InputResList(), *saved.inputSourceResManager);
    CopyEntries(m.workingProject->compositeResManager->CompositeResList(), *saved.compositeResManager);
    saved.projectBaseInfo = base;
    saved.resourceTags.clear();
    saved.planTimingList = PlanTimingItem::ToStored(m.timingList);
    if (!saved.Save(target))
        return false;
    if (own)
        projectFileOnDisk = target;
    return true;
}

void ProjectsAndPlans::SaveProjectSlot()
{
    if (m.pageMode != 1)
        return;
    if (SaveProject())
        window.ShowTips(SavedText);
}

void ProjectsAndPlans::SaveAsSlot()
{
    if (m.pageMode != 1)
        return;
    // A show that cannot be saved where it lies (read-only media) can still be
    // saved elsewhere: its work is in the window. The save has said what failed.
    const bool savedInPlace = SaveProject();
    if (!savedInPlace && m.projectInfo.projectFile.trimmed().isEmpty())
        return;
    QWidget *active = QApplication::activeWindow();
    QString answer = saveProjectDialog(&window, tr("Project Save As"), StartFolder(), tr("Project File") + "(*.lmpp)");
    if (active)
        active->activateWindow();
    if (answer.trimmed().isEmpty()) {
        if (savedInPlace)
            window.ShowTips(SavedText);
        return;
    }
    if (!answer.endsWith(ProjectSuffix, Qt::CaseInsensitive))
        answer += ProjectSuffix;
    StoreLastProjectFolder(QFileInfo(answer).path());
    const QString newProjectId = Lumo::HStringHelper::CreateUUidString();
    QStringList missing;
    // Unsaved where it lies, the work on the canvas is in no plan file to copy.
    if (!WriteProjectCopy(answer, newProjectId, !savedInPlace, &missing)) {
        const QString gone = ShowGoneReason(answer);
        ShowNotice(gone.isEmpty() ? tr("The project has not been saved!")
                                  : tr("The project has not been saved!") + "\n" + UnsavedPlans::Refusal(answer, gone));
        return;
    }
    // Its project file names the resources it shares, whole or not.
    KnownProjects(m.knownProjectsPath).Add(answer);
    if (!missing.isEmpty()) {
        LogError("[MainWindow],[SaveAsSlot={}] the copy is incomplete", qPrintable(answer + ": " + missing.join(", ")));
        MissingFilesNotice(&window, tr("Tips"),
                           tr("The copy %1 is incomplete. These files could not be written:")
                               .arg(QDir::toNativeSeparators(answer)),
                           missing, tr("OK"))
            .exec();
        return;
    }
    recent.AddRecentOpenRecord(answer, newProjectId);
    Lumo::JsonFileHelper::WriteProjectsInfoJsonFile(m.recentProjectPath, &m.projectsInfo);
    SortAndTrimRecentRecords();
    window.ShowTips(SavedText);
    if (!savedInPlace)
        ShowNotice(tr("The copy has been saved as %1, but the project could not be saved as %2.")
                       .arg(QDir::toNativeSeparators(answer), QDir::toNativeSeparators(m.projectInfo.projectFile)));
}

bool ProjectsAndPlans::WriteProjectCopy(const QString &target, const QString &newProjectId, bool fromCanvas,
                                        QStringList *missing)
{
    if (!WriteProjectFile(target, newProjectId)) {
        LogError("[MainWindow],[SaveAsSlot={}] the copy could not be written", qPrintable(target));
        return false;
    }
    Lumo::HD3DProject copy;
    QList<Lumo::PlanRenameMode> modes;
    const bool read = copy.Load(target);
    for (const Lumo::HPlanList &plan : qAsConst(copy.planList)) {
        // Named as the copy keeps its folder, so that they stay its own once a
        // link the folder was reached through is gone.
        const QString folder = CopiedPlanFolder(plan, m.programFolder, FilesBesideProject::FolderOf(target));
        modes << Lumo::PlanRenameMode(plan.GetId(), plan.GetFile(), plan.GetThumbnail(), folder);
    }
    // A copy that still named the original's plans would write into them.
    if (!read || !Lumo::JsonFileHelper::ReplaceFileSpecifiedString(target, modes)) {
        LogError("[MainWindow],[SaveAsSlot={}] the copy's plans could not be renamed", qPrintable(target));
        QFile::remove(target);
        return false;
    }
    for (int i = 0; i < modes.size(); ++i) {
        for (const QString &file : CopyPlan(modes[i], CopyWriterOf(modes[i], fromCanvas)))
            *missing << copy.planList[i].GetName() + ": " + QDir::toNativeSeparators(file);
    }
    return true;
}

// What a plan of the copy is written from: the canvas where it holds the
// plan's unsaved work, the edits kept in memory where its own file could not
// take them (that file is older), else nothing, and its file is copied.
// The kept edits stay kept: the original's file still lacks them.
PlanWriter ProjectsAndPlans::CopyWriterOf(const Lumo::PlanRenameMode &mode, bool fromCanvas)
{
    if (mode.newFile.isEmpty())
        return PlanWriter();
    if (fromCanvas && m.playoutWindow && mode.oldId == m.projectInfo.inUsePlanId)
        return [this](const QString &file) { return EngineWrotePlan(file); };
    if (!unsavedPlans.Has(mode.oldId))
        return PlanWriter();
    const QByteArray content = unsavedPlans.Content(mode.oldId);
    return [content](const QString &file) {
        QString reason;
        if (UnsavedPlans::WriteContent(file, content, &reason))
            return true;
        LogError("[MainWindow],[SaveAsSlot={}] the kept plan could not be written into the copy",
                 qPrintable(file + ": " + reason));
        return false;
    };
}
