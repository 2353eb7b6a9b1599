#pragma once

#include "MainWindowMembers.h"
#include "MainWindowSubsystems.h"

#include <QMainWindow>

#include <memory>

namespace Lumo {
struct DeviceInfo;
}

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
    // On the edit page, shows a hint in the status bar for three seconds.
    void ShowTips(const QString &text);
    // The first step of opening a project, which the opening schedules at 0 ms.
    void ShowOpenProjectLoading();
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
    void SaveProject();
    // Resource library operations.
    void LoadPlugins();

    // Builders of the window's parts.
    // The title area: the frame's title bar (a FramelessBar) moved into this window.
    void InitMenuBar(QWidget *titleBar);
    void InitStatusBar();
    void InitStartPage();

public slots:
    void StartLoadingSlot();
    void StopLoadingSlot();
    void SizeChangedSlot();
    void OnMinimizeClicked();
    void OnMaximizeClicked();
    // Asks about unsaved work, then ends the program through the frame.
    void ExitSlot();
    void OnPlanTimingTickSlot();
    void OpenPlanLogDialogSlot();
    void AutoUpdateSoftwareSlot();
    void on_pushButtonNewProject_clicked();
    void on_pushButtonOpenProject_clicked();
    void on_toolButtonShowList_clicked();
    void on_toolButtonShowPreview_clicked();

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
    void SelectListMode();
    bool LastProjectToOpen(bool openLastProject) const;
    void SetPageWidgets(bool editPage);
    // The indicator, made on first use.
    Lumo::HLoading *Loading();
    // Asks whether to save unsaved work and saves if so; false when the user stays.
    bool SettleUnsavedWork();

    // Made first and destroyed last, so every step below can reach them.
    std::unique_ptr<IProjectsAndPlans> projects_;
    std::unique_ptr<IResourceLibrary> resources_;
    std::unique_ptr<ISettingsAndSystemInfo> settings_;
    MainWindowMembers m;
};
