#pragma once

#include "HBaseDialog.h"

// A dialog the main window keeps once made and re-translates after a language
// switch: the about, feedback, PDF reminder and automatic update dialogs of the
// settings side.
class HRetranslatableDialog : public HBaseDialog
{
    Q_OBJECT

public:
    using HBaseDialog::HBaseDialog;

    virtual void RetranslateUi() = 0;
};
