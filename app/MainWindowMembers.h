#pragma once

#include "CurrentProjectInfo.h"
#include "HProjectsInfo.h"
#include "HSysConfigInfo.h"

#include <QMap>
#include <QSize>
#include <QString>
#include <QTimer>

class HComputerRunningStateBase;
class HPlanLogDialog;
class HProjectListTableWidget;
class HShowResInfoDialogBase;
class IStagelinkPlugin;
class PlanSwitchGuard;
class QAction;
class QDockWidget;
class QLabel;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;
class StyleWindow;

namespace Lumo {
class HD3DProject;
class HLanguageHelper;
class HLoading;
class StagecoreWindow;
} // namespace Lumo

// The state of one main window. The window's own operations and the subsystems
// made for it work on these fields; a widget pointer stays null until its
// builder has made the widget.
struct MainWindowMembers
{
    Lumo::HSysConfigInfo sysConfig;
    StyleWindow *frame = nullptr;
    int pageMode = 0; // 0 start page, 1 edit page
    // Keyed by the upper-case absolute path; the plug-in objects are not owned.
    QMap<QString, IStagelinkPlugin *> pluginMap;
    Lumo::HLoading *loading = nullptr; // a window of its own, owned here
    QTimer loadingTimer;
    QTimer *autoUpdateTimer = nullptr;
    bool autoUpdateStopped = false;
    bool updateCheckRunning = false;
    QLabel *hintIcon = nullptr;
    QLabel *hintLabel = nullptr;
    QSize entrySize;
    QSize planPictureSize;
    QSize resourcePictureSize;
    Lumo::HProjectsInfo projectsInfo;
    QString configIniPath;
    QString recentProjectPath;
    QString sysConfigPath;
    QString programFolder;
    QString resourceFolder;
    QString projectFolder;
    bool projectModified = false;
    bool planModified = false;
    int maxRecentProjects = 0;
    QString configPictureFolder;
    QString programPictureFolder;
    Lumo::HLanguageHelper *language = nullptr;
    Lumo::HD3DProject *savedProject = nullptr;
    Lumo::HD3DProject *workingProject = nullptr;
    QTimer *planTimingTimer = nullptr;
    HShowResInfoDialogBase *resourceInfoDialog = nullptr;
    HShowResInfoDialogBase *resourceInfoPopup = nullptr;
    HPlanLogDialog *planLogDialog = nullptr; // made at its first opening, not owned
    int focusArea = 0; // 0 none, 1 resource trees, 2 canvas, 3 plan list
    Lumo::StagecoreWindow *playoutWindow = nullptr;
    CurrentProjectInfo projectInfo;
    PlanSwitchGuard *planSwitchGuard = nullptr;
    HComputerRunningStateBase *runningState = nullptr;

    QMenuBar *menuBar = nullptr;

    // The status bar.
    QLabel *softwareVersionLabel = nullptr;
    QLabel *frameRateLabel = nullptr;
    QLabel *cpuStateLabel = nullptr;
    QLabel *memoryStateLabel = nullptr;
    QLabel *gpuStateLabel = nullptr;
    QLabel *videoMemoryLabel = nullptr;
    QLabel *hardDiskStateLabel = nullptr;

    // The start page.
    QWidget *pageShowProjectList = nullptr;
    QPushButton *pushButtonNewProject = nullptr;
    QPushButton *pushButtonOpenProject = nullptr;
    QLabel *recentOpenLabel = nullptr;
    QToolButton *toolButtonShowPreview = nullptr;
    QToolButton *toolButtonShowList = nullptr;
    QStackedWidget *stackedWidgetProject = nullptr;
    QWidget *pageProShowList = nullptr;
    QWidget *pageProShowPreview = nullptr;
    HProjectListTableWidget *listWidgetProjectListMode = nullptr;
    QListWidget *listWidgetProjectIconMode = nullptr;

    // What the page switch shows, hides, enables and disables.
    QWidget *menuDownWidget = nullptr;
    QDockWidget *projectDock = nullptr;
    QDockWidget *canvasDock = nullptr;
    QDockWidget *resourceDock = nullptr;
    QDockWidget *propertiesDock = nullptr;
    QDockWidget *planDock = nullptr;
    QAction *actionSaveProject = nullptr;
    QAction *actionSave_As = nullptr;
    QAction *actionClose_Project = nullptr;
    QMenu *menuResource = nullptr;
    QMenu *menuCanvas = nullptr;
    QMenu *menuPlan = nullptr;
    QAction *actionBackToOrigin = nullptr;
    QAction *actionShowScreenName = nullptr;
    QAction *actionAddNewPlan = nullptr;
    QAction *actionPlan_timing_setting = nullptr;
    QAction *actionPlanLog = nullptr;
};
