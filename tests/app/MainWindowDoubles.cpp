#include "MainWindowDoubles.h"

#include "HComputerRunningStateBase.h"
#include "HMessageBox.h"
#include "HShowResInfoDialogBase.h"
#include "IProjectsAndPlans.h"
#include "IResourceLibrary.h"
#include "ISettingsAndSystemInfo.h"
#include "MainWindow.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <cstdio>

namespace {

class RecordingProjects : public IProjectsAndPlans
{
public:
    RecordingProjects(MainWindow &window, MainWindowDoubles &doubles) : window(window), doubles(doubles) {}

    void InitConfigPaths() override
    {
        doubles.Record("InitConfigPaths");
        window.Members().sysConfigPath = doubles.sysConfigPath;
    }
    void LoadRecentProjects() override
    {
        doubles.Record("LoadRecentProjects");
        window.Members().projectsInfo.lastProjectFile = doubles.lastProjectFile;
    }
    void RefreshProjectList() override { doubles.Record("RefreshProjectList"); }
    void CreatePlayoutWindow() override { doubles.Record("CreatePlayoutWindow"); }
    void DestroyPlayoutWindow() override { doubles.Record("DestroyPlayoutWindow"); }
    void AddPlanAddButtonItem() override { doubles.Record("AddPlanAddButtonItem"); }
    void RemovePlayListItem(int id) override { doubles.Record(QString("RemovePlayListItem(%1)").arg(id)); }
    void OpenProjectByFilename(const QString &path) override { doubles.Record("OpenProjectByFilename(" + path + ")"); }
    void SaveProject() override { doubles.Record("SaveProject"); }
    void OnPlanTimingTickSlot() override { doubles.Record("OnPlanTimingTickSlot"); }
    void OpenPlanLogDialogSlot() override { doubles.Record("OpenPlanLogDialogSlot"); }
    void on_pushButtonNewProject_clicked() override { doubles.Record("on_pushButtonNewProject_clicked"); }
    void on_pushButtonOpenProject_clicked() override { doubles.Record("on_pushButtonOpenProject_clicked"); }

private:
    MainWindow &window;
    MainWindowDoubles &doubles;
};

class StubResInfoDialog : public HShowResInfoDialogBase
{
public:
    using HShowResInfoDialogBase::HShowResInfoDialogBase;
    void ShowAt(const QPoint &) override {}
    void RetranslateUi() override {}
};

class RecordingResources : public IResourceLibrary
{
public:
    explicit RecordingResources(MainWindowDoubles &doubles) : doubles(doubles) {}

    void LoadPlugins() override { doubles.Record("LoadPlugins"); }
    void on_toolButtonShowList_clicked() override { doubles.Record("on_toolButtonShowList_clicked"); }
    void on_toolButtonShowPreview_clicked() override { doubles.Record("on_toolButtonShowPreview_clicked"); }
    HShowResInfoDialogBase *NewShowResInfoDialog(bool popup, QWidget *parent) override
    {
        doubles.Record(QString("NewShowResInfoDialog(%1)").arg(popup ? "popup" : "dialog"));
        return new StubResInfoDialog(parent);
    }

private:
    MainWindowDoubles &doubles;
};

class RecordingRunningState : public HComputerRunningStateBase
{
public:
    RecordingRunningState(QObject *parent, MainWindowDoubles &doubles) : HComputerRunningStateBase(parent), doubles(doubles) {}
    ~RecordingRunningState() override { doubles.Record("~HComputerRunningState"); }

    void SetCpuLabel(QLabel *label) override { RecordLabel("SetCpuLabel", label); }
    void SetMemoryLabel(QLabel *label) override { RecordLabel("SetMemoryLabel", label); }
    void SetDiskLabel(QLabel *label) override { RecordLabel("SetDiskLabel", label); }
    void SetGpuLabel(QLabel *label) override { RecordLabel("SetGpuLabel", label); }
    void SetFrameRateLabel(QLabel *label) override { RecordLabel("SetFrameRateLabel", label); }
    void SetVideoMemoryLabel(QLabel *label) override { RecordLabel("SetVideoMemoryLabel", label); }
    void SetVersionLabel(QLabel *label) override { RecordLabel("SetVersionLabel", label); }
    void Start(int intervalMs) override { doubles.Record(QString("Start(%1)").arg(intervalMs)); }
    void SetFrameRate(int key, int fps) override { doubles.Record(QString("SetFrameRate(%1,%2)").arg(key).arg(fps)); }

private:
    void RecordLabel(const char *call, QLabel *label)
    {
        doubles.Record(QString("%1(%2)").arg(call, label ? label->objectName() : "null"));
    }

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

private:
    MainWindowDoubles &doubles;
};

} // namespace

MainWindowSubsystems MainWindowDoubles::Subsystems()
{
    MainWindowSubsystems subsystems;
    subsystems.projects = [this](MainWindow &window) { return std::make_unique<RecordingProjects>(window, *this); };
    subsystems.resources = [this](MainWindow &) { return std::make_unique<RecordingResources>(*this); };
    subsystems.settings = [this](MainWindow &) { return std::make_unique<RecordingSettings>(*this); };
    return subsystems;
}

void MainWindowDoubles::Record(const QString &call)
{
    calls << call;
    if (echo) {
        std::fprintf(stderr, "%s\n", qPrintable(call));
        std::fflush(stderr);
    }
}

void AnswerNextMessageBox(int button)
{
    auto *poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, [poll, button] {
        auto *box = qobject_cast<HMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        poll->deleteLater();
        box->findChild<QPushButton *>(QString("messageButton%1").arg(button))->click();
    });
    poll->start(5);
}
