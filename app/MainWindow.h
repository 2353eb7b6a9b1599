#pragma once

#include "MainWindowMembers.h"
#include "HConversionFailure.h"
#include "HWpsFile.h"
#include "MainWindowSubsystems.h"

#include <QMainWindow>
#include <QSharedPointer>

#include <memory>

class HProgramPlan;
class QAction;
class QMenu;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace Lumo {
class HBaseCmdType;
class HCompositeResManager;
class HD3DProject;
class HDropFileCmd;
class HInputSourceResManager;
class HResourceManager;
struct DeviceInfo;
class IHTreeListResourceView;
} // namespace Lumo

// The operator's window, placed by the start-up into a frameless frame. It
// builds its pages, switches between the start page and the edit page, shows
// the loading indicator and guards closing. Project, plan and resource work is
// done by the subsystems it is given; the slots named after their operations
// forward to them and do nothing while a subsystem is not there.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    MainWindow(bool openLastProject, StyleWindow *frame, QWidget *parent,
               const MainWindowSubsystems &subsystems = {});
    ~MainWindow() override;

    MainWindowMembers &Members() { return m; }

    void ShowStartPage();
    void ShowEditPage();
    // Shows the indicator at once for 0 or less, else after the delay unless
    // StopLoading comes first.
    void StartLoading(int delayMs);
    void StopLoading();
    // On the edit page, shows a hint in the status bar for three seconds; the
    // text is made anew at a language switch meanwhile.
    void ShowTips(const std::function<QString()> &text);
    // The first step of opening a project, which the opening schedules at 0 ms.
    void ShowOpenProjectLoading();
    // What follows, 10 ms after the project file was accepted: the project loaded
    // through the project subsystem, the engine told, the window made ready; a
    // second later the display mode and the screen as the settings want them.
    void CompleteProjectOpening(const QString &path);
    // Switches the screen on or off as the settings say.
    void ApplyScreenOnSetting();
    // Titles the window after the open project.
    void SetProjectWindowTitle();

    static QString WindowTitle(const QString &projectName);
    // The start-up's advice about the machine; empty when it meets every one.
    static QString SystemHints(const Lumo::DeviceInfo &info);

    // Project and plan operations.
    void InitConfigPaths();
    void LoadRecentProjects();
    void RefreshProjectList();
    void CreatePlayoutWindow();
    void DestroyPlayoutWindow();
    void AddPlanAddButtonItem();
    void RemovePlayListItem(int id);
    void OpenProjectByFilename(const QString &path);
    // False when the project file was not written.
    bool SaveProject();
    // Asks whether to save unsaved work and saves if so, logging the answer
    // with the line's "{}" (none without a line); false when the user stays or
    // the save failed.
    bool SettleUnsavedWork(const char *logLine = "[MainWindow],[HMessageBox={}]");
    // Saves accepted system settings and has the engine read them; a save that
    // fails is said, and the window keeps the settings it had.
    void ApplySystemSettings(const Lumo::HSysConfigInfo &edited);
    // Puts the start-up entry back as the kept settings have it, when the edit changed it.
    void RestoreAutostartEntry(bool editedAutoStartup);
    // The exit in two halves: settling the unsaved work (false when the
    // program stays), then ending through the frame.
    bool SettleExit();
    void FinishExit();
    QWidget *CreatePlanItemWidget(HProgramPlan *plan);
    QWidget *TakeMovedPlan(HProgramPlan *&plan);
    // Hands a command to the playout window; 0 when there is none.
    int SendCommand(Lumo::HBaseCmdType *command);
    // Resource library operations.
    void LoadPlugins();
    void SaveResourceTreeOrder(QTreeWidget *tree, const QString &fileName);
    void DeleteResourceItems(QTreeWidget *tree);
    void RenameResourceFile(QTreeWidget *tree, QTreeWidgetItem *item, void *entry, const QString &name);
    void RenameResourceFolder(QTreeWidget *tree, QTreeWidgetItem *item);
    void LoadLocalResources(const QSharedPointer<Lumo::HResourceManager> &library);
    void LoadInputResources(const QSharedPointer<Lumo::HInputSourceResManager> &library);
    void LoadCompositeResources(const QSharedPointer<Lumo::HCompositeResManager> &library);
    // Engine event 4: the engine changed a resource.
    void RefreshResourceSlot(const QString &resourceId, const QString &fileUrl, const QString &srcType = QString());
    // Engine event 31: an area's edit that reloads nothing may have saved the resource.
    void ShowStoredResource(const QString &resourceId);
    // Engine event 24: another party dropped a media file onto the canvas.
    void HandleDroppedFile(const Lumo::HDropFileCmd &event);
    // Engine event 27: the engine asks to show an area's resource in its tree.
    void LocateResource(const QString &lmprPath);
    // Engine event 26: an area's edit changed its resource's size.
    void ReloadResource(const QString &resourceId, const QString &lmprPath);
    // Deletes the resource files of a deleted project, read before its file went.
    void RemoveProjectResources(const QString &projectFile, const Lumo::HD3DProject &project);
    // The tree of the resource tab shown now; null while the page is not built.
    QTreeWidget *CurrentResourceTree() const;

    // Builders of the window's parts.
    // The title area: the frame's title bar (a FramelessBar) moved into this window.
    void InitMenuBar(QWidget *titleBar);
    void InitStatusBar();
    void InitStartPage();
    // Builds what the edit page lacks, then shows it; harmless to call again.
    void InitEditPage();
    void InitPlayListTabs();
    void InitPlanListPanel();

    // The trees' row factory: `owner` is the window.
    static QSharedPointer<Lumo::IHTreeListResourceView> CreateResourceRow(void *owner, QTreeWidget *tree,
                                                                         QTreeWidgetItem *item, QString path);
    // Actions of the resource trees that the resource library hooks up.
    // Each thumbnail the row view reports becomes the entry's thumbnail cell.
    void ConnectThumbnailCell(QTreeWidget *tree, QTreeWidgetItem *item,
                              const QSharedPointer<Lumo::IHTreeListResourceView> &view);
    // The picture of a resource row in column 0 of its entry; then the row view
    // no longer needs to be kept for its thumbnail. Nothing when the entry is
    // not (or no longer) in the tree.
    void BuildThumbnailCell(QTreeWidget *tree, QTreeWidgetItem *item, const QString &path,
                            const QSharedPointer<Lumo::IHTreeListResourceView> &view);
    // Drops the view from the views kept until their thumbnails come, once
    // control is back in the event loop.
    void ReleasePendingRowView(const QSharedPointer<Lumo::IHTreeListResourceView> &view);
    // Shows the hover popup 10 ms later, just above and left of the cursor.
    void ShowResourceInfoPopupLater();
    // Whether no menu of that tree is open, so the hover popup may show.
    bool NoLocalResourceMenuOpen() const;
    bool NoInputResourceMenuOpen() const;
    bool NoCompositeResourceMenuOpen() const;

