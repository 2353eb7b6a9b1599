// Opening a project: from the file dialog, the recent-open menu, the start page
// and the command line; the checks of the file, then its load in two steps.
#include "ProjectsAndPlans.h"

#include "FilesBesideProject.h"
#include "HProgramPlan.h"
#include "KnownProjects.h"
#include "MainWindow.h"

#include <HD3DProject.h>
#include <HLogger.h>
#include <HMessageBox.h>
#include <JsonFileHelper.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidgetItem>
#include <QTimer>

namespace {

// Keeps the load behind the loading display queued with a delay of 0: the display is due at 0 ms,
// the load at 10 ms.
constexpr int LoadStepDelayMs = 10;
const char ClearRecordsData[] = "-1";

} // namespace

void ProjectsAndPlans::on_pushButtonNewProject_clicked()
{
    LogManual("[MainWindow],[on_pushButtonNewProject_clicked]");
    NewProjectSlot();
}

void ProjectsAndPlans::on_pushButtonOpenProject_clicked()
{
    LogManual("[MainWindow],[on_pushButtonOpenProject_clicked]");
    OpenProjectSlot();
}

void ProjectsAndPlans::OpenProjectSlot()
{
    // A non-blank return means a file was picked and unsaved work was settled, not that the file
    // passed the checks. The folder is remembered in either case.
    const QString file = OpenProjectSlotWithPath(StartFolder());
    if (!file.trimmed().isEmpty())
        StoreLastProjectFolder(QFileInfo(file).path());
}

// A row's or card's folder button: the dialog opens where the project is, or
// as near as still exists; a project found again where it moved takes over the
// record of its old path.
void ProjectsAndPlans::openProjectFilePathSlot(QString foler)
{
    const QString picked = OpenProjectSlotWithPath(RecentProjects::NearestExistingLocation(foler));
    if (picked.trimmed().isEmpty())
        return;
    const QString path = QFileInfo(picked).absoluteFilePath();
    bool cannotOpen = false;
    // The file is checked a second time because the returned path does not tell whether opening
    // accepted it. The record moves over only if the file could be opened and has no problem.
    if (ProjectFileProblem(path, &cannotOpen).isEmpty() && !cannotOpen)
        recent.ReplaceMovedRecord(foler, path);
}

QString ProjectsAndPlans::OpenProjectSlotWithPath(const QString &defaultPath)
{
    // Fetched before the dialog takes the activation, so that the same window can get it back
    // afterwards.
    QWidget *active = QApplication::activeWindow();
    const QString answer = openProjectDialog(&window, tr("Select File"), defaultPath, tr("Project File") + "(*.lmpp)");
    if (active)
        active->activateWindow();
    if (answer.trimmed().isEmpty())
        return answer;
    // Asked only once a file is picked, so cancelling the dialog raises no question. The empty
    // return tells both callers to leave their folder or record as it was.
    if (!window.SettleUnsavedWork(nullptr))
        return QString();
    OpenProjectByFilename(answer);
    return answer;
}

// There are three outcomes: a text names the problem, an empty text with cannotOpen set means the
// file exists but did not open, and an empty text with it unset means the checks passed. Callers
// must look at both, and cannotOpen must not be null.
QString ProjectsAndPlans::ProjectFileProblem(const QString &path, bool *cannotOpen)
{
    *cannotOpen = false;
    if (!QFile::exists(path))
        return tr("The project file does not exist!");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *cannotOpen = true;
        return QString();
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    file.close();
    // An empty file fails as a parse error. A file holding just an array parses without one, hence
    // the separate test for an object.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return tr("Failed to read project file!");
    const QJsonObject project = document.object();
    // A missing key yields an undefined value, so it fails this test just as a value of the wrong
    // type does.
    if (!project.value("projectBaseInfo").isObject())
        return tr("Missing or invalid project infomation!");
    if (!project.value("planList").isArray())
        return tr("Missing or invalid plan infomation!");
    return QString();
}

void ProjectsAndPlans::OpenProjectByFilename(const QString &file)
{
    const QString path = QFileInfo(file).absoluteFilePath();
    bool cannotOpen = false;
    const QString problem = ProjectFileProblem(path, &cannotOpen);
    if (cannotOpen)
        return;
    if (!problem.isEmpty()) {
        ShowNotice(problem);
        return;
    }
    // Nothing of the edit page is touched until the checks have passed, so a refused file leaves
    // it as it was.
    window.InitEditPage();
    window.StartLoading(0);
    QTimer::singleShot(0, &window, [this] { window.ShowOpenProjectLoading(); });
    // The path is captured by value because this method has returned by the time the timer fires.
    // With the window as context, neither step runs once the window is destroyed.
    QTimer::singleShot(LoadStepDelayMs, &window, [this, path] { window.CompleteProjectOpening(path); });
}

