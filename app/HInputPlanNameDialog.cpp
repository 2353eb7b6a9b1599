/*
 * Puts a name through two checks before it leaves the dialog: the name rule, then the owner's test
 * for an existing plan. OK emits CheckIfPlanNameExistsSignal, the answer arrives in
 * CheckPlanNameFinishedSlot, and a free name goes out with the type and id stored by SetInfo. A
 * refusal at either step shows in labelWarn and leaves the dialog open.
 */
#include "HInputPlanNameDialog.h"

#include "HDialogForm.h"
#include "ui_HInputPlanNameDialog.h"

HInputPlanNameDialog::HInputPlanNameDialog(QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HInputPlanNameDialog>())
{
    InstallForm(this, *ui);
    SetTitle(tr("Input Plan Name"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->lineEdit, &QLineEdit::textChanged, this, &HInputPlanNameDialog::on_lineEdit_textChanged);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &HInputPlanNameDialog::on_pushButtonOk_clicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &HInputPlanNameDialog::on_pushButtonCancel_clicked);
}

HInputPlanNameDialog::~HInputPlanNameDialog() = default;

void HInputPlanNameDialog::SetInfo(const QString &name, int type, const QString &id)
{
    this->type = type;
    this->id = id;
    // Setting an unchanged text emits no textChanged, so a warning from the last use is cleared
    // here; a new text is judged by on_lineEdit_textChanged and may warn at once.
    ui->labelWarn->clear();
    ui->lineEdit->setText(name);
    ui->pushButtonOk->setFocus();
}

void HInputPlanNameDialog::RetranslateUi()
{
    ui->retranslateUi(this);
}

// While typing, the text is judged as typed: an empty one is no fault yet.
void HInputPlanNameDialog::on_lineEdit_textChanged(const QString &text)
{
    // Spaces at the ends count here: 44 letters and two spaces warn as too long, while OK trims to
    // 44 and accepts.
    if (HNameRule::ContainsIllegalCharacter(text))
        ui->labelWarn->setText(Warning(HNameRule::IllegalCharacter));
    else if (text.length() <= HNameRule::MaxLength)
        ui->labelWarn->clear();
    else
        ui->labelWarn->setText(Warning(HNameRule::TooLong));
}

void HInputPlanNameDialog::on_pushButtonOk_clicked()
{
    const QString name = ui->lineEdit->text().trimmed();
    const HNameRule::Verdict verdict = HNameRule::Check(name);
    if (verdict != HNameRule::Accepted) {
        ui->labelWarn->setText(Warning(verdict));
        return;
    }
    emit CheckIfPlanNameExistsSignal(name);
}

void HInputPlanNameDialog::on_pushButtonCancel_clicked()
{
    close();
}

void HInputPlanNameDialog::CheckPlanNameFinishedSlot(bool res)
{
    if (res) {
        ui->labelWarn->setText(tr("The plan name already exists"));
        return;
    }
    ui->labelWarn->clear();
    // The field is read again instead of keeping the checked name, so a late answer would send
    // whatever it holds by then.
    emit PlanNameDialogCloseSignal(ui->lineEdit->text().trimmed(), type, id);
    close();
}

QString HInputPlanNameDialog::Warning(HNameRule::Verdict verdict) const
{
    return HNameRule::Warning(verdict, {tr("The Plan Name can not contain these illegal characters "),
                                        tr("The Plan Name cannot exceed the maximum length of 45."),
                                        tr("The Plan Name can not be empty")});
}
