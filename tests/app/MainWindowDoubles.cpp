/*
 * Gives tests a main window whose project, resource and settings sides are replaced by recorders.
 * The window builds them through the factories from Subsystems(), and nearly every call it then
 * makes on them becomes one line of text in the doubles' shared call list, in the order made. A
 * few methods do a little more, filling the window's members, showing a page or returning an
 * answer the test has set, so that the window can carry on. Recorders and the dialogs they create
 * keep references to the one MainWindowDoubles, which therefore has to outlive them.
 * AnswerNextMessageBox() is separate: it clicks a button in a modal message box that would
 * otherwise block the test.
 */
#include "MainWindowDoubles.h"

#include "HComputerRunningStateBase.h"
#include "HD3DProject.h"
#include "HDownloadSoftwareDialog.h"
#include "HDownloadSoftwareDialogBase.h"
#include "HRetranslatableDialog.h"
#include "HDropFileCmd.h"
#include "HResourceAdd.h"
#include "HResourceEdit.h"
#include "HResourceRefresh.h"
#include "HShortcutKeyEvt.h"
#include "HSoftwareDownloadHelper.h"
#include "HSysConfigInfo.h"
#include "HSysSettingLoad.h"
#include "HMessageBox.h"
#include "HShowResInfoDialogBase.h"
#include "IProjectsAndPlans.h"
#include "IResourceLibrary.h"
#include "ISettingsAndSystemInfo.h"
#include "MainWindow.h"
#include "RecentOpenProject.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

// Most methods only leave a record. Those that change the window do so through window.Members() or
// ShowEditPage(), so a test sees the effect in the window itself and not only in the call list.
class RecordingProjects : public IProjectsAndPlans
{
public:
    RecordingProjects(MainWindow &window, MainWindowDoubles &doubles) : window(window), doubles(doubles) {}

