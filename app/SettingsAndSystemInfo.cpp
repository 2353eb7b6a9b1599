/*
 * Creates the dialogs and the running-state monitor behind an interface, so callers handle base
 * types and need none of the concrete headers. Each factory hands a new object the given parent
 * and returns it without showing it. Only the system settings are handled to the end here, in one
 * blocking call.
 */
#include "SettingsAndSystemInfo.h"

#include "HAboutDialog.h"
#include "HComputerRunningState.h"
#include "HDownloadSoftwareDialog.h"
#include "HFeedbackDialog.h"
#include "HPDFReminderDialog.h"
#include "SysConfigDialog.h"

HComputerRunningStateBase *SettingsAndSystemInfo::NewComputerRunningState(QObject *parent)
{
    return new HComputerRunningState(parent);
}

bool SettingsAndSystemInfo::EditSystemSettings(Lumo::HSysConfigInfo &settings, QWidget *parent)
{
    SysConfigDialog dialog(settings, parent);
    dialog.setModal(true);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // Reached only after acceptance; a cancelled dialog returns false before this assignment.
    settings = dialog.GetSysConfigInfo();
    return true;
}

HDownloadSoftwareDialogBase *SettingsAndSystemInfo::NewDownloadSoftwareDialog(QWidget *parent)
{
    return new HDownloadSoftwareDialog(parent);
}

HRetranslatableDialog *SettingsAndSystemInfo::NewAboutDialog(QWidget *parent)
{
    return new HAboutDialog(parent);
}

HRetranslatableDialog *SettingsAndSystemInfo::NewFeedbackDialog(QWidget *parent)
{
    return new HFeedbackDialog(parent);
}

HRetranslatableDialog *SettingsAndSystemInfo::NewPDFReminderDialog(QWidget *parent)
{
    return new HPDFReminderDialog(parent);
}
