#pragma once

#include "CurrentProjectInfo.h"
#include "HProjectsInfo.h"
#include "HSysConfigInfo.h"
#include "MenuSourceTexts.h"
#include "PlanTimingItem.h"

#include "plugin/HPluginRegistry.h"

#include <QList>
#include <QStringList>
#include <QUrl>
#include <QMap>
#include <QPointer>
#include <QSharedPointer>
#include <QSize>
#include <QString>
#include <QTimer>

#include <functional>

class CustomDockWidget;
class HDownloadSoftwareDialogBase;
class HRetranslatableDialog;
class HComputerRunningStateBase;
class HDragListWidget;
class HPlanLogDialog;
class HProgramPlan;
class HProjectListTableWidget;
class HShowResInfoDialogBase;
class HTabButton;
class IStagelinkPlugin;
class PlanSwitchGuard;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QDockWidget;
class QFrame;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QMenuBar;
class QPushButton;
class QStackedWidget;
class QTabWidget;
class QToolButton;
class QTreeWidget;
class QWidget;
class StyleWindow;

namespace Lumo {
class HCompositeResManager;
class HInputSourceResManager;
class HResourceManager;
class HSoftwareDownloadHelper;
class IHTreeListResourceView;
class HD3DProject;
class HResourcesTreeWidget;
class HLanguageHelper;
class HLoading;
class StagecoreWindow;
} // namespace Lumo

// One page of the Resource dock.
struct ResourcePage
{
    enum Kind { Local = 0, Input = 1, Composite = 2, Count = 3 };

    QWidget *page = nullptr;
    QLineEdit *lineEdit = nullptr;
    QToolButton *addButton = nullptr;
    Lumo::HResourcesTreeWidget *tree = nullptr;
    HTabButton *tabButton = nullptr;
    // The trees show only the entries that match it.
    QString searchText;
};

// The state of one main window. The window's own operations and the subsystems
// made for it work on these fields; a widget pointer stays null until its
// builder has made the widget.
struct MainWindowMembers
{
    Lumo::HSysConfigInfo sysConfig;
    StyleWindow *frame = nullptr;
    int pageMode = 0; // 0 start page, 1 edit page
    bool startUpContinued = false; // the start-up's deferred part has run
    // The content plug-ins, keyed by the upper-case absolute path: loaded once at
    // the window's construction, the one table of every subsystem.
    Lumo::HPluginRegistry pluginMap;
    Lumo::HLoading *loading = nullptr; // a window of its own, owned here
    QTimer loadingTimer;
    QTimer *autoUpdateTimer = nullptr;
    bool autoUpdateStopped = false;
    bool updateCheckRunning = false;
    // Made at the first automatic check and reused; the dialog owns the helper.
    HDownloadSoftwareDialogBase *autoUpdateDialog = nullptr;
    Lumo::HSoftwareDownloadHelper *autoDownloadHelper = nullptr;
    // Made at first use and kept.
    HRetranslatableDialog *aboutDialog = nullptr;
    HRetranslatableDialog *pdfReminderDialog = nullptr;
    HRetranslatableDialog *feedbackDialog = nullptr;
    // Where the program lies: the user manual and DisplaySwitch are beside it.
    QString applicationFolder;
    // Starts a program detached; tests replace it.
    std::function<bool(const QString &program, const QStringList &arguments)> startDetached;
    // Opens a file or address with the desktop's program for it; tests replace it.
    std::function<bool(const QUrl &url)> openUrl;
    QLabel *hintIcon = nullptr;
    QLabel *hintLabel = nullptr;
    // Makes the hint's text in the current language while the hint shows.
    std::function<QString()> hintText;
    QSize entrySize;
    QSize planPictureSize;
    QSize resourcePictureSize;
    Lumo::HProjectsInfo projectsInfo;
    QString configIniPath;
    QString recentProjectPath;
    // The projects created, opened or saved here (KnownProjects).
    QString knownProjectsPath;
    // The plan each project had on air (OnAirPlans).
    QString onAirPlansPath;
    QString sysConfigPath;
    QString programFolder;
    QString resourceFolder;
    QString projectFolder;
    bool projectModified = false;
    bool planModified = false;
    int maxRecentProjects = 0;
    QSize thumbnailCanvasSize = QSize(740, 420); // of a recent project's picture
    QString configPictureFolder;
    QString programPictureFolder;
    Lumo::HLanguageHelper *language = nullptr;
    Lumo::HD3DProject *savedProject = nullptr;
    Lumo::HD3DProject *workingProject = nullptr;
    // The libraries the resource trees show now.
    QSharedPointer<Lumo::HResourceManager> localLibrary;
    QSharedPointer<Lumo::HInputSourceResManager> inputLibrary;
    QSharedPointer<Lumo::HCompositeResManager> compositeLibrary;
    QTimer *planTimingTimer = nullptr;
    HShowResInfoDialogBase *resourceInfoDialog = nullptr;
    HShowResInfoDialogBase *resourceInfoPopup = nullptr;
    HPlanLogDialog *planLogDialog = nullptr; // made at its first opening, not owned
    int focusArea = 0; // 0 none, 1 resource trees, 2 canvas, 3 plan list
    // The open project's plans in project order, owned by the project operations.
    QList<HProgramPlan *> projectPlans;
    // The open project's timed plan switches.
    QList<PlanTimingItem> timingList;
    Lumo::StagecoreWindow *playoutWindow = nullptr;
    CurrentProjectInfo projectInfo;
    PlanSwitchGuard *planSwitchGuard = nullptr;
    HComputerRunningStateBase *runningState = nullptr;

