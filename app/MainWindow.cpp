#include "MainWindow.h"

#include "FramelessBar.h"
#include "HD3DProject.h"
#include "HDocumentConverter.h"
#include "HDeviceHelper.h"
#include "HLanguageHelper.h"
#include "HLoading.h"
#include "HLogger.h"
#include "HMessageBox.h"
#include "HShowResInfoDialogBase.h"
#include "CustomDockWidget.h"
#include "HDownloadSoftwareDialogBase.h"
#include "HRetranslatableDialog.h"
#include "HComputerRunningStateBase.h"
#include "HToolTip.h"
#include "HTools.h"
#include "IProjectsAndPlans.h"
#include "IResourceLibrary.h"
#include "ISettingsAndSystemInfo.h"
#include "LogFilesNotice.h"
#include "PlanSwitchGuard.h"
#include "StyleWindow.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDesktopServices>
#include <QDockWidget>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProcess>
#include <QToolButton>

namespace {

constexpr int ContinuationDelayMs = 100;
constexpr int LoadingTimerMs = 500;
constexpr int TipMs = 3000;
constexpr int AutoUpdateFirstMs = 15000;
constexpr int LoadingSide = 320;
constexpr int Windows7Version = 0x0090;
constexpr double RecommendedMemoryGB = 4;

void ShowIfBuilt(QWidget *widget, bool visible)
{
    if (widget)
        widget->setVisible(visible);
}

} // namespace

MainWindow::MainWindow(bool openLastProject, StyleWindow *frame, QWidget *parent,
                       const MainWindowSubsystems &subsystems)
    : QMainWindow(parent)
{
    m.frame = frame;
    m.pluginMap = Lumo::HPluginRegistry(subsystems.pluginFolder.isEmpty() ? Lumo::HPluginRegistry::DefaultPluginDir()
                                                                         : subsystems.pluginFolder);
    if (subsystems.projects)
        projects_ = subsystems.projects(*this);
    if (subsystems.resources)
        resources_ = subsystems.resources(*this);
    if (subsystems.settings)
        settings_ = subsystems.settings(*this);
    m.planSwitchGuard = new PlanSwitchGuard(this);
    connect(m.planSwitchGuard, &PlanSwitchGuard::StopLoadingRequested, this, &MainWindow::StopLoadingSignal);

    m.entrySize = QSize(200, 163);
    m.planPictureSize = QSize(196, 136);
    m.resourcePictureSize = QSize(196, 113);
    m.maxRecentProjects = 10;
    m.configPictureFolder = Lumo::HTools::AppConfigLocation() + "/ShowImg/";
    m.programPictureFolder = QCoreApplication::applicationDirPath() + "/ShowImg/";
    m.language = Lumo::HLanguageHelper::GetInstance();
    m.applicationFolder = QCoreApplication::applicationDirPath();
    m.startDetached = [](const QString &program, const QStringList &arguments) {
        return QProcess::startDetached(program, arguments);
    };
    m.openUrl = [](const QUrl &url) { return QDesktopServices::openUrl(url); };

    if (resources_) {
        m.resourceInfoDialog = resources_->NewShowResInfoDialog(false, this);
        m.resourceInfoPopup = resources_->NewShowResInfoDialog(true, this);
        m.resourceInfoPopup->hide();
    }

    m.autoUpdateTimer = new QTimer(this);
    connect(m.autoUpdateTimer, &QTimer::timeout, this, &MainWindow::AutoUpdateSoftwareSlot);

    InitConfigPaths();
    if (!m.sysConfigPath.isEmpty())
        m.sysConfig.Load(m.sysConfigPath);
    if (m.sysConfig.autoUpdate) {
        m.autoUpdateTimer->setSingleShot(true);
        m.autoUpdateTimer->start(AutoUpdateFirstMs);
    }

    m.savedProject = new Lumo::HD3DProject;
    m.workingProject = new Lumo::HD3DProject;

    m.planTimingTimer = new QTimer(this);
    m.planTimingTimer->setInterval(1000);
    connect(m.planTimingTimer, &QTimer::timeout, this, &MainWindow::OnPlanTimingTickSlot);

    if (frame) {
        connect(frame->GetTitleBar(), &FramelessBar::CloseSig, this, &MainWindow::ExitSlot);
        connect(this, &MainWindow::CloseSig, frame, &StyleWindow::ExitSlot);
    }
    qApp->installEventFilter(this);
    HToolTip::Instance();
    new LogFilesNotice(this);
    LoadPlugins();
    InitShortcuts();

    m.loadingTimer.setInterval(LoadingTimerMs);
    connect(&m.loadingTimer, &QTimer::timeout, this, &MainWindow::StartLoadingSlot);
    connect(this, &MainWindow::StartLoadingSignal, this, &MainWindow::StartLoadingSlot);
    connect(this, &MainWindow::StopLoadingSignal, this, &MainWindow::StopLoadingSlot);

    if (frame)
        InitMenuBar(frame->GetTitleBar());
    InitStatusBar();
    LoadRecentProjects();
    InitStartPage();
    RefreshProjectList();
    SelectListMode();

    if (LastProjectToOpen(openLastProject)) {
        InitEditPage();
        CreatePlayoutWindow();
        AddPlanAddButtonItem();
    } else {
        ShowStartPage();
    }
    QTimer::singleShot(ContinuationDelayMs, this, [this, openLastProject] { ContinueStartUp(openLastProject); });
    // Before any document conversion: the window receives the conversions' pages.
    Lumo::HTools::parseFileInstance(this);
}