    // Turns a command into "SendCommand(type,detail)". The command must not be null, as its type
    // is read whatever the casts below give. It is neither kept nor deleted here.
    int SendCommand(Lumo::HBaseCmdType *command) override
    {
        // Stays empty for a command that none of the casts matches, so such a command of type 7 is
        // recorded as "SendCommand(7,)". An add of a.png at 10,20 has the detail "a.png,10,20".
        // The source type of a refresh stands in quotes so that an empty one still shows.
        QString detail;
        if (auto *key = qobject_cast<Lumo::HShortcutKeyEvt *>(command))
            detail = key->key;
        else if (auto *reload = qobject_cast<Lumo::HSysSettingLoad *>(command))
            detail = reload->settingsFile;
        else if (auto *refresh = qobject_cast<Lumo::HResourceRefresh *>(command))
            detail = QString("%1,%2,\"%3\"").arg(refresh->resourceId, refresh->filePath, refresh->sourceType);
        else if (auto *edit = qobject_cast<Lumo::HResourceEdit *>(command))
            detail = edit->resourceId;
        else if (auto *add = qobject_cast<Lumo::HResourceAdd *>(command))
            detail = QString("%1,%2,%3").arg(add->filePath).arg(add->point.x).arg(add->point.y);
        // Recorded before the effect runs, so calls that the effect brings about come after the
        // command in the list.
        doubles.Record(QString("SendCommand(%1,%2)").arg(command->type).arg(detail));
        // The effect is optional. It runs before the answer is read, so it may also set
        // commandAnswer for this very command.
        if (doubles.commandEffect)
            doubles.commandEffect(*command);
        return doubles.commandAnswer;
    }
    void InitConfigPaths() override
    {
        doubles.Record("InitConfigPaths");
        // The path comes from the test, so the window works with the configuration folder chosen
        // there.
        window.Members().sysConfigPath = doubles.sysConfigPath;
    }
    void LoadRecentProjects() override
    {
        doubles.Record("LoadRecentProjects");
        // Only the last project's path is set; the list of recent records stays as it was.
        window.Members().projectsInfo.lastProjectFile = doubles.lastProjectFile;
    }
    void SendLanguageSetCommand() override { doubles.Record("SendLanguageSetCommand"); }
    void RefreshProjectList() override { doubles.Record("RefreshProjectList"); }
    void CreatePlayoutWindow() override { doubles.Record("CreatePlayoutWindow"); }
    void DestroyPlayoutWindow() override { doubles.Record("DestroyPlayoutWindow"); }
    void AddPlanAddButtonItem() override { doubles.Record("AddPlanAddButtonItem"); }
    void RemovePlayListItem(int id) override { doubles.Record(QString("RemovePlayListItem(%1)").arg(id)); }
    // As the real one does when the file is a project: the edit page shows.
    void OpenProjectByFilename(const QString &path) override
    {
        // Recorded first, so that whatever ShowEditPage() calls on the doubles is listed after the
        // opening that caused it.
        doubles.Record("OpenProjectByFilename(" + path + ")");
        window.ShowEditPage();
    }
    // Sets the open project's name and file from the path alone. The file is not read and need not
    // exist.
    void LoadProject(const QString &path) override
    {
        doubles.Record("LoadProject(" + path + ")");
        // completeBaseName() drops only the last suffix: "/shows/hall.v2.lmpp" gives the name
        // "hall.v2".
        window.Members().projectInfo.projectName = QFileInfo(path).completeBaseName();
        window.Members().projectInfo.projectFile = path;
    }
    // The newest record goes to the front. No earlier record of the same path is looked for, so
    // adding a path twice gives two records. The thumbnail id appears only in the recorded text.
    void AddRecentOpenRecord(const QString &path, const QString &thumbnailId) override
    {
        doubles.Record(QString("AddRecentOpenRecord(%1,%2)").arg(path, thumbnailId));
        window.Members().projectsInfo.records.prepend(new Lumo::RecentOpenProject(path));
    }
    void UpdateRecentOpenMenu() override { doubles.Record("UpdateRecentOpenMenu"); }
    void SendProjectLoadCommands() override { doubles.Record("SendProjectLoadCommands"); }
    void RefreshPlanList() override { doubles.Record("RefreshPlanList"); }
    void RefreshPlanCheckedMarks() override { doubles.Record("RefreshPlanCheckedMarks"); }
    void UpdatePlanTimingTimer() override { doubles.Record("UpdatePlanTimingTimer"); }
    // Answers true in every case, so through this double the window never meets a refused save.
    bool SaveProject() override
    {
        doubles.Record("SaveProject");
        // As the project side saves: the working project's libraries go into the open project's file.
        MainWindowMembers &m = window.Members();
        // With no project file there is nowhere to write, so the save is only recorded.
        if (!m.projectInfo.projectFile.isEmpty())
            m.workingProject->Save(m.projectInfo.projectFile);
        return true;
    }
    // Leaves no record, so asking for these plans does not disturb a call sequence that a test
    // compares.
    QStringList PlansKeptInMemory() const override { return {}; }
    void SaveProjectSlot() override { doubles.Record("SaveProjectSlot"); }
    void OpenProjectSlot() override { doubles.Record("OpenProjectSlot"); }
    void SaveAsSlot() override { doubles.Record("SaveAsSlot"); }
    void NewProjectSlot() override { doubles.Record("NewProjectSlot"); }
    void CloseProjectSlot() override { doubles.Record("CloseProjectSlot"); }
    void ScreenOnSlot() override { doubles.Record("ScreenOnSlot"); }
    void ScreenOffSlot() override { doubles.Record("ScreenOffSlot"); }
    void DeletePlanSlot(const QString &id) override { doubles.Record("DeletePlanSlot(" + id + ")"); }
    void ShowInputPlanNameDialogSlot(int type, const QString &id, const QString &name) override
    {
        // The two strings are filled in by one arg() call: with separate calls, a "%3" inside the
        // id would be taken as the place for the name.
        doubles.Record(QString("ShowInputPlanNameDialogSlot(%1,%2,%3)").arg(type).arg(id, name));
    }
    void RetranslatePlanNameDialogTitle() override { doubles.Record("RetranslatePlanNameDialogTitle"); }
    void RetranslatePlanNameDialog() override { doubles.Record("RetranslatePlanNameDialog"); }
    void OnPlanTimingTickSlot() override { doubles.Record("OnPlanTimingTickSlot"); }
    void OpenPlanLogDialogSlot() override { doubles.Record("OpenPlanLogDialogSlot"); }
    void OpenRecentProjectSlot(QAction *action) override
    {
        doubles.Record("OpenRecentProjectSlot(" + action->text() + ")");
    }
    void on_actionAddNewPlan_triggered() override { doubles.Record("on_actionAddNewPlan_triggered"); }
    void on_actionPlan_timing_setting_triggered() override
    {
        doubles.Record("on_actionPlan_timing_setting_triggered");
    }
    void on_pushButtonNewProject_clicked() override { doubles.Record("on_pushButtonNewProject_clicked"); }
    void on_pushButtonOpenProject_clicked() override { doubles.Record("on_pushButtonOpenProject_clicked"); }
    void on_toolButtonShowList_clicked() override { doubles.Record("on_toolButtonShowList_clicked"); }
    void on_toolButtonShowPreview_clicked() override { doubles.Record("on_toolButtonShowPreview_clicked"); }
    void on_PlayList_itemPressed(QTreeWidgetItem *, int column) override
    {
        doubles.Record(QString("on_PlayList_itemPressed(%1)").arg(column));
    }
    void on_playAllButton_released() override { doubles.Record("on_playAllButton_released"); }
    void on_pauseAllButton_released() override { doubles.Record("on_pauseAllButton_released"); }
    void on_selectAllCheckBox_clicked(bool checked) override
    {
        // A bool is formatted as a number here, so a checked box is recorded as
        // "on_selectAllCheckBox_clicked(1)" and an unchecked one with 0.
        doubles.Record(QString("on_selectAllCheckBox_clicked(%1)").arg(checked));
    }
    void DragItemReleaseSlot(const QPoint &, void *) override { doubles.Record("DragItemReleaseSlot"); }
    // The widget is empty and has no parent, so it belongs to the caller, which must give it a
    // parent or delete it.
    QWidget *CreatePlanItemWidget(HProgramPlan *) override
    {
        doubles.Record("CreatePlanItemWidget");
        return new QWidget;
    }
    // The plan reference is left exactly as the caller passed it; only a new, parentless widget is
    // handed back.
    QWidget *TakeMovedPlan(HProgramPlan *&) override
    {
        doubles.Record("TakeMovedPlan");
        return new QWidget;
    }
    void OnComboBoxIndexChanged(int index) override { doubles.Record(QString("OnComboBoxIndexChanged(%1)").arg(index)); }

private:
    MainWindow &window;
    MainWindowDoubles &doubles;
};

