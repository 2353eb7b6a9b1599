#pragma once

#include "StagecoreGlobal.h"

#include <HSysConfigInfo.h>
#include <areapanels/MouseRightMenuHandleState.h>

#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class HMenu;
class OperatorWindows;
class HScreenManageDialog;
class HSlider;
class QTreeWidget;
class QTreeWidgetItem;

namespace Lumo {

class HBaseCmdType;
class HCommandSocketServer;
class HD3DManagement;
class HLanguageHelper;
class HResourceAdd;

namespace Ui {
class StagecoreWindow;
}

// The playout window: the engine as the main program sees it. It owns the engine
// controller, hosts the canvas with its zoom strip and the tool bar with the volume
// popup, takes the main program's commands and passes the engine's events and area
// notifications on as its own signals. Everything runs on the GUI thread.
class STAGECORE_EXPORT StagecoreWindow : public QMainWindow
{
    Q_OBJECT

public:
    // Makes the window's engine controller, parented to the window.
    using ControllerFactory = std::function<HD3DManagement *(StagecoreWindow *window)>;

    // playList: the main program's play-state tree; not owned, never null.
    StagecoreWindow(QTreeWidget *playList, QWidget *parent);
    // Tests and look programs make the controller on a folder of their own.
    StagecoreWindow(QTreeWidget *playList, QWidget *parent, ControllerFactory newController);
    ~StagecoreWindow() override;

    // What GeneralCommand answers to a plan save (code 9) that wrote its file.
    static constexpr int PlanWritten = 1;

    // Runs one command of the main program; the caller keeps it. The result of a
    // resource edit (code 5), PlanWritten for a plan save that wrote its file, else 0.
    int GeneralCommand(HBaseCmdType *cmd);

    HD3DManagement *getD3dManagement() const { return d3dManagement; }

    void UpdateWindowScale(float scale);
    // The canvas's zoom step; 3 without a controller.
    int GetWindowScaleIndex() const;
    void ScrollAreaBackToOrigin();

    // Selects the area of a play-list row that has its row widget.
    void PlayListItemPressed(QTreeWidget *tree, QTreeWidgetItem *item);
    void UpdateUIPlayListItemIndex();
    bool CheckIfResourceInuse(QList<QString> files, QString name);

    void UpdateUILang();
    void ShowVolumeSlider();