MainWindow::~MainWindow()
{
    DestroyPlayoutWindow();
    RemovePlayListItem(-1);
    m.projectsInfo.ClearRecords();
    delete m.savedProject;
    delete m.workingProject;
    delete m.loading;
    delete m.autoUpdateTimer;
    delete m.planTimingTimer;
    // Frameless dialogs take no parent, so the ones kept here go with the window.
    for (QDialog *dialog : std::initializer_list<QDialog *>{m.resourceInfoDialog, m.resourceInfoPopup,
                                                             m.autoUpdateDialog, m.aboutDialog, m.pdfReminderDialog,
                                                             m.feedbackDialog})
        delete dialog;
    m.resourceInfoDialog = m.resourceInfoPopup = nullptr;
    m.autoUpdateDialog = nullptr;
    m.autoDownloadHelper = nullptr;
    m.aboutDialog = m.pdfReminderDialog = m.feedbackDialog = nullptr;
    m.savedProject = m.workingProject = nullptr;
    m.loading = nullptr;
    m.autoUpdateTimer = m.planTimingTimer = nullptr;
    for (QDockWidget *dock : {m.projectDock, m.canvasDock, m.resourceDock, m.propertiesDock,
                              static_cast<QDockWidget *>(m.planDock)}) {
        if (dock)
            dock->deleteLater();
    }
    // The subsystems work on the members, so they go while the members are there.
    settings_.reset();
    resources_.reset();
    projects_.reset();
}

void MainWindow::ShowStartPage()
{
    SetPageWidgets(false);
}

void MainWindow::ShowEditPage()
{
    SetPageWidgets(true);
}

void MainWindow::SetPageWidgets(bool editPage)
{
    // What goes is hidden before what comes is shown: both pages at once would
    // need more height than a screen has, and the frame would grow past it.
    const QList<QWidget *> editWidgets = {m.menuDownWidget, m.resourceDock, m.canvasDock, m.planDock, m.propertiesDock};
    if (editPage)
        ShowIfBuilt(m.projectDock, false);
    for (QWidget *widget : editWidgets)
        ShowIfBuilt(widget, editPage);
    if (!editPage)
        ShowIfBuilt(m.projectDock, true);
    for (QAction *action : qAsConst(m.projectEntries))
        action->setEnabled(editPage && !m.unservedEntries.contains(action));
    m.pageMode = editPage ? 1 : 0;
}

void MainWindow::StartLoading(int delayMs)
{
    if (delayMs <= 0) {
        emit StartLoadingSignal();
        return;
    }
    m.loadingTimer.setSingleShot(true);
    m.loadingTimer.start(delayMs);
}

void MainWindow::StopLoading()
{
    emit StopLoadingSignal();
}

void MainWindow::StartLoadingSlot()
{
    m.loadingTimer.stop();
    Lumo::HLoading *loading = Loading();
    // The indicator draws into whatever it is given: a square over the middle of this window.
    QRect place(0, 0, LoadingSide, LoadingSide);
    place.moveCenter(mapToGlobal(rect().center()));
    loading->setGeometry(place);
    loading->Start();
    loading->show();
}

void MainWindow::StopLoadingSlot()
{
    m.loadingTimer.stop();
    if (m.loading) {
        m.loading->Stop();
        m.loading->hide();
    }
}

Lumo::HLoading *MainWindow::Loading()
{
    if (!m.loading)
        m.loading = new Lumo::HLoading(nullptr);
    return m.loading;
}

void MainWindow::ShowTips(const std::function<QString()> &text)
{
    if (m.pageMode != 1 || !m.hintIcon || !m.hintLabel)
        return;
    if (!m.hintIcon->isHidden() || !m.hintLabel->isHidden())
        return;
    m.hintIcon->show();
    m.hintText = text;
    m.hintLabel->setText(text());
    m.hintLabel->show();
    QTimer::singleShot(TipMs, this, [this] {
        m.hintIcon->hide();
        m.hintText = nullptr;
        m.hintLabel->setText(QString());
        m.hintLabel->hide();
    });
}

QString MainWindow::WindowTitle(const QString &projectName)
{
    if (projectName.isEmpty())
        return tr("Lumaris");
    return tr("Lumaris") + " ( " + projectName + " )";
}

void MainWindow::SetProjectWindowTitle()
{
    setWindowTitle(WindowTitle(m.projectInfo.projectName));
}

