/*
 * Shows a notice that its OK button closes, and renews its texts when RetranslateUi is called.
 */
#include "HPDFReminderDialog.h"

#include "HDialogForm.h"
#include "ui_HPDFReminderDialog.h"

HPDFReminderDialog::HPDFReminderDialog(QWidget *parent)
    : HRetranslatableDialog(parent)
    , ui(std::make_unique<Ui::HPDFReminderDialog>())
{
    InstallForm(this, *ui);
    SetTitle(tr("InstallationReminder"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &HPDFReminderDialog::on_pushButtonOk_clicked);
}

HPDFReminderDialog::~HPDFReminderDialog() = default;

void HPDFReminderDialog::RetranslateUi()
{
    // Takes whatever retranslateUi sets on the form's top-level widget, so the title comes from
    // SetTitle alone.
    QWidget top;
    ui->retranslateUi(&top);
    SetTitle(tr("InstallationReminder"));
}

void HPDFReminderDialog::on_pushButtonOk_clicked()
{
    close();
}
