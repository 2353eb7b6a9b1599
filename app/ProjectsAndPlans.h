#pragma once

#include "IProjectsAndPlans.h"
#include "PlanTimingMatch.h"
#include "PlanTimingTick.h"
#include "ProjectsAndPlansDialogs.h"
#include "RecentProjects.h"
#include "UnreadPlanFiles.h"
#include "UnsavedPlans.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class HInputPlanNameDialog;
class HPlanItemWidget;
class IHAreaPlayState;
class MainWindow;
struct MainWindowMembers;
class QDateTime;
class QListWidgetItem;
class QTreeWidget;

namespace Lumo {
class HD3DManagement;
class HPlayingListResourceFile;
class IHResourceFile;
class PlanRenameMode;
class StagecoreWindow;
} // namespace Lumo

// The project and plan operations of one main window: the playout window and
// the commands to it, the play-state tree, the projects and their files, the
// plan list. Works on the window's members; made by the window's subsystem
// factory. Everything runs on the GUI thread.
class ProjectsAndPlans : public QObject, public IProjectsAndPlans
{
    Q_OBJECT

public:
    using PlayoutWindowFactory = std::function<Lumo::StagecoreWindow *(QTreeWidget *playList, QWidget *parent)>;

    // Rows of the play-state tree come only from the plug-ins of the window's
    // table. Tests give their own playout windows.
    explicit ProjectsAndPlans(MainWindow &window, PlayoutWindowFactory newPlayoutWindow = {});
    ~ProjectsAndPlans() override;

    // The playout window and the engine.
    int SendCommand(Lumo::HBaseCmdType *command) override;
    void InitConfigPaths() override;
    void CreatePlayoutWindow() override;
    void DestroyPlayoutWindow() override;
    void SendProjectLoadCommands() override;
    void SendLanguageSetCommand() override;
    void ClearResourceTrees();
    void ScreenOnSlot() override;
    void ScreenOffSlot() override;
    void OnComboBoxIndexChanged(int index) override;
    void ActionShowScreenNameClick(bool checked);
    void DragItemReleaseSlot(const QPoint &point, void *address) override;

    // Recent projects and the start page.
    void LoadRecentProjects() override;
    void RefreshProjectList() override;
    void on_toolButtonShowList_clicked() override;
    void on_toolButtonShowPreview_clicked() override;
    RecentProjects &Recent() { return recent; }

    // The play-state tree.
    void RemovePlayListItem(int id) override;
    void on_PlayList_itemPressed(QTreeWidgetItem *item, int column) override;
    void on_playAllButton_released() override;
    void on_pauseAllButton_released() override;
    void on_selectAllCheckBox_clicked(bool checked) override;
    // The entry rows of a composite area below its row `item`; itemSize is not used.
    void AddSubLeveItem(QTreeWidgetItem *item, const Lumo::HPlayingListResourceFile &playList, QSize itemSize,
                        QSize viewSize);

    // Projects.
    void OpenProjectByFilename(const QString &path) override;
    // False, with the flags kept, when the project file was not written.
    bool SaveProject() override;
    QStringList PlansKeptInMemory() const override;
    // Writes the window's project into target; a non-empty id replaces the project's.
    bool WriteProjectFile(const QString &target, const QString &newProjectId);
    // The file is path/name.lmpp; a new project first resets the window to an empty one.
    void EnterProjectInfoSlot(const QString &name, const QString &path, bool isNewPro = false);
    void SaveProjectSlot() override;
    void OpenProjectSlot() override;
    void SaveAsSlot() override;
    void NewProjectSlot() override;
    void CloseProjectSlot() override;
    void OpenRecentProjectSlot(QAction *action) override;
    void on_pushButtonNewProject_clicked() override;
    void on_pushButtonOpenProject_clicked() override;
    // Opens the chosen project after the save question; returns the choice.
    QString OpenProjectSlotWithPath(const QString &defaultPath);
    // Loads a project file that passed the checks into the window.
    void LoadProject(const QString &file) override;
    void AddRecentOpenRecord(const QString &path, const QString &thumbnailId) override;
    void UpdateRecentOpenMenu() override;

