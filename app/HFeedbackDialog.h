#pragma once

#include "HRetranslatableDialog.h"

#include <memory>

namespace Ui {
class HFeedbackDialog;
}

// "Problem Feedback": a text box of at most 400 characters. "Send" has no
// destination and does nothing; the text stays for the next opening.
class HFeedbackDialog : public HRetranslatableDialog
{
    Q_OBJECT

public:
    static constexpr int MaxLength = 400;

    explicit HFeedbackDialog(QWidget *parent);
    ~HFeedbackDialog() override;

    void RetranslateUi() override;

private slots:
    void on_pushButtonCancel_clicked();
    void textChangeSlot();

private:
    std::unique_ptr<Ui::HFeedbackDialog> ui;
};
