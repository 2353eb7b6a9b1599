#pragma once

#include "HRetranslatableDialog.h"

namespace Lumo {
class HSoftwareDownloadHelper;
}

// What the main window needs of the software update dialog, which follows a
// download helper's status. The settings side provides the real dialog.
class HDownloadSoftwareDialogBase : public HRetranslatableDialog
{
    Q_OBJECT

public:
    using HRetranslatableDialog::HRetranslatableDialog;

    // The dialog owns the helper from then on.
    virtual void SetDownloadHelper(Lumo::HSoftwareDownloadHelper *helper) = 0;
    // Automatic mode stays hidden while there is nothing to decide.
    virtual void SetAutoUpdate(bool on) = 0;
    // Starts polling the helper.
    virtual void StartCheck() = 0;
    virtual void StopCheck() = 0;
    // Starts the checked package; only while the dialog asks to quit
    // (CloseSoftwareSignal), by the receiver once the quit is certain. True
    // once the package has been started; false when nothing was: the program
    // must stay.
    virtual bool StartInstaller() = 0;

signals:
    // A checked package is ready and the program is asked to quit. The receiver
    // settles the quit and calls StartInstaller before the program ends; without
    // that call, or when it starts nothing, the program stays and the dialog
    // says why.
    void CloseSoftwareSignal();
    void UpdateSoftwareDoneSignal();
    void UpdateSoftwareFailSignal();
};