QString MainWindow::SystemHints(const Lumo::DeviceInfo &info)
{
    QString hints;
    if (info.windowsVersion < Windows7Version)
        hints += tr("Recommended to use win7 and above system.");
    if (info.memoryGB < RecommendedMemoryGB)
        hints += tr("Recommended memory is greater than 4G.");
    if (!info.is64Bit)
        hints += tr("Recommended for 64-bit systems.");
    return hints;
}

bool MainWindow::LastProjectToOpen(bool openLastProject) const
{
    if (openLastProject)
        return true;
    const QString &last = m.projectsInfo.lastProjectFile;
    return m.sysConfig.autoOpenProject && !last.isEmpty() && QFile::exists(last);
}

void MainWindow::ContinueStartUp(bool openLastProject)
{
    if (LastProjectToOpen(openLastProject)) {
        // An opening that goes ahead shows the edit page again; a project that
        // cannot be read leaves its message and the start page.
        ShowStartPage();
        OpenProjectByFilename(m.projectsInfo.lastProjectFile);
        if (m.pageMode == 0)
            DestroyPlayoutWindow();
    } else if (m.pageMode == 0) {
        // A project the command line opened keeps its edit page.
        ShowStartPage();
    }

    const QString hints = SystemHints(Lumo::HDeviceHelper::GetInfo());
    if (!hints.isEmpty())
        LogWarning(hints.toStdString());

    // The shuffle play mode draws plans from Qt's generator.
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    qsrand(uint(QDateTime::currentSecsSinceEpoch()));
    QT_WARNING_POP
    m.startUpContinued = true;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A close of the frame by the window manager takes the way of the Exit
    // action: it asks about unsaved work and ends the program itself.
    if (m.frame && watched == static_cast<QObject *>(m.frame) && event->type() == QEvent::Close) {
        event->ignore();
        ExitSlot();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    emit windowResized();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    LogManual("[MainWindow],[closeEvent]");
    StopLoadingSlot();
    delete m.loading;
    m.loading = nullptr;
    if (!SettleUnsavedWork()) {
        event->ignore();
        return;
    }
    DestroyPlayoutWindow();
    event->accept();
}

bool MainWindow::SettleUnsavedWork(const char *logLine)
{
    if (!m.projectModified && !m.planModified)
        return true;
    QString question = tr("Engineering information has changed, Whether or not to save ?");
    const QStringList kept = projects_ ? projects_->PlansKeptInMemory() : QStringList();
    if (!kept.isEmpty())
        question += "\n\n" + tr("The changes of these plans exist only in memory, and No drops them:\n%1")
                                  .arg(kept.join('\n'));
    HMessageBox box(this, tr("Tips"), question, tr("Yes"), tr("No"), tr("Cancel"));
    const int answer = box.exec();
    if (logLine)
        LogManual(logLine, answer);
    // A box closed from its title bar counts as Cancel: going on would drop the work unasked.
    if (answer == 3 || answer == 0)
        return false;
    // A save that wrote nothing keeps the user here, with the work.
    return answer != 1 || SaveProject();
}

void MainWindow::ExitSlot()
{
    if (SettleExit())
        FinishExit();
}

void MainWindow::TerminateSlot()
{
    LogManual("[MainWindow],[TerminateSlot]");
    FinishExit();
}

void MainWindow::ExitToInstallSlot()
{
    if (!SettleExit())
        return;
    // A package that no longer checks out starts nothing: the program stays,
    // and the dialog shows why.
    auto *dialog = qobject_cast<HDownloadSoftwareDialogBase *>(sender());
    if (dialog && !dialog->StartInstaller())
        return;
    FinishExit();
}

bool MainWindow::SettleExit()
{
    LogManual("[MainWindow],[ExitSlot]");
    StopLoadingSlot();
    delete m.loading;
    m.loading = nullptr;
    return SettleUnsavedWork();
}

void MainWindow::FinishExit()
{
    // The frame ends the process without unwinding this window: the playout
    // window saves volume and mute and stops the engine threads only when
    // destroyed, and the monitor's worker must not outlive the objects it uses.
    // A running document conversion is cut here too: the process ends without
    // the application object's end, and its worker would go on among the
    // destructors of the statics it uses.
    Lumo::HDocumentConverter::Instance()->Stop();
    DestroyPlayoutWindow();
    delete m.runningState;
    m.runningState = nullptr;
    emit CloseSig();
}

void MainWindow::SizeChangedSlot()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void MainWindow::OnMinimizeClicked()
{
    showMinimized();
}

void MainWindow::OnMaximizeClicked()
{
    const bool maximize = !isMaximized();
    if (maximize)
        showMaximized();
    else
        showNormal();
    if (!m.frame)
        return;
    if (auto *button = m.frame->GetTitleBar()->findChild<QToolButton *>("maxToolButton"))
        button->setToolTip(maximize ? tr("Restore") : tr("Maximize"));
}