// A real widget that can be shown and hidden, but without content: the resource file it is given
// is dropped and only ShowAt() is recorded.
class StubResInfoDialog : public HShowResInfoDialogBase
{
public:
    StubResInfoDialog(QWidget *parent, MainWindowDoubles &doubles) : HShowResInfoDialogBase(parent), doubles(doubles) {}
    void ShowAt(const QPoint &pos) override
    {
        // The position goes into the record only. The dialog is shown without being moved there,
        // so a test checks the text and not the dialog's geometry.
        doubles.Record(QString("ShowAt(%1,%2)").arg(pos.x()).arg(pos.y()));
        show();
    }
    void SetResourceFile(const QSharedPointer<Lumo::IHResourceFile> &) override {}
    void RetranslateUi() override {}

private:
    MainWindowDoubles &doubles;
};

// Leaves the resource trees alone: rows are neither added, renamed nor removed, and the arguments
// are only written down. The one thing it builds in the window is the local item menu.
class RecordingResources : public IResourceLibrary
{
public:
    RecordingResources(MainWindow &window, MainWindowDoubles &doubles) : window(window), doubles(doubles) {}

    // The answer is a null pointer and no row is made in the tree, so a caller can't expect a view
    // for the path.
    QSharedPointer<Lumo::IHTreeListResourceView> CreateResourceRow(QTreeWidget *, QTreeWidgetItem *,
                                                                   const QString &path) override
    {
        doubles.Record("CreateResourceRow(" + path + ")");
        return {};
    }
    // Each call is recorded, but the menu is made only once. A second menu of the same object name
    // under the window would make a lookup by name ambiguous.
    void InitLocalResourceMenus() override
    {
        doubles.Record("InitLocalResourceMenus");
        if (localItemMenu)
            return;
        // As the resource library builds it: the item menu of the local tree.
        localItemMenu = new QMenu(&window);
        // The name is what lets the menu be found among the window's children.
        localItemMenu->setObjectName("localResourceMenu");
        // The texts are translated once, as the menu is built. RetranslateResourceMenus() only
        // records, so they keep the language in force at that moment.
        localItemMenu->addAction(QObject::tr("Insert New Folder"));
        localItemMenu->addAction(QObject::tr("Duplicate"));
        localItemMenu->addAction(QObject::tr("Rename"));
    }
    void InitInputResourceMenus() override { doubles.Record("InitInputResourceMenus"); }
    void InitCompositeResourceMenus() override { doubles.Record("InitCompositeResourceMenus"); }
    void on_toolButtonAddInputSource_clicked() override { doubles.Record("on_toolButtonAddInputSource_clicked"); }
    void RetranslateResourceMenus() override { doubles.Record("RetranslateResourceMenus"); }
    void ReloadResourceTrees() override { doubles.Record("ReloadResourceTrees"); }
    void RetranslateDialogs() override { doubles.Record("RetranslateDialogs"); }
    void OpenAddResourcesSlot(QAction *action) override
    {
        doubles.Record("OpenAddResourcesSlot(" + action->text() + ")");
    }
    void on_toolButtonAddCompositeSource_clicked() override
    {
        doubles.Record("on_toolButtonAddCompositeSource_clicked");
    }
    void RefreshLocalResListSlot() override { doubles.Record("RefreshLocalResListSlot"); }
    void RefreshInputResListSlot() override { doubles.Record("RefreshInputResListSlot"); }
    void RefreshCompositeResListSlot() override { doubles.Record("RefreshCompositeResListSlot"); }
    // Like the input and composite loads below, this ignores the manager it is given, so no tree
    // is filled by it.
    void LoadLocalResources(const QSharedPointer<Lumo::HResourceManager> &) override
    {
        doubles.Record("LoadLocalResources");
    }
    void LoadInputResources(const QSharedPointer<Lumo::HInputSourceResManager> &) override
    {
        doubles.Record("LoadInputResources");
    }
    void LoadCompositeResources(const QSharedPointer<Lumo::HCompositeResManager> &) override
    {
        doubles.Record("LoadCompositeResources");
    }
    void RefreshResourceSlot(const QString &resourceId, const QString &fileUrl, const QString &srcType) override
    {
        doubles.Record(QString("RefreshResourceSlot(%1,%2,%3)").arg(resourceId, fileUrl, srcType));
    }
    void HandleDroppedFile(const Lumo::HDropFileCmd &event) override
    {
        doubles.Record("HandleDroppedFile(" + event.filePath + ")");
    }
    void LocateResource(const QString &lmprPath) override { doubles.Record("LocateResource(" + lmprPath + ")"); }
    void ShowStoredResource(const QString &resourceId) override
    {
        doubles.Record(QString("ShowStoredResource(%1)").arg(resourceId));
    }
    void ReloadResource(const QString &resourceId, const QString &lmprPath) override
    {
        doubles.Record(QString("ReloadResource(%1,%2)").arg(resourceId, lmprPath));
    }
    void ParseDataFinish(const QString &resourceFileId, int taskId, const Lumo::HWpsFileLists &) override
    {
        doubles.Record(QString("ParseDataFinish(%1,%2)").arg(resourceFileId).arg(taskId));
    }
    // Only the resource file's id reaches the record; the other text and the failure itself can't
    // be checked through the call list.
    void ConversionFailed(const QString &resourceFileId, const QString &, const Lumo::HConversionFailure &) override
    {
        doubles.Record(QString("ConversionFailed(%1)").arg(resourceFileId));
    }
    void ShowConversion(const QString &resourceFileId) override
    {
        doubles.Record(QString("ShowConversion(%1)").arg(resourceFileId));
    }
    void RemoveProjectResources(const QString &projectFile, const Lumo::HD3DProject &) override
    {
        doubles.Record("RemoveProjectResources(" + projectFile + ")");
    }
    // Trees are told apart by object name in the records, so the tree must not be null, and one
    // without a name is recorded as an empty text.
    void SaveResourceTreeOrder(QTreeWidget *tree, const QString &fileName) override
    {
        doubles.Record(QString("SaveResourceTreeOrder(%1,%2)").arg(tree->objectName(), fileName));
    }
    void DeleteResourceItems(QTreeWidget *tree) override
    {
        doubles.Record("DeleteResourceItems(" + tree->objectName() + ")");
    }
    // Records the item's text in column 1, the second column, beside the new name.
    void RenameResourceFile(QTreeWidget *tree, QTreeWidgetItem *item, void *entry, const QString &name) override
    {
        // The entry is noted as present or null because its address would differ from run to run.
        // The new name is quoted so that an empty one shows, as in
        // "RenameResourceFile(tree,old,null,"")".
        doubles.Record(QString("RenameResourceFile(%1,%2,%3,\"%4\")")
                           .arg(tree->objectName(), item->text(1), entry ? "entry" : "null", name));
    }
    void RenameResourceFolder(QTreeWidget *tree, QTreeWidgetItem *item) override
    {
        doubles.Record(QString("RenameResourceFolder(%1,%2)").arg(tree->objectName(), item->text(1)));
    }
    void LocalResourceItemHandMenuSlot(const QPoint &) override { doubles.Record("LocalResourceItemHandMenuSlot"); }
    void InputResourceItemHandMenuSlot(const QPoint &) override { doubles.Record("InputResourceItemHandMenuSlot"); }
    void CompositeResourceItemHandMenuSlot(const QPoint &) override
    {
        doubles.Record("CompositeResourceItemHandMenuSlot");
    }
    void DragResourceFolderExSlot(QTreeWidgetItem *, const QStringList &) override
    {
        doubles.Record("DragResourceFolderExSlot");
    }
    void AddResourceFileExSlot(QTreeWidgetItem *) override { doubles.Record("AddResourceFileExSlot"); }
    void LocalResItemInfoSlot(const QPoint &, void *, bool) override { doubles.Record("LocalResItemInfoSlot"); }
    void InputResItemInfoSlot(const QPoint &, void *, bool) override { doubles.Record("InputResItemInfoSlot"); }
    void CompositeResItemInfoSlot(const QPoint &, void *, bool) override { doubles.Record("CompositeResItemInfoSlot"); }
    // The popup flag changes only the record: both kinds are the same stub. A parent, if given,
    // owns the dialog.
    HShowResInfoDialogBase *NewShowResInfoDialog(bool popup, QWidget *parent) override
    {
        doubles.Record(QString("NewShowResInfoDialog(%1)").arg(popup ? "popup" : "dialog"));
        return new StubResInfoDialog(parent, doubles);
    }

private:
    MainWindow &window;
    MainWindowDoubles &doubles;
    // Null until InitLocalResourceMenus() first runs. The window is the menu's parent and deletes
    // it, so there is no delete here.
    QMenu *localItemMenu = nullptr;
};

