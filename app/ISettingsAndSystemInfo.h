#pragma once

class HComputerRunningStateBase;
class HDownloadSoftwareDialogBase;
class HRetranslatableDialog;
class QObject;
class QWidget;

namespace Lumo {
class HSysConfigInfo;
}

// The settings, update and system-information objects that the shell creates
// and the calls it makes of them.
class ISettingsAndSystemInfo
{
public:
    virtual ~ISettingsAndSystemInfo() = default;

    // The running-state monitor, not started and with no labels yet.
    virtual HComputerRunningStateBase *NewComputerRunningState(QObject *parent) = 0;
    // Runs the modal settings dialog on a copy of `settings`; when the user
    // accepts, `settings` takes the edited values and the result is true.
    virtual bool EditSystemSettings(Lumo::HSysConfigInfo &settings, QWidget *parent) = 0;
    virtual HDownloadSoftwareDialogBase *NewDownloadSoftwareDialog(QWidget *parent) = 0;
    virtual HRetranslatableDialog *NewAboutDialog(QWidget *parent) = 0;
    virtual HRetranslatableDialog *NewFeedbackDialog(QWidget *parent) = 0;
    // Says that no program for PDF files is installed.
    virtual HRetranslatableDialog *NewPDFReminderDialog(QWidget *parent) = 0;
};