    // The plan list, plan switching and engine events.
    void AddPlanAddButtonItem() override;
    void OnPlanTimingTickSlot() override;
    void OpenPlanLogDialogSlot() override;
    void on_actionAddNewPlan_triggered() override;
    void on_actionPlan_timing_setting_triggered() override;
    QWidget *CreatePlanItemWidget(HProgramPlan *plan) override;
    // A moved entry's new widget, which goes on with the project's own record.
    QWidget *TakeMovedPlan(HProgramPlan *&plan) override;
    void DeletePlanSlot(const QString &id) override;
    // Type 0 names a new plan, 1 renames the plan `id`.
    void ShowInputPlanNameDialogSlot(int type, const QString &id, const QString &name) override;
    void RetranslatePlanNameDialogTitle() override;
    void RetranslatePlanNameDialog() override;
    void RefreshPlanList() override;
    // Removes every entry before the last add entry, the plans' among them; the
    // add entry and the blank cells behind it stay. Without an add entry, all go.
    void ClearPlanList();
    // The number of plan entries: the position of the add entry. Blank cells
    // behind it, and the add entry itself, are no plans.
    int GetPlanCount() const;
    // True, after telling the user, when the list holds 20 plans.
    bool PlanLimitReached();
    QString DefaultPlanName() const;
    bool PlanNameExists(const QString &name) const;
    // The first plan of a new project, made from the canvas.
    void CreateExamplePlan();
    // Has the entry of plan `id` show its record's name and picture; false without one.
    bool UpdatePlanItem(const QString &id);
    void AddPlanItem(const QString &id, const QString &name, const QString &cutfile, const QString &filepath,
                     bool checked = false);
    // Blank cells fill the visible rows behind the add entry.
    void UpdatePlanEmptyDataToList();

    // Plan switching.
    void RefreshPlanCheckedMarks() override;
    // Makes the plan current and has the engine load it; from `fileContent`,
    // what its file held when read, when given.
    void SwitchToPlan(HProgramPlan *plan, const QString &fileContent = QString());

    // Timed plan switches.
    // The timer runs while a record is enabled.
    void UpdatePlanTimingTimer() override;
    PlanTimingMatch CheckPlanTiming(const QDateTime &now) const;
    // A timed switch whose plan could not be read is tried again after this.
    static constexpr int HeldSwitchRetrySeconds = 60;
    // Tests drive the tick's clock.
    void SetPlanTimingClock(PlanTimingTick::Clock clock);

    // The file dialogs of opening and save-as; tests script them.
    using FileDialog = std::function<QString(QWidget *parent, const QString &caption, const QString &folder,
                                             const QString &filter)>;
    void SetFileDialogs(FileDialog openProject, FileDialog saveProject);

    // Starts the program again after a delay, with its switches; tests replace it.
    using RestartHook = std::function<void(const QString &program, const QStringList &arguments, int delayMs)>;
    void SetRestartHooks(RestartHook restart, std::function<void()> end);

public slots:
    // The start page: a record's location, a table row, a card.
    void openProjectFilePathSlot(QString foler);
    // A row's or card's delete button: asks, then deletes the record's project.
    void deleteProjectFileSlot(QString id);
    void on_listWidgetProjectListMode_itemClicked(QString id);
    void on_listWidgetProjectIconMode_itemClicked(QListWidgetItem *item);
    // The engine's events, as the JSON text of their records.
    void GeneralCommandSlot(QString json);
    // The engine's area reports.
    void AppendPlayListItem(int id, QString uniqId, QString file);
    void RefreshPlayListItem(int id, QString uniqId, QString file);
    void AreaSelectedStateChangedSlot(int id, bool selected, bool currentSelected);
    void UpdatePlayListItemIndex(std::shared_ptr<QList<int>> listIds);
    void RClickedSlot(int id);
    // The plan list.
    void CheckIfPlanNameExistsSlot(QString name);
    void PlanNameDialogCloseSlot(QString name, int type, QString id);
    void PlanRenameSignalSlot(HProgramPlan *programPlan);
    void UpdatePlanSlot(HProgramPlan *programPlan);
    void AddItemButtonClickSlot(int type);
    // Plan switching, at most once in 1.6 s.
    void SetPlayingPlanSlot(HProgramPlan *programPlan);
    void on_toolButtonPrevious_clicked();
    void on_toolButtonNext_clicked();

protected:
    // Fillers follow the plan list's size.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void ConnectPlayoutWindow();
    // Removes, then makes again, so that each connection exists once.
    void ConnectToolStripButtons();
    void RestoreScreenNameAction();
    QWidget *EditPageControl(const char *objectName) const;