// Measures nothing: it shows which labels the window hands over, and with what interval and frame
// rates it is driven.
class RecordingRunningState : public HComputerRunningStateBase
{
public:
    RecordingRunningState(QObject *parent, MainWindowDoubles &doubles) : HComputerRunningStateBase(parent), doubles(doubles) {}
    // The record makes the moment of destruction visible among the other calls. As a QObject it
    // may be deleted only along with its parent, and the doubles must still exist then.
    ~RecordingRunningState() override { doubles.Record("~HComputerRunningState"); }

    void SetCpuLabel(QLabel *label) override { RecordLabel("SetCpuLabel", label); }
    void SetMemoryLabel(QLabel *label) override { RecordLabel("SetMemoryLabel", label); }
    void SetDiskLabel(QLabel *label) override { RecordLabel("SetDiskLabel", label); }
    void SetGpuLabel(QLabel *label) override { RecordLabel("SetGpuLabel", label); }
    void SetFrameRateLabel(QLabel *label) override { RecordLabel("SetFrameRateLabel", label); }
    void SetVideoMemoryLabel(QLabel *label) override { RecordLabel("SetVideoMemoryLabel", label); }
    void SetVersionLabel(QLabel *label) override { RecordLabel("SetVersionLabel", label); }
    // No timer is started, so the labels keep the texts they have.
    void Start(int intervalMs) override { doubles.Record(QString("Start(%1)").arg(intervalMs)); }
    void SetFrameRate(int key, int fps) override { doubles.Record(QString("SetFrameRate(%1,%2)").arg(key).arg(fps)); }

private:
    // Names the label by its object name and accepts null: a label named "cpu" gives
    // "SetCpuLabel(cpu)", a missing one "SetCpuLabel(null)".
    void RecordLabel(const char *call, QLabel *label)
    {
        doubles.Record(QString("%1(%2)").arg(call, label ? label->objectName() : "null"));
    }

