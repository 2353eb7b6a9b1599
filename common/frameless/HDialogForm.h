#pragma once

#include "HBaseDialog.h"

#include <QWidget>

// Puts a designer form's `subCenterFrame` into a dialog's content area and gives
// the dialog the form's size, or more where the style's fonts and padding need it. The form is set up on a stand-in top widget, not
// on the dialog: its set-up connects slots by name, and the dialogs that use it
// connect their slots themselves, so each would run twice. The forms carry no
// window title, so their retranslateUi never touches the top widget and may be
// given the dialog.
template<class Form>
void InstallForm(HBaseDialog *dialog, Form &form)
{
    QWidget top;
    form.setupUi(&top);
    dialog->SetContent(form.subCenterFrame);
    dialog->resize(top.size().expandedTo(dialog->sizeHint()));
}