    // Steps 3 to 9 of adding a row; the item goes to `position`, -1 for the end.
    void InsertAreaRow(IHAreaPlayState *row, const Lumo::IHResourceFile &resource, int id, const QString &uniqId,
                       const QString &file, int position);
    void ConnectRowToEngine(IHAreaPlayState *row);
    void DisconnectRowFromEngine(IHAreaPlayState *row);
    // The last top-level row whose area id is id; -1 when none.
    int LastRowOf(int id) const;
    void DeleteRow(int index);
    // The ids of the checked rows with a positive id, in tree order.
    QStringList CheckedAreaIds() const;
    void ControlCheckedAreas(int cmd);

    // The plan list's entries: the plan an entry carries (null for the add entry and fillers).
    static HProgramPlan *PlanOf(const QListWidgetItem *item);
    HPlanItemWidget *EntryOf(QListWidgetItem *item) const;
    // The entries among the first `count` that carry a plan.
    QList<QListWidgetItem *> PlanItems(int count) const;
    QList<QListWidgetItem *> PlanItems() const;
    static QStringList PlanNamesOf(const QList<QListWidgetItem *> &items);
    // The first plan entry of `id` among the plan entries.
    QListWidgetItem *PlanItemOf(const QString &id) const;
    // The first plan entry whose plan is kept in `file`.
    QListWidgetItem *PlanItemOfFile(const QString &file) const;
    HProgramPlan *PlanAt(int row) const;
    // The plan ids of the first `count` entries, empty for one without a plan.
    QStringList PlanIds(int count) const;
    // The row of the (last) add entry; -1 without one.
    int AddEntryRow() const;
    // Takes the entry out of the list and deletes it with its widget.
    void RemovePlanListItem(QListWidgetItem *item);
    // The project's plans take the order of the entries.
    void FollowPlanListOrder();
    void MakeCurrent(const QString &id, const QString &name, const QString &file);
    // The canvas saved as a new plan of that name, which stays current only once written.
    void SaveCanvasAsNewPlan(const QString &name);
    // Has the engine write the canvas into a plan file; true when it was written,
    // or when there is no engine and so no canvas to keep.
    bool EngineWrotePlan(const QString &file);
    // The same; a failure is said.
    bool WritePlan(const QString &file);
    // Plan `name` was written into none of `files`: said with each file's reason.
    void ReportPlanNotWritten(const QString &name, const QStringList &files);
    // The plan `id`'s name; the current plan's when the project lists no such plan.
    QString PlanNameOfId(const QString &id) const;
    // A timed switch to the project's plan `id`; nothing without one.
    void SwitchToProjectPlan(const QString &id);
    // A timed switch: the plan is read before the canvas leaves the plan on
    // air; one that cannot be read leaves it on air and is held (below).
    void SwitchOnSchedule(HProgramPlan *plan);
    // The plan's text to show it by: its kept edits, else its file's. False,
    // with the reason, when there is neither.
    bool ReadPlanToShow(const HProgramPlan &plan, QString *fileContent, QString *reason) const;
    // The timed switch to `plan` could not read it: said once in the plan log
    // and in a notice, and tried again a minute later.
    void HoldScheduledSwitch(const HProgramPlan &plan, const QString &reason);
    // The held switch once its minute is over.
    void RetryHeldSwitch();
    void WritePlayLine(const char *play, const HProgramPlan &plan, const QString &reason) const;
    HProgramPlan *ProjectPlanOf(const QString &id) const;
    // After the schedule was edited from `since` on: the plan it says is on air now.
    void PutDuePlanOnAir(const QDateTime &since);
    // The plan of the switch due last from `from` to `to`, at most a day before
    // `to`; empty when none fell due.
    QString LastDuePlan(const QDateTime &from, const QDateTime &to) const;
    // That plan on air, unless it is already.
    void PutLastDuePlanOnAir(const QDateTime &from, const QDateTime &to);
    // The current plan's record, the timed switches and the engine's play take
    // the plan's new name.
    void FollowRenamedPlan(const HProgramPlan &plan);
    // The timed switches take their plans' current names; those of plans no
    // longer there go.
    void FollowPlansInTiming();
    // The delete question names the plan and the timed switches going with it.
    bool AskToDeletePlan(const HProgramPlan &plan);
    // The plan on air now, kept for the next start of this project.
    void RememberPlanOnAir();
    // After loading a project: the plan on air when it was last open, or the
    // one its schedule has put on air since.
    void PutLastRunsPlanOnAir();
    // Before a switch: the canvas into the current plan's file, or, when no file
    // takes it, its content kept for a later write and the operator told. The
    // switch goes ahead either way. Clears planModified.
    void SaveOrKeepCurrentPlan();
    // The canvas's content of plan `id`, which its file did not take, kept until
    // a write takes it; `reason` is the system's. True, and nothing kept, when
    // the file took it at this second try.
    bool KeepUnsavedPlan(const QString &id, QString *reason);
    // After the canvas could not be written into the current plan `id`: kept as
    // above and left to the caller to tell, or, while an edit holds the switch,
    // said. True when written after all.
    bool KeepCurrentPlan(const QString &id);
    // One notice of a save that left work unwritten: `headline`, the project
    // file with the system's reason when given, and each kept plan with the
    // file it was tried in and why.
    void TellNotSaved(const QString &headline, const QString &projectFile);
    // Writes every kept plan that a file takes now; true when none is left.
    bool WriteKeptPlans();
    // A notice that leaves the playout to its schedule.
    void ShowNoticeAside(const QString &text);
    // The canvas into the current plan's file, as a save does. Clears planModified
    // once written; with no plan current there is no file to write. Unwritten,
    // the canvas is kept as the plan's unsaved edits (see KeepCurrentPlan).
    bool SaveCurrentPlan();
    // The canvas into plan `id`'s file by the choice below; the file written,
    // empty (and said) when it could not be.
    QString WriteCanvasIntoPlan(const QString &id);
    // Where plan `id` of this show is written: its own file, or one in the
    // program folder that is this show's alone. Every write of a plan file
    // takes this choice, so that no show writes another's plan.
    QString PlanFileFor(const QString &id) const;
    // Writes plan `id` by `write` into its file; that file, empty when it was
    // not written (nor tried where the show is gone, see ShowGoneReason).
    QString WriteIntoPlanFile(const QString &id, const std::function<bool(const QString &file)> &write);
    // The file of the project's plan `id`; empty without one.
    QString PlanFileOf(const QString &id) const;
    // The records of plan `id`, the current plan's among them, name `file`, where
    // its plan was just written, and its picture.
    void FollowWrittenPlanFile(const QString &id, const QString &file);
    // After the current plan was deleted: the first plan left, or none.
    void LeaveDeletedPlan();
    // After the engine loaded plan `name` from `file`: the plan file or the resources
    // it could not read are said, each once in a show, after the step that loaded it.
    // `plans` are those whose missing files are said: every plan at an opening,
    // the plan switched to at a switch. A drop is a new choice of the operator's
    // and is told what it missed however often it was told before.
    enum class TellAgain { No, Yes };
    void TellWhatLoadMissed(const QString &name, const QString &file, const QList<HProgramPlan *> &plans,
                            TellAgain again = TellAgain::No);
    // A plan file that is not there: a show carried without it, or moved away.
    static bool PlanFileMissing(const QString &file);
    // The folders of the plan files that were missing when the project was
    // opened: a show carried here without them.
    void NoteFoldersAwayAtOpening();
    // True when the folder of `file` was missing at the opening and still is:
    // gone for good, unlike a share that goes away while the show runs.
    bool FolderAwaySinceOpening(const QString &file) const;
    // Why nothing is written into `file` while the show's project file, read or
    // written before, is gone from its folder; empty when that is not so.
    QString ShowGoneReason(const QString &file) const;
    // Why `file` takes no write now, as a notice says it.
    QString WhyNotWritableHere(const QString &file) const;
    // The current plan's file is missing and nothing was added to the canvas:
    // a save would only write an empty plan.
    bool CurrentPlanFileMissingUnchanged() const;
    // The notice of the plans among `plans` whose files are missing; empty when none is.
    QString MissingPlanFilesText(const QList<HProgramPlan *> &plans) const;
    // After `plan` went on the canvas, not from its kept edits: held when its
    // file could not be read and may come back (see UnreadPlanFiles), let go
    // when it was read from its own file after all.
    void FollowPlanShown(const HProgramPlan &plan);
    // A plan file that could not be read is there unread, or its folder or
    // its show is away: a write would go over it now or once it is back. A
    // show copied here without it has neither, and an edit makes it.
    bool PlanFileMayComeBack(const QString &file) const;
    // A plan file that can be read at this moment, in a show that is there.
    bool PlanFileReadableNow(const QString &file) const;
    // Plan `id` is no longer held (see UnreadPlanFiles), nor its edit recorded.
    void LetGoOfUnreadPlan(const QString &id);
    // The held plan `id` has its edit in `edit`, in the program folder: kept in
    // this program's record (see KeptPlanEdits), never in the project file.
    void RememberKeptEdit(const QString &id, const QString &edit);
    // At an opening: each plan whose edit the record keeps shows that edit and
    // is held again, so that its own file is offered once it can be read.
    void RestoreKeptEdits();
    // What the show's project file names for `plan`: its own file and picture,
    // also while its edit is kept beside them (see NamesOwnFileWhileHeld).
    bool NamesOwnFileWhileHeld(const QString &id) const;
    QString PlanFileToName(const HProgramPlan &plan) const;
    QString PlanPictureToName(const HProgramPlan &plan) const;
    // The held plans whose files can be read again: the first whose edit lies
    // whole beside its file is asked about; those never edited are let go.
    void OfferPlanFilesBack();
    // The operator chooses between plan `id`'s file and its edit beside it;
    // nothing is written before the answer.
    void AskAboutPlanFileBack(const QString &id);
    // The answer: the plan's file replaced by its edit, or left as it is.
    void TakePlanFileBack(const QString &id, bool replaceWithEdit);
    // The edit of plan `id` written over its own file, with its picture.
    bool WriteEditOverPlanFile(const HProgramPlan &plan, const QString &own);
    // The plan's record names its own file again, which the canvas shows when
    // the plan is current.
    void ReturnToOwnFile(HProgramPlan &plan);
    // The notice `text` of unreadable resources asks whether their areas stay in
    // the plan of `file` (the answer by default) or leave it at its next save.
    void AskToKeepUnreadAreas(const QString &text, const QString &file);
    // True when a switch is still settling: the display shows until it has.
    bool SwitchIsSettling();
    void StartSwitchSettling();
    void SwitchBeside(bool next);