    QMenuBar *menuBar = nullptr;
    QLabel *appName = nullptr;
    QMenu *menuFile = nullptr;
    QMenu *menuRecentlyOpened = nullptr;
    // The per-project entries now in Recently Opened, and its last entry, made
    // with the first record and kept from then on.
    QList<QAction *> recentOpenActions;
    QAction *clearRecentOpenAction = nullptr;
    QMenu *menuAddInputResource = nullptr;
    QMenu *menuAddTool = nullptr;
    QMenu *menuZoomScale = nullptr;
    QMenu *menuSetting = nullptr;
    QMenu *menuScreenMode = nullptr;
    QMenu *menuLanguage = nullptr;
    QMenu *menuHelp = nullptr;
    QActionGroup *languageGroup = nullptr;
    QAction *actionNewProject = nullptr;
    QAction *actionOpenProject = nullptr;
    QAction *actionExit = nullptr;
    QAction *actionProblemFeedback = nullptr;
    // The source text of every menu title and entry text that follows the language.
    MenuSourceTexts menuSourceTexts;
    // Entries that only an open project serves; the page switch enables them on the edit page.
    QList<QAction *> projectEntries;
    // Entries whose receiver is not there; they stay disabled on either page.
    QList<QAction *> unservedEntries;
    // The tool strip's buttons, by object name.
    QMap<QString, QToolButton *> toolStripButtons;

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
    // What the last rebuild of the two lists made: the table's cell widgets, the cards.
    QList<QPointer<QWidget>> projectListCellWidgets;
    QList<QPointer<QWidget>> projectIconWidgets;

    // The edit page.
    QFrame *simulativeScreenWidget = nullptr;
    QHBoxLayout *horizontalLayout = nullptr; // takes the playout window
    QWidget *planListLeft = nullptr;
    QTabWidget *tabWidget = nullptr;
    ResourcePage resourcePages[ResourcePage::Count];
    QTabWidget *tabWidget3 = nullptr;
    HTabButton *attributeTabButton = nullptr;
    HTabButton *playListTabButton = nullptr;
    QWidget *scrollAreaWidgetContentsAreaAttribute = nullptr;
    QCheckBox *selectAllCheckBox = nullptr;
    QToolButton *playAllButton = nullptr;
    QToolButton *pauseAllButton = nullptr;
    QTreeWidget *PlayList = nullptr;
    QWidget *planList = nullptr;
    HDragListWidget *PlanListWidget = nullptr;
    QComboBox *planComboBox = nullptr;
    QLabel *planDockTitle = nullptr;
    int playListRowHeight = 0;
    // Row views of new resource entries, kept alive until they report their thumbnails.
    QList<QSharedPointer<Lumo::IHTreeListResourceView>> pendingRowViews;

    // What the page switch shows, hides, enables and disables.
    QWidget *menuDownWidget = nullptr;
    QDockWidget *projectDock = nullptr;
    QDockWidget *canvasDock = nullptr;
    QDockWidget *resourceDock = nullptr;
    QDockWidget *propertiesDock = nullptr;
    CustomDockWidget *planDock = nullptr;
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
    QAction *actionCloneMode = nullptr;
    QAction *actionExtendMode = nullptr;
};
