#pragma once

#include "HBaseDialog.h"

namespace Lumo {
class HSoftwareDownloadHelper;
}

// What the main window needs of the software update dialog, which follows a
// download helper's status. The settings side provides the real dialog.
class HDownloadSoftwareDialogBase : public HBaseDialog
{
    Q_OBJECT

public:
    using HBaseDialog::HBaseDialog;

    // The dialog owns the helper from then on.
    virtual void SetDownloadHelper(Lumo::HSoftwareDownloadHelper *helper) = 0;
    // Automatic mode stays hidden while there is nothing to decide.
    virtual void SetAutoUpdate(bool on) = 0;
    // Starts polling the helper.
    virtual void StartCheck() = 0;
    virtual void StopCheck() = 0;

signals:
    // The installer was started; the program is to quit.
    void CloseSoftwareSignal();
    void UpdateSoftwareDoneSignal();
    void UpdateSoftwareFailSignal();
};