    // Project files.
    QString LastProjectFolder() const;
    void StoreLastProjectFolder(const QString &folder);
    // The last project folder, else the documents folder.
    QString StartFolder() const;
    // The new-project dialog; false when it was not accepted.
    bool AskProjectNameAndPlace(QString *name, QString *folder);
    void SortAndTrimRecentRecords();
    // Save-as: the project into target under a new id, its plans copied under new
    // ids, the current one written from the canvas when `fromCanvas`, a plan
    // whose edits are kept from those; false, with no copy left that names the
    // original's plans, when the project file failed. Each plan's file or
    // picture not written goes into `missing`.
    bool WriteProjectCopy(const QString &target, const QString &newProjectId, bool fromCanvas,
                          QStringList *missing);
    // What writes a plan's file in the copy; empty where the original's file is copied.
    std::function<bool(const QString &)> CopyWriterOf(const Lumo::PlanRenameMode &mode, bool fromCanvas);
    // Empties the window's project for a new one, as far as the engine.
    void ResetToEmptyProject(const QString &projectFile);
    void ShowNotice(const QString &text);
    // The playout window's engine; null while there is no playout window.
    Lumo::HD3DManagement *PlayoutEngine() const;
    // The checks of a project file before it is opened; the notice of the first
    // that fails, empty when all pass. cannotOpen: the file exists but cannot be read.
    static QString ProjectFileProblem(const QString &path, bool *cannotOpen);
    // Opens the stored record's project, or offers to forget a record whose file is gone.
    void OpenRecordOrOfferRemoval(const QString &id);
    void ForgetRecordOfFile(const QString &file);
    // The screen on or off as the settings want it, a second after a new project came up.
    void ApplyScreenSettingLater();