    MainWindowDoubles &doubles;
};

// An update dialog that records what the window asks of it; its modal run
// returns at once. It owns the helper it is given, as the real one does.
class RecordingUpdateDialog : public HDownloadSoftwareDialogBase
{
public:
    RecordingUpdateDialog(QWidget *parent, MainWindowDoubles &doubles) : HDownloadSoftwareDialogBase(parent), doubles(doubles) {}
    ~RecordingUpdateDialog() override { delete helper; }

    // Takes ownership of the helper and records the running version and build it reports. The
    // helper must not be null, as it is asked for them at once.
    void SetDownloadHelper(Lumo::HSoftwareDownloadHelper *given) override
    {
        // Being given the same helper again must not delete it, or the lines below would use a
        // destroyed object.
        if (helper != given)
            delete helper;
        helper = given;
        // Lets the test reach the helper without owning it: the helper goes when another one
        // replaces it or when this dialog is destroyed.
        doubles.lastDownloadHelper = given;
        const Lumo::RemoteFileInfo running = given->GetRunningInfo();
        doubles.Record(QString("SetDownloadHelper(%1,%2)").arg(running.version, running.build));
    }
    void SetAutoUpdate(bool on) override { doubles.Record(QString("SetAutoUpdate(%1)").arg(on)); }
    void StartCheck() override { doubles.Record("StartCheck"); }
    void StopCheck() override { doubles.Record("StopCheck"); }
    void RetranslateUi() override { doubles.Record("RetranslateUi(update)"); }
    bool StartInstaller() override
    {
        doubles.Record("StartInstaller");
        // The test decides whether the installer appears to start; nothing is launched.
        return doubles.installerStarts;
    }
    int exec() override
    {
        doubles.Record("exec(update)");
        return 0;
    }

private:
    MainWindowDoubles &doubles;
    Lumo::HSoftwareDownloadHelper *helper = nullptr;
};

