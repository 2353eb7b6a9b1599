// The services behind the Setting, Screen Mode and Help menus: system settings,
// software update checks, the user manual, the display mode and the about and
// feedback dialogs. Their dialogs come from the settings side.
#include "MainWindow.h"

#include "HAutostartEntry.h"
#include "HDownloadSoftwareDialogBase.h"
#include "HLanguageHelper.h"
#include "HLogger.h"
#include "HMessageBox.h"
#include "HRetranslatableDialog.h"
#include "HSoftwareDownloadHelper.h"
#include "HSysSettingLoad.h"
#include "ISettingsAndSystemInfo.h"

#include "HBuildInfo.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTimer>
#include <QUrl>

namespace {

constexpr int AutoUpdateRetryMs = 1800000;

// What this build is, for the update service to compare with.
Lumo::RemoteFileInfo RunningBuild()
{
    return {HBuildInfo::Version(), HBuildInfo::BuildId(), QString()};
}

} // namespace

void MainWindow::OpenSystemSettings()
{
    const bool autoUpdateBefore = m.sysConfig.autoUpdate;
    Lumo::HSysConfigInfo edited = m.sysConfig;
    if (settings_ && settings_->EditSystemSettings(edited, this))
        ApplySystemSettings(edited);
    if (!autoUpdateBefore && m.sysConfig.autoUpdate) {
        m.autoUpdateStopped = false;
        ArmAutoUpdate();
    } else if (autoUpdateBefore && !m.sysConfig.autoUpdate) {
        CancelAutoUpdate();
        m.autoUpdateStopped = true;
        m.autoUpdateTimer->stop();
    }
}

// The engine reads the settings from the file, so settings that could not be
// written are not taken on here either: the window and the engine keep the
// ones the file holds, which are also the next start's.
void MainWindow::ApplySystemSettings(const Lumo::HSysConfigInfo &edited)
{
    if (!edited.Save(m.sysConfigPath)) {
        LogWarning("[MainWindow],[the system settings could not be saved to " + m.sysConfigPath.toStdString() + "]");
        RestoreAutostartEntry(edited.autoStartup);
        HMessageBox(this, tr("Tips"),
                    tr("The settings could not be saved to %1, so they were not changed.")
                        .arg(QDir::toNativeSeparators(m.sysConfigPath)),
                    tr("Yes"), "", "")
            .exec();
        return;
    }
    m.sysConfig = edited;
    Lumo::HSysSettingLoad reload(m.sysConfigPath);
    SendCommand(&reload);
}

// The dialog's OK set or removed the start-up entry; the settings it came
// with stay, so the entry follows them again.
void MainWindow::RestoreAutostartEntry(bool editedAutoStartup)
{
    if (editedAutoStartup == m.sysConfig.autoStartup)
        return;
    const QString name = QCoreApplication::applicationName();
    if (m.sysConfig.autoStartup)
        HAutostartEntry::Write(name, QCoreApplication::applicationFilePath());
    else
        HAutostartEntry::Remove(name);
}

void MainWindow::CheckSoftwareVersionSlot()
{
    if (!settings_)
        return;
    m.updateCheckRunning = true;
    CancelAutoUpdate();
    auto *helper = new Lumo::HSoftwareDownloadHelper;
    helper->init();
    helper->CheckRemoteFile(QString(), RunningBuild());
    std::unique_ptr<HDownloadSoftwareDialogBase> dialog(settings_->NewDownloadSoftwareDialog(nullptr));
    connect(dialog.get(), &HDownloadSoftwareDialogBase::CloseSoftwareSignal, this, &MainWindow::ExitToInstallSlot);
    dialog->SetDownloadHelper(helper);
    dialog->StartCheck();
    dialog->setModal(true);
    dialog->exec();
    if (!m.autoUpdateStopped)
        ArmAutoUpdate();
    m.updateCheckRunning = false;
}

