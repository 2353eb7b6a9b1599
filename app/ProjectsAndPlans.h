#pragma once

#include "IProjectsAndPlans.h"
#include "RecentProjects.h"

#include "plugin/HPluginRegistry.h"

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>

#include <functional>
#include <memory>

class IHAreaPlayState;
class IStagelinkPlugin;
class MainWindow;
struct MainWindowMembers;
class QTreeWidget;

namespace Lumo {
class HPlayingListResourceFile;
class IHResourceFile;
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

    // Rows of the play-state tree come only from the plug-ins of pluginFolder.
    // Tests give their own playout windows and plug-in folder.
    explicit ProjectsAndPlans(MainWindow &window, PlayoutWindowFactory newPlayoutWindow = {},
                              const QString &pluginFolder = Lumo::HPluginRegistry::DefaultPluginDir());
    ~ProjectsAndPlans() override;

    // The playout window and the engine.
    int SendCommand(Lumo::HBaseCmdType *command) override;
    void InitConfigPaths() override;
    void CreatePlayoutWindow() override;
    void DestroyPlayoutWindow() override;
    // Tells the engine the open project and its plan in use.
    void SendProjectLoadCommands();
    void SendLanguageSetCommand();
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
    void SaveProject() override;
    void SaveProjectSlot() override;
    void OpenProjectSlot() override;
    void SaveAsSlot() override;
    void NewProjectSlot() override;
    void CloseProjectSlot() override;
    void OpenRecentProjectSlot(QAction *action) override;
    void on_pushButtonNewProject_clicked() override;
    void on_pushButtonOpenProject_clicked() override;

    // The plan list, plan switching and engine events.
    void AddPlanAddButtonItem() override;
    void OnPlanTimingTickSlot() override;
    void OpenPlanLogDialogSlot() override;
    void on_actionAddNewPlan_triggered() override;
    void on_actionPlan_timing_setting_triggered() override;
    QWidget *CreatePlanItemWidget(HProgramPlan *plan) override;
    void DeletePlanSlot(const QString &id) override;
    void ShowInputPlanNameDialogSlot(int type, const QString &id, const QString &name) override;

public slots:
    // The engine's events, as the JSON text of their records.
    void GeneralCommandSlot(QString json);
    // The engine's area reports.
    void AppendPlayListItem(int id, QString uniqId, QString file);
    void RefreshPlayListItem(int id, QString uniqId, QString file);
    void AreaSelectedStateChangedSlot(int id, bool selected, bool currentSelected);
    void UpdatePlayListItemIndex(std::shared_ptr<QList<int>> listIds);
    void RClickedSlot(int id);

private:
    void ConnectPlayoutWindow();
    // Removes, then makes again, so that each connection exists once.
    void ConnectToolStripButtons();
    void RestoreScreenNameAction();
    QWidget *EditPageControl(const char *objectName) const;

    // The plug-in of a resource, only among those loaded from the plug-in folder;
    // the folder is loaded at the first call, not at start-up.
    IStagelinkPlugin *PluginOf(const Lumo::IHResourceFile &resource);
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

    MainWindow &window;
    MainWindowMembers &m;
    PlayoutWindowFactory newPlayoutWindow;
    Lumo::HPluginRegistry plugins;
    bool pluginsLoaded = false;
    RecentProjects recent;
};
