/*
 * Edits one stream address and lets OK through only when it passes HMediaAddress::Check.
 * CheckAddress reads the line edit, records the verdict in addressValid and has ShowRefusal turn
 * it into the label's text and colour. It runs both when editing finishes and on OK.
 */
#include "HNetWorkMediaDialog.h"

#include "HDialogForm.h"
#include "ui_HNetWorkMediaDialog.h"

HNetWorkMediaDialog::HNetWorkMediaDialog(QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HNetWorkMediaDialog>())
{
    InstallForm(this, *ui);
    SetTitle(tr("Network media Settings"));
    // Changing window flags hides a widget that is already visible, so this belongs here, before
    // the dialog is shown.
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    setWindowTitle(tr("Network media Settings"));
    ShowRefusal(Lumo::HMediaAddress::Refusal::None, QString());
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
    // Not reject(), whose result 0 could not be told from closing by the title bar.
    done(-1);
}

void HNetWorkMediaDialog::on_pushButtonOk_clicked()
{
    // addressValid starts out true and setText does not emit editingFinished, so without this call
    // a pre-filled address would be accepted unchecked.
    CheckAddress();
    if (addressValid && !ui->lineEdit->text().isEmpty())
        accept();
}

void HNetWorkMediaDialog::CheckAddress()
{
    const QString address = ui->lineEdit->text();
    const Lumo::HMediaAddress::Refusal refusal = Lumo::HMediaAddress::Check(address);
    addressValid = refusal == Lumo::HMediaAddress::Refusal::None;
    ShowRefusal(refusal, address);
}

void HNetWorkMediaDialog::ShowRefusal(Lumo::HMediaAddress::Refusal refusal, const QString &address)
{
    using Refusal = Lumo::HMediaAddress::Refusal;
    QString text;
    switch (refusal) {
    case Refusal::None:
        ui->label->setText(tr("Please enter the media address"));
        ui->label->setStyleSheet("color: white;");
        ui->label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // Returns here because the code after the switch gives the label its red, centred refusal
        // look.
        return;
    case Refusal::Empty:
        text = tr("The name can not be empty.");
        break;
    case Refusal::IllegalCharacter:
        text = tr("The name can not contain these illegal characters ");
        break;
    case Refusal::NoProtocol:
        text = tr("The address must begin with its protocol, such as udp:// or rtsp://");
        break;
    case Refusal::UnknownProtocol:
        // The only refusal that needs the address itself: it names the protocol found there.
        text = tr("Streams of the protocol %1:// cannot be played").arg(Lumo::HMediaAddress::Protocol(address));
        break;
    case Refusal::Malformed:
        text = tr("The address is not a valid URL");
        break;
    case Refusal::NoHost:
        text = tr("The address names no host, nor a port to receive on");
        break;
    }
    ui->label->setText(text);
    ui->label->setStyleSheet("color: red;");
    ui->label->setAlignment(Qt::AlignCenter);
}