void MainWindow::AutoUpdateSoftwareSlot()
{
    // Made once, at the first automatic check, and reused for every later one.
    if (!m.autoUpdateDialog && settings_) {
        m.autoUpdateDialog = settings_->NewDownloadSoftwareDialog(this);
        m.autoDownloadHelper = new Lumo::HSoftwareDownloadHelper;
        m.autoUpdateDialog->SetDownloadHelper(m.autoDownloadHelper);
    }
    if (!m.autoUpdateDialog || m.updateCheckRunning) {
        ArmAutoUpdate();
        return;
    }
    m.autoDownloadHelper->reset();
    m.autoDownloadHelper->init();
    m.autoDownloadHelper->CheckRemoteFile(QString(), RunningBuild());
    // Unique: the same dialog serves every check, and each signal must act once.
    connect(m.autoUpdateDialog, &HDownloadSoftwareDialogBase::CloseSoftwareSignal, this,
            &MainWindow::ExitToInstallSlot, Qt::UniqueConnection);
    m.autoUpdateDialog->SetDownloadHelper(m.autoDownloadHelper);
    m.autoUpdateDialog->SetAutoUpdate(true);
    m.autoUpdateDialog->StartCheck();
    m.autoUpdateDialog->setModal(true);
    m.autoUpdateDialog->hide();
    connect(m.autoUpdateDialog, &HDownloadSoftwareDialogBase::UpdateSoftwareDoneSignal, this,
            &MainWindow::UpdateSoftwareDoneSlot, Qt::UniqueConnection);
    connect(m.autoUpdateDialog, &HDownloadSoftwareDialogBase::UpdateSoftwareFailSignal, this,
            &MainWindow::UpdateSoftwareFailSlot, Qt::UniqueConnection);
}

void MainWindow::UpdateSoftwareFailSlot()
{
    ArmAutoUpdate();
    m.autoUpdateStopped = false;
}

void MainWindow::UpdateSoftwareDoneSlot()
{
    m.autoUpdateStopped = true;
    m.autoUpdateTimer->stop();
}

void MainWindow::ArmAutoUpdate()
{
    m.autoUpdateTimer->setSingleShot(true);
    m.autoUpdateTimer->start(AutoUpdateRetryMs);
}

void MainWindow::CancelAutoUpdate()
{
    if (m.autoUpdateStopped || !m.autoDownloadHelper)
        return;
    m.autoUpdateDialog->hide();
    m.autoUpdateDialog->StopCheck();
    m.autoDownloadHelper->reset();
}

void MainWindow::OpenUserManualSlot()
{
    if (!m.language)
        return;
    const QString manual = m.language->GetCurrentLanguage() == "zh_CN"
                               ? "/userManual/Lumaris 操作说明书 V1.0.pdf"
                               : "/userManual/Lumaris Operating Instructions V1.0.pdf";
    const QString path = m.applicationFolder + manual;
    if (!QFile::exists(path)) {
        HMessageBox(this, tr("Tips"), tr("The file does not exist!"), tr("Yes"), "", "").exec();
        return;
    }
    if (m.openUrl(QUrl::fromLocalFile(path)))
        return;
    if (HRetranslatableDialog *reminder = KeptDialog(m.pdfReminderDialog, &ISettingsAndSystemInfo::NewPDFReminderDialog))
        reminder->exec();
}

void MainWindow::SelectScreenCloneModeSlot()
{
    SelectScreenMode(Lumo::HSysConfigInfo::CloneDisplays, "/clone");
}

void MainWindow::SelectScreenExtendModeSlot()
{
    SelectScreenMode(Lumo::HSysConfigInfo::ExtendDisplays, "/extend");
}

void MainWindow::SelectScreenMode(int displayMode, const QString &argument)
{
    if (m.actionCloneMode && m.actionExtendMode) {
        m.actionCloneMode->setChecked(displayMode == Lumo::HSysConfigInfo::CloneDisplays);
        m.actionExtendMode->setChecked(displayMode == Lumo::HSysConfigInfo::ExtendDisplays);
    }
    Lumo::HSysConfigInfo stored;
    if (stored.Load(m.sysConfigPath)) {
        stored.displayMode = displayMode;
        stored.Save(m.sysConfigPath);
        // The window's own copy too, or its next save would write the old mode back.
        m.sysConfig.displayMode = displayMode;
    }
    m.startDetached(m.applicationFolder + "/DisplaySwitch", {argument});
}

void MainWindow::OpenAboutSlot()
{
    if (HRetranslatableDialog *about = KeptDialog(m.aboutDialog, &ISettingsAndSystemInfo::NewAboutDialog))
        about->exec();
}

void MainWindow::OpenFeedbackDialogSlot()
{
    if (HRetranslatableDialog *feedback = KeptDialog(m.feedbackDialog, &ISettingsAndSystemInfo::NewFeedbackDialog))
        feedback->exec();
}

HRetranslatableDialog *MainWindow::KeptDialog(HRetranslatableDialog *&dialog,
                                              HRetranslatableDialog *(ISettingsAndSystemInfo::*make)(QWidget *))
{
    if (!dialog && settings_)
        dialog = (settings_.get()->*make)(this);
    return dialog;
}