void ProjectsAndPlans::LoadProject(const QString &file)
{
    // Read into a fresh record: a key the file lacks takes its default, not the
    // value of the project open before.
    Lumo::HD3DProject stored;
    stored.Load(file);
    Lumo::HD3DProject &saved = *m.savedProject;
    saved = stored;
    *m.workingProject = stored;
    // Deleting leaves the old pointers in the list, so the clear must follow at once. A list entry
    // made for one of these records must not be read through PlanOf any more.
    qDeleteAll(m.projectPlans);
    m.projectPlans.clear();
    // The kept plans of the project before were saved or let go at the question.
    unsavedPlans.Clear();
    // Opening the same project again brings back the same plan ids. A mark left here would make
    // PlanFileFor send such a plan's edits to the program folder.
    unreadPlanFiles.Clear();
    m.timingList.clear();
    const Lumo::HProjectBaseInfo &base = saved.projectBaseInfo;
    const FilesBesideProject beside(base.GetSavedFolder(), file);
    // Inside this loop "stored" is one plan's entry and hides the whole project record of the same
    // name above.
    for (const Lumo::HPlanList &stored : qAsConst(saved.planList)) {
        auto *plan = new HProgramPlan;
        plan->id = stored.GetId();
        plan->name = stored.GetName();
        plan->file = beside.Follow(stored.GetFile());
        plan->thumbnail = beside.Follow(stored.GetThumbnail());
        plan->ifSpecifiedFile = stored.GetIfSpecifiedFile();
        m.projectPlans << plan;
    }
    m.localLibrary = saved.resourceManager;
    window.LoadLocalResources(saved.resourceManager);
    window.LoadInputResources(saved.inputSourceResManager);
    window.LoadCompositeResources(saved.compositeResManager);
    m.timingList = PlanTimingItem::FromStored(saved.planTimingList);
    // Needs both the plans and the timing list of the new project, so it comes after both are
    // filled.
    FollowPlansInTiming();
    m.projectInfo.projectId = base.GetId();
    m.projectInfo.projectName = base.GetName();
    m.projectInfo.inUsePlanFile = beside.Follow(base.GetInUsePlanFile());
    m.projectInfo.inUsePlanId = base.GetInUsePlanId();
    m.projectInfo.inUsePlanName = base.GetInUsePlanName();
    m.projectInfo.updateTimeStamp = base.GetUpdateTimeStamp();
    m.projectInfo.updateTimeStr = base.GetUpdateTimeStr();
    // Must be set before PutLastRunsPlanOnAir, which looks up the last run's record by this path,
    // and whose MakeCurrent stores the plan on air under it.
    m.projectInfo.projectFile = file;
    projectFileOnDisk = file;
    m.projectsInfo.lastProjectFile = file;
    KnownProjects(m.knownProjectsPath).Add(file);
    NoteFoldersAwayAtOpening();
    RestoreKeptEdits();
    // Drops a switch held for the project before. It has to come ahead of the next call, which may
    // hold a switch of its own when the due plan cannot be read; a reset afterwards would lose
    // that one.
    heldSwitch.reset();
    PutLastRunsPlanOnAir();
}

void ProjectsAndPlans::AddRecentOpenRecord(const QString &path, const QString &thumbnailId)
{
    recent.AddRecentOpenRecord(path, thumbnailId);
}

void ProjectsAndPlans::UpdateRecentOpenMenu()
{
    recent.UpdateRecentOpenMenu();
}

void ProjectsAndPlans::OpenRecentProjectSlot(QAction *action)
{
    const QString stored = action ? action->data().toString() : QString();
    if (stored.isEmpty())
        return;
    // Compared before the path is made absolute: "-1" would otherwise become a file name in the
    // working folder, and be treated as a missing project.
    if (stored == ClearRecordsData) {
        recent.ClearRecentOpenSlot();
        return;
    }
    const QString path = QFileInfo(stored).absoluteFilePath();
    if (QFile::exists(path)) {
        // Unsaved work is asked about here too: opening replaces it.
        if (window.SettleUnsavedWork(nullptr))
            OpenProjectByFilename(path);
        return;
    }
    // Passes the text as stored, not the absolute path, because the record is found by exact
    // comparison.
    ForgetRecordOfFile(stored);
}

void ProjectsAndPlans::ForgetRecordOfFile(const QString &file)
{
    HMessageBox box(&window, tr("Tips"),
                    tr("The project file does not exist. Determine whether to delete the project file?"), tr("Yes"),
                    tr("No"), "");
    // Any answer but 1 keeps the record.
    if (box.exec() != 1)
        return;
    for (int i = 0; i < m.projectsInfo.records.size(); ++i) {
        if (m.projectsInfo.records.at(i)->projectFile == file) {
            // The list owns its records, so the one taken out is deleted here. Only the first
            // match goes, and the loop ends before the shifted indexes matter.
            delete m.projectsInfo.records.takeAt(i);
            break;
        }
    }
    RefreshProjectList();
    Lumo::JsonFileHelper::WriteProjectsInfoJsonFile(m.recentProjectPath, &m.projectsInfo);
}

void ProjectsAndPlans::on_listWidgetProjectListMode_itemClicked(QString id)
{
    LogManual("[MainWindow],[on_listWidgetProjectListMode_itemClicked]");
    OpenRecordOrOfferRemoval(id);
}

void ProjectsAndPlans::on_listWidgetProjectIconMode_itemClicked(QListWidgetItem *item)
{
    LogManual("[MainWindow],[on_listWidgetProjectIconMode_itemClicked]");
    if (item)
        OpenRecordOrOfferRemoval(item->data(Qt::UserRole).toString());
}

void ProjectsAndPlans::OpenRecordOrOfferRemoval(const QString &id)
{
    for (const Lumo::RecentOpenProject *record : qAsConst(m.projectsInfo.records)) {
        if (record->id != id)
            continue;
        // A copy, not a reference: ForgetRecordOfFile may delete this record while it still uses
        // the path.
        const QString file = record->projectFile;
        if (QFile::exists(QFileInfo(file).absoluteFilePath())) {
            OpenProjectByFilename(file);
            LogManual("[MainWindow],[on_listWidgetProjectListMode_itemClicked, OpenProjectByFilename={}]",
                      file.toStdString());
        } else {
            ForgetRecordOfFile(file);
        }
        // The walk must end here, since the call above may have taken a record out of the list
        // being walked. An id without a record does nothing.
        return;
    }
}