    // Why the screen manager must not write into a project file, empty when it
    // may: the main program's guard of a show whose folder has gone away.
    using ProjectWriteGuard = std::function<QString(const QString &projectFile)>;
    void SetProjectWriteGuard(ProjectWriteGuard guard) { projectWriteGuard = std::move(guard); }

public slots:
    void ScreenOnSlot();
    void ScreenOffSlot();
    void onShowScreenManageSlot();

signals:
    // The JSON text of an engine event, or of a previous/next plan request.
    void GeneralCommandSignal(QString content);
    void MainScreenChanged(int id);
    void AddAreaStateSignal(int id, QString uniqId, QString filePath);
    void UpdateAreaStateSignal(int id, QString uniqId, QString filePath);
    void RemovePlayListItemSignal(int id);
    void AreaSelectedStateChangedSignal(int id, bool selected, bool currentSelected);
    void UpdatePlayListItemIndexSignal(std::shared_ptr<QList<int>> listIds);
    void ControlAreaSignal(QStringList areaId, int cmd);
    // The main program's; the engine's right click goes to the window's menu.
    void RClickedSignal(int id);
    void ShowScreenTitleSignal(bool showTitle);
    // The screen manager is about to save into a project file that does not
    // exist yet: write the project there as it stands (directly connected).
    void ProjectFileMissingSignal(QString projectFile);

protected:
    bool nativeEvent(const QByteArray &eventType, void *message, long *result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

    void InitD3dWindows();
    void CleanD3dWindows();

private slots:
    void on_toolButtonSave_clicked();
    void on_toolButtonSaveAs_clicked();
    void on_toolButtonPlay_clicked();
    void on_toolButtonPause_clicked();
    void on_toolButtonStop_clicked();
    void on_toolButtonLock_clicked();
    void on_toolButtonVisible_clicked();
    void on_toolButtonVolume_clicked();
    void on_toolButtonPrevious_released();
    void on_toolButtonNext_released();
    void ControlArea(QStringList areaIds, int cmd);
    void RClickedSlot(int id);
    void ImmediatelyDeleteSlot(int id);
    void DeleteSlot(int id);
    void DeleteSlot(QStringList ids);
    void BackSpaceSlot(int id);
    void LeftSlot(int id);
    void RightSlot(int id);
    void ProhibitSlot(int id);

private:
    // The canvas menu's entries keep their source text here, to be translated again.
    static constexpr const char *kMenuTextKey = "StagecoreWindowTrKey";

    // A command from another process; only the codes such a process may send run.
    void RunOutsideCommand(const QString &json);
    void TellMissingDisplays(const QStringList &ports);
    // The operator is told why windows went to the operator's display, by
    // one notice at a time, kept above the operator's window.
    void TellWindowsMoved();
    // The operator's window takes the keyboard back after the screen manager.
    void TakeKeyboardBack();
    // Connected by hand: the slider is made after the form's slots were bound.
    void on_volumeSlider_valueChanged(int value);

    // The zoom strip and the canvas follow the scroll area's size.
    void FollowCanvasSize();
    void BuildCanvasMenu();
    void ConnectController();
    void ApplyToolBarLook();
    void DropResource(const HResourceAdd &cmd);
    void LoadProject(const QString &projectFile, const QString &settingsFile);
    void LoadSettings(const QString &settingsFile);
    // The first project or settings load sets the volume saved in the settings.
    void SetUpVolumeOnce();
    // Keeps the volume and the mute in the settings file last named.
    void SaveVolume();
    // The outputs report no frame rate until the screens are made again.
    void ReloadScreens();
    void KeepZoomStep();
    void DropScreenManageDialog();
    // The window's one screen management dialog, made when there is none.
    HScreenManageDialog *ScreenManageDialog(const QString &projectFile);
    // Asks before areas are deleted when the settings want it; true to go on.
    bool ConfirmDeletion();
    bool IsLocked() const;
    // False only after the screen was blacked out.
    bool IsScreenVisible() const;
    bool BlackScreenMutes() const;
    // Keeps the slider's value and sets it to 0.
    void KeepVolumeAndSilence();
    // Brings the kept value back (60 when it is out of range).
    void RestoreKeptVolume();
    // The menu of the area's play-list row; rowWithoutWidget when its row has no
    // widget, which shows no menu at all.
    QMenu *RowMenu(int id, bool &rowWithoutWidget);
    // What the engine's clipboard holds, for the pastes of the menus.
    MouseRightMenuHandleState ClipboardState() const;

    HD3DManagement *d3dManagement = nullptr;
    HScreenManageDialog *screenManageDialog = nullptr;
    ProjectWriteGuard projectWriteGuard;
    // The language screenManageDialog was last laid out in.
    QString screenManageLanguage;
    std::unique_ptr<Ui::StagecoreWindow> ui;
    HSlider *volumeSlider = nullptr;
    QTreeWidget *playList = nullptr;
    // The canvas size times this bounds where areas may go.
    int maxDesktopCount = 20;
    QString settingsFile;
    // The settings file last named, loaded or not: the volume is kept there at exit.
    QString namedSettingsFile;
    HSysConfigInfo sysConfig;
    // 0 to 100; -1 until the first project or settings load.
    int volume = -1;
    int muted = 0;
    // Null when the canvas could not be made.
    std::unique_ptr<HMenu> canvasMenu;
    HLanguageHelper *languageHelper = nullptr;
    ControllerFactory newController;
    // Other processes' commands.
    HCommandSocketServer *commandSocket = nullptr;
    // Keeps the program's windows off the displays that outputs cover.
    OperatorWindows *operatorWindows = nullptr;
    QPointer<QWidget> windowsMovedNotice;
};

} // namespace Lumo
