/*
 * Shows one check box that enables a choice between hardware and software decoding. A caller sets
 * both values, runs the dialog and reads them back; OK accepts it, while Cancel closes it without
 * accepting. The getters read the widgets directly, so they return edits even after a cancel, and
 * the caller has to look at the dialog's result first.
 */
#include "HVideoEditDialog.h"

#include "HDialogForm.h"
#include "ui_HVideoEditDialog.h"

namespace {
const QSize kSize(470, 166);
}

HVideoEditDialog::HVideoEditDialog(QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HVideoEditDialog>())
{
    // Must come first, as the lines below use the form's widgets.
    InstallForm(this, *ui);
    // The form's size is the whole dialog's, title bar included.
    setFixedSize(kSize);
    SetTitle(tr("Lumaris"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    ui->enableVideoDecoder->setText(tr("Setting video decoder"));
    ui->hardwareAcceleration->setText(tr("Hardware acceleration"));
    ui->softwareAcceleration->setText(tr("Software decoding"));
    connect(ui->enableVideoDecoder, &QCheckBox::clicked, this, &HVideoEditDialog::on_enableVideoDecoder_clicked);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &HVideoEditDialog::on_pushButtonOk_clicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &HVideoEditDialog::on_pushButtonCancel_clicked);
}

HVideoEditDialog::~HVideoEditDialog() = default;

void HVideoEditDialog::SetEnableVideoDecoder(bool on)
{
    ui->enableVideoDecoder->setChecked(on);
    // setChecked does not emit clicked, so the slot is called by hand to bring the two choices in
    // line.
    on_enableVideoDecoder_clicked(on);
}

bool HVideoEditDialog::IsEnableVideoDecoder() const
{
    return ui->enableVideoDecoder->isChecked();
}

void HVideoEditDialog::SetHardwareAcceleration(bool hardware)
{
    ui->hardwareAcceleration->setChecked(hardware);
    ui->softwareAcceleration->setChecked(!hardware);
}

bool HVideoEditDialog::IsHardwareAcceleration() const
{
    return ui->hardwareAcceleration->isChecked();
}

void HVideoEditDialog::on_enableVideoDecoder_clicked(bool checked)
{
    // Disabling keeps the chosen decoder, so it is still there when the box is ticked again.
    ui->hardwareAcceleration->setEnabled(checked);
    ui->softwareAcceleration->setEnabled(checked);
}

void HVideoEditDialog::on_pushButtonOk_clicked()
{
    accept();
}

void HVideoEditDialog::on_pushButtonCancel_clicked()
{
    close();
}
