/*
 * Edits a single name: typing gives an early warning, and OK gives the binding verdict through
 * HNameRule::Check. GetName reads the line edit live and returns the typed name after a cancel as
 * well, so the caller has to look at the dialog's result first.
 */
#include "HInputResNameDialog.h"

#include "HDialogForm.h"
#include "ui_HInputResNameDialog.h"

HInputResNameDialog::HInputResNameDialog(QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HInputResNameDialog>())
{
    InstallForm(this, *ui);
    SetTitle(TitleText());
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // SetName with a text equal to the field's emits no textChanged, so the label cannot rely on
    // that to start empty.
    ui->labelWarn->clear();
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &HInputResNameDialog::on_lineEdit_textChanged);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &HInputResNameDialog::on_pushButtonOk_clicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &HInputResNameDialog::on_pushButtonCancel_clicked);
}

HInputResNameDialog::~HInputResNameDialog() = default;

void HInputResNameDialog::SetName(const QString &name)
{
    ui->lineEdit->setText(name);
    ui->pushButtonOk->setFocus();
}

QString HInputResNameDialog::GetName() const
{
    return ui->lineEdit->text().trimmed();
}

void HInputResNameDialog::RetranslateUi()
{
    ui->retranslateUi(this);
    // Comes after retranslateUi, which may set the form's own window title on the dialog.
    SetTitle(TitleText());
}

// tr runs at each call, so the constructor and RetranslateUi both get the title in the language in
// force.
QString HInputResNameDialog::TitleText()
{
    return tr("Input Resource Name");
}

// Illegal characters are looked for in the trimmed text, the length is judged
// as typed; an empty name is no fault until OK.
void HInputResNameDialog::on_lineEdit_textChanged(const QString &text)
{
    ui->labelWarn->clear();
    if (HNameRule::ContainsIllegalCharacter(GetName()))
        ui->labelWarn->setText(Warning(HNameRule::IllegalCharacter));
    else if (text.length() > HNameRule::MaxLength)
        ui->labelWarn->setText(Warning(HNameRule::TooLong));
}

void HInputResNameDialog::on_pushButtonOk_clicked()
{
    const HNameRule::Verdict verdict = HNameRule::Check(GetName());
    if (verdict != HNameRule::Accepted) {
        ui->labelWarn->setText(Warning(verdict));
        return;
    }
    accept();
}

void HInputResNameDialog::on_pushButtonCancel_clicked()
{
    reject();
}

QString HInputResNameDialog::Warning(HNameRule::Verdict verdict) const
{
    // The 45 in the sentence is plain text and has to change along with HNameRule::MaxLength,
    // translations included.
    return HNameRule::Warning(verdict, {tr("The Resource Name can not contain these illegal characters "),
                                        tr("The Resource Name cannot exceed the maximum length of 45."),
                                        tr("The Resource Name can not be empty")});
}