// One class serves the about, feedback and reminder dialogs. The name given at creation tells
// their records apart, as in "exec(about)" and "RetranslateUi(feedback)".
class RecordingServiceDialog : public HRetranslatableDialog
{
public:
    RecordingServiceDialog(const QString &name, QWidget *parent, MainWindowDoubles &doubles)
        : HRetranslatableDialog(parent), name(name), doubles(doubles)
    {
    }
    void RetranslateUi() override { doubles.Record("RetranslateUi(" + name + ")"); }
    // Returns without showing anything or running an event loop, so a test that opens the dialog
    // is not held up. The 0 equals QDialog::Rejected.
    int exec() override
    {
        doubles.Record("exec(" + name + ")");
        return 0;
    }

private:
    QString name;
    MainWindowDoubles &doubles;
};

class RecordingSettings : public ISettingsAndSystemInfo
{
public:
    explicit RecordingSettings(MainWindowDoubles &doubles) : doubles(doubles) {}

    HComputerRunningStateBase *NewComputerRunningState(QObject *parent) override
    {
        doubles.Record("NewComputerRunningState");
        return new RecordingRunningState(parent, doubles);
    }
    // Plays the user's part in the settings dialog without opening one.
    bool EditSystemSettings(Lumo::HSysConfigInfo &settings, QWidget *) override
    {
        doubles.Record("EditSystemSettings");
        // With no function set, the answer is that of a cancelled dialog and the settings stay
        // untouched. Otherwise the function edits the window's settings in place before true is
        // returned.
        if (!doubles.acceptSettings)
            return false;
        doubles.acceptSettings(settings);
        return true;
    }
    HDownloadSoftwareDialogBase *NewDownloadSoftwareDialog(QWidget *parent) override
    {
        doubles.Record(QString("NewDownloadSoftwareDialog(%1)").arg(parent ? "window" : "none"));
        // With the real dialog chosen, only its creation is recorded; what the window then asks of
        // it no longer appears in the call list.
        if (doubles.realUpdateDialog)
            return new HDownloadSoftwareDialog(parent);
        return new RecordingUpdateDialog(parent, doubles);
    }
    HRetranslatableDialog *NewAboutDialog(QWidget *parent) override { return Made("about", parent); }
    HRetranslatableDialog *NewFeedbackDialog(QWidget *parent) override { return Made("feedback", parent); }
    HRetranslatableDialog *NewPDFReminderDialog(QWidget *parent) override { return Made("reminder", parent); }

private:
    // Records the creation before the dialog exists, so "New(about)" precedes any record the
    // dialog makes itself.
    HRetranslatableDialog *Made(const QString &name, QWidget *parent)
    {
        doubles.Record("New(" + name + ")");
        return new RecordingServiceDialog(name, parent, doubles);
    }

private:
    MainWindowDoubles &doubles;
};

} // namespace

