#pragma once

#include "ISettingsAndSystemInfo.h"

// The settings side of the main window: the system settings, update, about,
// feedback and PDF reminder dialogs and the running-state monitor.
class SettingsAndSystemInfo : public ISettingsAndSystemInfo
{
public:
    HComputerRunningStateBase *NewComputerRunningState(QObject *parent) override;
    bool EditSystemSettings(Lumo::HSysConfigInfo &settings, QWidget *parent) override;
    HDownloadSoftwareDialogBase *NewDownloadSoftwareDialog(QWidget *parent) override;
    HRetranslatableDialog *NewAboutDialog(QWidget *parent) override;
    HRetranslatableDialog *NewFeedbackDialog(QWidget *parent) override;
    HRetranslatableDialog *NewPDFReminderDialog(QWidget *parent) override;
};
