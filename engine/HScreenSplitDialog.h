#pragma once

#include "HBaseDialog.h"

namespace Ui {
class HScreenSplitDialog;
}

// "Create screen": the operator's own division of a display port, either equal
// division (counts across and down) or batch creation (a size, a number of times).
// OK records the chosen mode's figures; the other mode's keep what they had.
class HScreenSplitDialog : public HBaseDialog
{
    Q_OBJECT

public:
    // The parent is not used: the dialog is a window of its own.
    explicit HScreenSplitDialog(QWidget *parent);
    ~HScreenSplitDialog() override;

    // Clears the hover left from the previous run, then runs centred.
    int exec() override;

    bool equalDivision = true;
    int columnCount = 0;
    int rowCount = 0;
    int batchWidth = 0;
    int batchHeight = 0;
    int batchNumber = 0;

protected:
    // A language switch re-applies the form's texts and the title.
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
    void RecordAndAccept();

    Ui::HScreenSplitDialog *ui_;
};
