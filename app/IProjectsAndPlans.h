#pragma once

#include <QStringList>

class HProgramPlan;

namespace Lumo {
class HBaseCmdType;
}
class QAction;
class QPoint;
class QString;
class QTreeWidgetItem;
class QWidget;

// The main window's project and plan operations, as the shell calls them. The
// implementation is made for one window and works on its members.
class IProjectsAndPlans
{
public:
    virtual ~IProjectsAndPlans() = default;

    // Hands the command to the playout window; 0 when there is none.
    virtual int SendCommand(Lumo::HBaseCmdType *command) = 0;
    virtual void InitConfigPaths() = 0;
    // Tells the engine the current language.
    virtual void SendLanguageSetCommand() = 0;
    virtual void LoadRecentProjects() = 0;
    virtual void RefreshProjectList() = 0;
    virtual void CreatePlayoutWindow() = 0;
    virtual void DestroyPlayoutWindow() = 0;
    virtual void AddPlanAddButtonItem() = 0;
    virtual void RemovePlayListItem(int id) = 0;
    virtual void OpenProjectByFilename(const QString &path) = 0;
    // The steps of an opening that the window completes.
    virtual void LoadProject(const QString &path) = 0;
    // Refreshes or adds the record of the project file; the window writes the record file.
    virtual void AddRecentOpenRecord(const QString &path, const QString &thumbnailId) = 0;
    virtual void UpdateRecentOpenMenu() = 0;
    // Tells the engine the open project and its plan in use.
    virtual void SendProjectLoadCommands() = 0;
    virtual void RefreshPlanList() = 0;
    virtual void RefreshPlanCheckedMarks() = 0;
    // The timed plan switches run while a record is enabled.
    virtual void UpdatePlanTimingTimer() = 0;
    // False when the project file was not written; the unsaved flags then stay.
    virtual bool SaveProject() = 0;
    // The names of the plans whose edits no file holds yet, only memory.
    virtual QStringList PlansKeptInMemory() const = 0;
    virtual void SaveProjectSlot() = 0;
    virtual void OpenProjectSlot() = 0;
    virtual void SaveAsSlot() = 0;
    virtual void NewProjectSlot() = 0;
    virtual void CloseProjectSlot() = 0;
    virtual void ScreenOnSlot() = 0;
    virtual void ScreenOffSlot() = 0;
    virtual void OnPlanTimingTickSlot() = 0;
    virtual void OpenPlanLogDialogSlot() = 0;
    // The menu bar: an entry of Recently Opened, Add New Plan, Plan Timing Switch Setting.
    virtual void OpenRecentProjectSlot(QAction *action) = 0;
    virtual void on_actionAddNewPlan_triggered() = 0;
    virtual void on_actionPlan_timing_setting_triggered() = 0;
    virtual void on_pushButtonNewProject_clicked() = 0;
    virtual void on_pushButtonOpenProject_clicked() = 0;
    // The start page's list and picture modes.
    virtual void on_toolButtonShowList_clicked() = 0;
    virtual void on_toolButtonShowPreview_clicked() = 0;
    // The play list.
    virtual void on_PlayList_itemPressed(QTreeWidgetItem *item, int column) = 0;
    virtual void on_playAllButton_released() = 0;
    virtual void on_pauseAllButton_released() = 0;
    virtual void on_selectAllCheckBox_clicked(bool checked) = 0;
    // A resource dragged out of a tree was released there.
    virtual void DragItemReleaseSlot(const QPoint &point, void *address) = 0;
    // The plan list.
    virtual QWidget *CreatePlanItemWidget(HProgramPlan *plan) = 0;
    // The new widget of an entry the list moved; `plan` may be replaced by the
    // record the entry goes on with.
    virtual QWidget *TakeMovedPlan(HProgramPlan *&plan) = 0;
    // Asks, then removes the plan.
    virtual void DeletePlanSlot(const QString &id) = 0;
    // Type 0 names a new plan, 1 renames the plan `id`.
    virtual void ShowInputPlanNameDialogSlot(int type, const QString &id, const QString &name) = 0;
    // After a language switch, each only once the plan name dialog is made: its
    // title, with the window's own texts, then the rest of its texts.
    virtual void RetranslatePlanNameDialogTitle() = 0;
    virtual void RetranslatePlanNameDialog() = 0;
    virtual void OnComboBoxIndexChanged(int index) = 0;
};
