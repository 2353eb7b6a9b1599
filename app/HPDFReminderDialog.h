#pragma once

#include "HRetranslatableDialog.h"

#include <memory>

namespace Ui {
class HPDFReminderDialog;
}

// Says that the user manual could not be opened, likely for want of a PDF viewer.
class HPDFReminderDialog : public HRetranslatableDialog
{
    Q_OBJECT

public:
    explicit HPDFReminderDialog(QWidget *parent);
    ~HPDFReminderDialog() override;

    void RetranslateUi() override;

private slots:
    void on_pushButtonOk_clicked();

private:
    std::unique_ptr<Ui::HPDFReminderDialog> ui;
};