public slots:
    // A document conversion's pages; the conversion service calls it by name, queued.
    void ParseDataFinish(QString resourceFileId, int taskId,
                         QPair<QList<QSharedPointer<Lumo::HWpsFile>>, QList<QSharedPointer<Lumo::HWpsFile>>> fileInfo);
    // A document conversion that made no pages; called as ParseDataFinish is.
    void ConversionFailed(QString resourceFileId, int taskId, QString document, Lumo::HConversionFailure failure);
    // How far a document conversion is; called as ParseDataFinish is.
    void ConversionProgress(QString resourceFileId, int taskId, int pagesDone, int pageCount);
    void StartLoadingSlot();
    void StopLoadingSlot();
    void SizeChangedSlot();
    void OnMinimizeClicked();
    void OnMaximizeClicked();
    // Asks about unsaved work, then ends the program through the frame.
    void ExitSlot();
    // The system asks the program to end (SIGTERM): it ends through the frame
    // without a question, which nobody may be there to answer.
    void TerminateSlot();
    // The update dialog's request to quit for its installer (the sender): the
    // installer starts only once the quit is settled, just before the end.
    void ExitToInstallSlot();
    void OnPlanTimingTickSlot();
    void OpenPlanLogDialogSlot();
    // Services of the Setting, Screen Mode and Help menus.
    void OpenSystemSettings();
    void CheckSoftwareVersionSlot();
    void AutoUpdateSoftwareSlot();
    void UpdateSoftwareFailSlot();
    void UpdateSoftwareDoneSlot();
    void OpenUserManualSlot();
    void SelectScreenCloneModeSlot();
    void SelectScreenExtendModeSlot();
    void OpenAboutSlot();
    void OpenFeedbackDialogSlot();
    // The menu entries that subsystems 6 and 7 serve.
    void OpenAddResourcesSlot(QAction *action);
    void OpenRecentProjectSlot(QAction *action);
    void on_actionAddNewPlan_triggered();
    void on_actionPlan_timing_setting_triggered();
    // The Canvas menu: zoom by the entry's ratio ("1:4"), back to the origin. Both act
    // on the playout window and do nothing without one.
    void SelectZoomInScaleSlot(QAction *action);
    void BackToOriginSlot();
    // Switches the interface language to the action's code and keeps it for the next start.
    void SelectLanguageSlot(QAction *action);
    void LanguageChangedSlot(const QString &language);
    // The edit page's keys: Ctrl+D, Del and F2.
    void NewPlanShortcut();
    void DeleteShortcut();
    void RenameShortcut();
    void SaveProjectSlot();
    void OpenProjectSlot();
    void SaveAsSlot();
    void NewProjectSlot();
    void CloseProjectSlot();
    void ScreenOnSlot();
    void ScreenOffSlot();
    void DeletePlanSlot(const QString &id);
    void ShowInputPlanNameDialogSlot(int type, const QString &id, const QString &name);
    void on_pushButtonNewProject_clicked();
    void on_pushButtonOpenProject_clicked();
    void on_toolButtonShowList_clicked();
    void on_toolButtonShowPreview_clicked();
    void on_PlayList_itemPressed(QTreeWidgetItem *item, int column);
    void on_playAllButton_released();
    void on_pauseAllButton_released();
    void on_selectAllCheckBox_clicked(bool checked);
    void DragItemReleaseSlot(const QPoint &point, void *address);
    void OnComboBoxIndexChanged(int index);
    void on_toolButtonAddInputSource_clicked();
    void on_toolButtonAddCompositeSource_clicked();
    void RefreshLocalResListSlot();
    void RefreshInputResListSlot();
    void RefreshCompositeResListSlot();
    void LocalResourceItemHandMenuSlot(const QPoint &point);
    void InputResourceItemHandMenuSlot(const QPoint &point);
    void CompositeResourceItemHandMenuSlot(const QPoint &point);
    void DragResourceFolderExSlot(QTreeWidgetItem *item, const QStringList &files);
    void AddResourceFileExSlot(QTreeWidgetItem *item);
    void LocalResItemInfoSlot(const QPoint &point, void *item, bool show);
    void InputResItemInfoSlot(const QPoint &point, void *item, bool show);
    void CompositeResItemInfoSlot(const QPoint &point, void *item, bool show);

