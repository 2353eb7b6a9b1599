/*
 * Asks for a way to divide an area, either by counts or by a cell size and a number of cells. The
 * two radio buttons switch the visible group, and equalDivision follows the first of them. The
 * form's figures reach the public fields only on OK, so a caller runs exec, checks its result and
 * then reads the fields.
 */
#include "HScreenSplitDialog.h"

#include "ClearHoverLook.h"
#include "ui_HScreenSplitDialog.h"

#include <QEvent>

HScreenSplitDialog::HScreenSplitDialog(QWidget *)
    : HBaseDialog(nullptr)
    , ui_(new Ui::HScreenSplitDialog)
{
    ui_->setupUi(this);
    SetContent(ui_->subCenterFrame);
    // Called here as well as on a language change because it also sets the title.
    RetranslateUi();
    ui_->widget_Batch->hide();
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);

    connect(ui_->radioButton_Split, &QRadioButton::toggled, this, [this](bool on) {
        ui_->widget_Split->setVisible(on);
        equalDivision = on;
    });
    connect(ui_->radioButton_Batch, &QRadioButton::toggled, ui_->widget_Batch, &QWidget::setVisible);
    connect(ui_->pushButtonOK, &QPushButton::clicked, this, &HScreenSplitDialog::RecordAndAccept);
    connect(ui_->pushButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

HScreenSplitDialog::~HScreenSplitDialog()
{
    delete ui_;
}

int HScreenSplitDialog::exec()
{
    ClearHoverLook({ui_->pushButtonCancel, ui_->pushButtonOK});
    return HBaseDialog::exec();
}

// The fields are filled before accept, as the caller reads them once exec has returned.
void HScreenSplitDialog::RecordAndAccept()
{
    if (equalDivision) {
        // "Row" divides the width and "Line" the height.
        columnCount = ui_->spinBox_row->value();
        rowCount = ui_->spinBox_line->value();
    } else {
        batchWidth = ui_->spinBox_Width->value();
        batchHeight = ui_->spinBox_Height->value();
        batchNumber = ui_->spinBox_num->value();
    }
    accept();
}

void HScreenSplitDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        RetranslateUi();
    HBaseDialog::changeEvent(event);
}

void HScreenSplitDialog::RetranslateUi()
{
    ui_->retranslateUi(this);
    SetTitle(tr("Create screen"));
}
