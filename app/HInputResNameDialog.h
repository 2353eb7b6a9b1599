#pragma once

#include "HBaseDialog.h"
#include "HNameRule.h"

#include <memory>

namespace Ui {
class HInputResNameDialog;
}

// Asks for the new name of a resource folder or file. It is accepted only with
// a name that passes the name rule; whether the name is free is the caller's
// question.
class HInputResNameDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HInputResNameDialog(QWidget *parent);
    ~HInputResNameDialog() override;

    // Puts the current name in; OK takes the focus, so Enter accepts.
    void SetName(const QString &name);
    // The typed name, trimmed.
    QString GetName() const;
    void RetranslateUi();

private slots:
    void on_lineEdit_textChanged(const QString &text);
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();

private:
    static QString TitleText();
    QString Warning(HNameRule::Verdict verdict) const;

    std::unique_ptr<Ui::HInputResNameDialog> ui;
};