signals:
    void CloseSig();
    void windowResized();
    void openProjectFilePathSignal(const QString &folder);
    void deleteProjectFileSignal(const QString &id);
    void StartLoadingSignal();
    void StopLoadingSignal();
    void RefreshPlanUISignal(const QString &id, const QString &name, const QString &cutFile);
    void CheckPlanNameFinishedSignal(bool res);
    void ScreenOnSignal();
    void ScreenOffSignal();
    void ShowScreenTitleSignal();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void ContinueStartUp(bool openLastProject);
    // The menu bar's parts; an entry whose receiver is not there stays disabled.
    QMenu *AddMenu(QWidget *parent, const char *objectName, const char *title);
    QAction *AddAction(QMenu *menu, QObject *parent, const char *objectName, const char *text);
    void MarkUnserved(QAction *action, bool served);
    void BuildFileMenu();
    void BuildResourceMenu();
    void BuildCanvasMenu();
    void BuildPlanMenu();
    void BuildSettingMenu();
    void BuildLanguageMenu();
    void BuildHelpMenu();
    void BuildToolStrip(QWidget *titleArea);
    QToolButton *AddToolStripButton(QWidget *panel, const char *objectName, bool checkable);
    void RetranslateToolStrip();
    void RetranslateMenus();
    void RetranslateStartPage();
    void RetranslateEditPage();
    // Re-applies the window's own texts in the current language; the argument is not used.
    void RetranslateUi(const QString &language);
    void InitShortcuts();
    // Sends the key to the engine as a shortcut command.
    void SendShortcutKey(const QString &key);
    void ArmAutoUpdate();
    void CancelAutoUpdate();
    void SelectScreenMode(int displayMode, const QString &argument);
    void ApplyDisplaySettings();
    void RenameCurrentResourceEntry();
    // The plan of the plan list's current entry while the list has the focus.
    HProgramPlan *FocusedPlan() const;
    // The dialog kept in `dialog`, made by `make` the first time.
    HRetranslatableDialog *KeptDialog(HRetranslatableDialog *&dialog,
                                      HRetranslatableDialog *(ISettingsAndSystemInfo::*make)(QWidget *));
    void SelectListMode();
    void BuildCanvasDock();
    void BuildResourceDock();
    void BuildResourcePage(ResourcePage::Kind kind);
    void BuildResourceTabButtons(QWidget *container);
    void ApplyResourceDockStartSize();
    // This window's layout and its frame's apply the sizes their widgets have now.
    void TakeReleasedSizes();
    void BuildPropertiesDock();
    void BuildPlanDock();
    void BuildPlayModeSelector(QWidget *titleBar);
    // The height the plan list needs to show one row of plans whole.
    int PlanRowHeight() const;
    void InitResourceMenus();
    void ShowResourcePage(int page);
    void ShowPropertiesPage(int page);
    void ResourceSearchChanged(ResourcePage::Kind kind, const QString &text);
    void RefreshResourceList(ResourcePage::Kind kind);
    bool LastProjectToOpen(bool openLastProject) const;
    void SetPageWidgets(bool editPage);
    // The indicator, made on first use.
    Lumo::HLoading *Loading();

    // Made first and destroyed last, so every step below can reach them.
    std::unique_ptr<IProjectsAndPlans> projects_;
    std::unique_ptr<IResourceLibrary> resources_;
    std::unique_ptr<ISettingsAndSystemInfo> settings_;
    MainWindowMembers m;
};