    // Engine events.
    void ResourceRefreshEvent(const QString &json);
    // An area's edit that reloads nothing: the library shows what its file holds now.
    void ResourceInfoRefreshEvent(const QString &json);
    void ResourceLocateEvent(const QString &json);
    void DroppedFileEvent(const QString &json);
    void ResourceReloadEvent(const QString &json);
    // The engine's zoom changed; the project only when it differs from the project's.
    void ZoomChangedEvent();
    void ProgramSaveEvent(const QString &json);
    // The playout window asks for its plan to be saved.
    void PlanSaveRequestEvent(const QString &json);
    void SavedPlanEvent(const QString &json);
    void PlanSwitchEvent(const QString &json);
    // The engine loaded a plan file dropped onto the canvas.
    void DroppedPlanEvent(const QString &json);
    void EngineFailureEvent();
    void FrameRateEvent(const QString &json);
    void NextPreviousEvent(const QString &json);
    static RestartHook DefaultRestart();
    static std::function<void()> DefaultEndProcess();

    MainWindow &window;
    MainWindowMembers &m;
    PlayoutWindowFactory newPlayoutWindow;
    RecentProjects recent;
    ProjectsAndPlansDialogs dialogs;
    // Made at its first use, then kept.
    std::unique_ptr<HInputPlanNameDialog> planNameDialog;
    PlanTimingTick planTimingTick;
    // Plans whose edits wait for a file that takes them.
    UnsavedPlans unsavedPlans;
    // Plans shown while their files could not be read.
    UnreadPlanFiles unreadPlanFiles;
    // A question of AskAboutPlanFileBack is open.
    bool askingAboutPlanFile = false;
    // What TellWhatLoadMissed said since the show was loaded.
    QSet<QString> toldMissed;
    // The record of KeptPlanEdits.
    QString keptEditsPath;
    // See NoteFoldersAwayAtOpening.
    QSet<QString> foldersAwayAtOpening;
    // The show's project file once it was read or written; empty for a show
    // that has none on disk yet.
    QString projectFileOnDisk;
    // A timed switch whose plan could not be read: tried again each minute until
    // carried out or the next switch falls due.
    struct HeldSwitch
    {
        QString planId;
        QDateTime retryAt;
    };
    std::optional<HeldSwitch> heldSwitch;
    // Engine failures so far; after ten the program starts again.
    int engineFailures = 0;
    FileDialog openProjectDialog;
    FileDialog saveProjectDialog;
    RestartHook restartProgram = DefaultRestart();
    std::function<void()> endProcess = DefaultEndProcess();
};
