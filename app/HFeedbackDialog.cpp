/*
 * Shows a feedback text box and trims an edit that takes it past MaxLength. The form is installed
 * before the signals are connected, since the connections need its widgets. Cancel closes the
 * dialog and leaves the text alone.
 */
#include "HFeedbackDialog.h"

#include "HDialogForm.h"
#include "ui_HFeedbackDialog.h"

#include <QSignalBlocker>
#include <QTextCursor>

HFeedbackDialog::HFeedbackDialog(QWidget *parent)
    : HRetranslatableDialog(parent)
    , ui(std::make_unique<Ui::HFeedbackDialog>())
{
    InstallForm(this, *ui);
    SetTitle(tr("Problem Feedback"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    connect(ui->textEdit, &QTextEdit::textChanged, this, &HFeedbackDialog::textChangeSlot);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &HFeedbackDialog::on_pushButtonCancel_clicked);
}

HFeedbackDialog::~HFeedbackDialog() = default;

void HFeedbackDialog::RetranslateUi()
{
    // The form's top-level texts land on this temporary widget, so the dialog's title is left to
    // SetTitle.
    QWidget top;
    ui->retranslateUi(&top);
    SetTitle(tr("Problem Feedback"));
}

void HFeedbackDialog::on_pushButtonCancel_clicked()
{
    close();
}

// What goes beyond the limit is what was just typed or pasted: the characters
// that end at the cursor.
void HFeedbackDialog::textChangeSlot()
{
    QString text = ui->textEdit->toPlainText();
    const int excess = text.size() - MaxLength;
    if (excess <= 0)
        return;
    const int cursor = ui->textEdit->textCursor().position();
    // With 405 characters and the cursor at 20, characters 15 to 19 go and the cursor returns to
    // 15.
    const int start = qMax(0, cursor - excess);
    text.remove(start, cursor - start);
    // setPlainText emits textChanged, which would call this slot again from within itself.
    const QSignalBlocker quiet(ui->textEdit);
    ui->textEdit->setPlainText(text);
    QTextCursor moved = ui->textEdit->textCursor();
    moved.setPosition(qMin(start, text.size()));
    ui->textEdit->setTextCursor(moved);
}
