#pragma once

#include "HBaseDialog.h"

#include <QList>

class QLineEdit;
class QSpinBox;
class QTableWidget;

namespace Lumo {
class HSimulativeScreen;
}

namespace Ui {
class HScreenAddDialog;
}

// The passive form in which the operator adds a display port: a name, a row of the
// table of displays and the port's size. Its owner fills the table, judges the name
// (shown through the tip label) and reads the choice back after an accepted run;
// the dialog itself only records the clicked row and refuses OK while a tip shows.
class HScreenAddDialog : public HBaseDialog
{
    Q_OBJECT

public:
    // The parent is not used: the dialog is a window of its own.
    explicit HScreenAddDialog(QWidget *parent);
    ~HScreenAddDialog() override;

    // The columns of the table of displays; the device column is hidden.
    enum TableColumn { NameColumn, OriginColumn, SizeColumn, StatusColumn, DeviceColumn };

    QTableWidget *GetTableWidget() const;
    QLineEdit *GetNameEdit() const;
    QSpinBox *GetWidthSpinBox() const;
    QSpinBox *GetHeightSpinBox() const;

    void HideNameTips();
    void ShowNameTips(QString text);

    // Starts at row 0 with the tip hidden; runs where it stands, not centred.
    int exec() override;

    // The owner's list of displays; the dialog never reads it.
    QList<Lumo::HSimulativeScreen> *displayList = nullptr;
    // The table row last clicked in this run.
    int selectedRow = 0;
    // Where the owner keeps the accepted size.
    int portHeight = 0;
    int portWidth = 0;

protected:
    // A language switch re-applies the form's texts and the title.
    void changeEvent(QEvent *event) override;

private:
    void RetranslateUi();
    void SetUpTable();
    void AcceptUnlessTipShown();

    Ui::HScreenAddDialog *ui_;
};
