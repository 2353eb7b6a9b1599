#include "HNetWorkMediaDialog.h"

#include "HDialogForm.h"
#include "HMediaAddress.h"
#include "ui_HNetWorkMediaDialog.h"

HNetWorkMediaDialog::HNetWorkMediaDialog(QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HNetWorkMediaDialog>())
{
    InstallForm(this, *ui);
    SetTitle(tr("Network media Settings"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Network media Settings"));
    ShowLabelState(Prompt);
    connect(ui->lineEdit, &QLineEdit::editingFinished, this, &HNetWorkMediaDialog::CheckAddress, Qt::DirectConnection);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &HNetWorkMediaDialog::on_pushButtonOk_clicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &HNetWorkMediaDialog::on_pushButtonCancel_clicked);
}

HNetWorkMediaDialog::~HNetWorkMediaDialog() = default;

void HNetWorkMediaDialog::SetMediaAddress(const QString &address)
{
    ui->lineEdit->setText(address);
}

QString HNetWorkMediaDialog::GetMediaAddress() const
{
    return ui->lineEdit->text();
}

void HNetWorkMediaDialog::on_pushButtonCancel_clicked()
{
    done(-1);
}

void HNetWorkMediaDialog::on_pushButtonOk_clicked()
{
    CheckAddress();
    if (addressValid && !ui->lineEdit->text().isEmpty())
        accept();
}

// Anything but an allowed stream URL counts as an illegal character: the
// address goes to the player as its input.
void HNetWorkMediaDialog::CheckAddress()
{
    const QString address = ui->lineEdit->text();
    addressValid = Lumo::HMediaAddress::IsNetworkAddress(address);
    ShowLabelState(address.isEmpty() ? EmptyAddress : addressValid ? Prompt : IllegalCharacter);
}

void HNetWorkMediaDialog::ShowLabelState(LabelState state)
{
    switch (state) {
    case Prompt:
        ui->label->setText(tr("Please enter the media address"));
        ui->label->setStyleSheet("color: white;");
        ui->label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        break;
    case EmptyAddress:
        ui->label->setText(tr("The name can not be empty."));
        ui->label->setStyleSheet("color: red;");
        ui->label->setAlignment(Qt::AlignCenter);
        break;
    case IllegalCharacter:
        ui->label->setText(tr("The name can not contain these illegal characters "));
        ui->label->setStyleSheet("color: red;");
        ui->label->setAlignment(Qt::AlignCenter);
        break;
    }
}
