#pragma once

#include "HBaseDialog.h"

class QPoint;

// What the main window needs of the resource properties dialog and its hover
// popup. The resource library provides the real dialog.
class HShowResInfoDialogBase : public HBaseDialog
{
    Q_OBJECT

public:
    using HBaseDialog::HBaseDialog;

    // Shows the window without a modal loop, placed beside the point.
    virtual void ShowAt(const QPoint &pos) = 0;
    virtual void RetranslateUi() = 0;
};
