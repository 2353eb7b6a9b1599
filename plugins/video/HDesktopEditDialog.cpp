/*
 * Offers a choice between two capture methods: SetD3D presets the two buttons and IsD3D reads the
 * result back from the D3D one.
 */
#include "HDesktopEditDialog.h"

#include "HDialogForm.h"
#include "ui_HDesktopEditDialog.h"

HDesktopEditDialog::HDesktopEditDialog(QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HDesktopEditDialog>())
{
    InstallForm(this, *ui);
    SetTitle(tr("Desktop Capture"));
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &HDesktopEditDialog::on_pushButtonOk_clicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &HDesktopEditDialog::on_pushButtonCancel_clicked);
}

HDesktopEditDialog::~HDesktopEditDialog() = default;

void HDesktopEditDialog::SetD3D(bool useD3D)
{
    // Both buttons are written so that they agree whatever was checked before: true leaves D3D
    // checked and GDI unchecked.
    ui->D3D->setChecked(useD3D);
    ui->GDI->setChecked(!useD3D);
}

bool HDesktopEditDialog::IsD3D() const
{
    return ui->D3D->isChecked();
}

void HDesktopEditDialog::on_pushButtonOk_clicked()
{
    accept();
}

void HDesktopEditDialog::on_pushButtonCancel_clicked()
{
    close();
}