// The factories capture this object by address and may run long after this method returns, so it
// must be neither moved nor destroyed while the window can still use them. Each call of a factory
// makes a new recorder.
MainWindowSubsystems MainWindowDoubles::Subsystems()
{
    MainWindowSubsystems subsystems;
    subsystems.projects = [this](MainWindow &window) { return std::make_unique<RecordingProjects>(window, *this); };
    subsystems.resources = [this](MainWindow &window) { return std::make_unique<RecordingResources>(window, *this); };
    subsystems.settings = [this](MainWindow &) { return std::make_unique<RecordingSettings>(*this); };
    return subsystems;
}

// Appends to the one list that all recorders share, which keeps the order of calls across the
// project, resource and settings sides.
void MainWindowDoubles::Record(const QString &call)
{
    calls << call;
    if (echo) {
        std::fprintf(stderr, "%s\n", qPrintable(call));
        // Flushed call by call, so that the calls made so far are visible even if the process ends
        // abruptly.
        std::fflush(stderr);
    }
}

// Call this before the code that opens the box: it returns at once, and the timer then fires
// inside the box's own modal event loop. It needs a QApplication. A given texts list must live
// until the box is answered; null means the texts are not wanted.
void AnswerNextMessageBox(int button, QStringList *texts)
{
    auto *poll = new QTimer(qApp);
    // The captures are copies, because this function has returned by the time the timer first
    // fires.
    QObject::connect(poll, &QTimer::timeout, [poll, button, texts] {
        auto *box = qobject_cast<HMessageBox *>(QApplication::activeModalWidget());
        // No modal widget yet, or one of another kind: the timer keeps running and looks again 5
        // ms later, with no limit on the number of tries.
        if (!box)
            return;
        // Ends the polling once a box is found. The timer is still emitting the signal that runs
        // this code, so it can't be deleted on the spot.
        poll->deleteLater();
        // The texts are read before the click, since the click may close the box and its labels
        // may go with it.
        for (const QLabel *label : box->findChildren<QLabel *>()) {
            if (texts)
                texts->append(label->text());
        }
        // The number is part of the button's object name: 1 clicks "messageButton1". The box must
        // have a button of that name.
        box->findChild<QPushButton *>(QString("messageButton%1").arg(button))->click();
    });
    poll->start(5);
}
