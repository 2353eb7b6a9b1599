#pragma once

#include "HBaseDialog.h"
#include "HNameRule.h"

#include <memory>

namespace Ui {
class HInputPlanNameDialog;
}

// Asks for the name of a new plan (type 0) or a new name for the plan `id`
// (type 1). A valid name is checked with the owner through
// CheckIfPlanNameExistsSignal, which must be answered at once (direct
// connections) by CheckPlanNameFinishedSlot; only a free name closes the
// dialog, and it leaves through PlanNameDialogCloseSignal.
class HInputPlanNameDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HInputPlanNameDialog(QWidget *parent);
    ~HInputPlanNameDialog() override;

    // Sets the request and the proposed name; OK takes the focus, so Enter accepts.
    void SetInfo(const QString &name, int type, const QString &id);
    void RetranslateUi();

signals:
    void PlanNameDialogCloseSignal(QString name, int type, QString id);
    void CheckIfPlanNameExistsSignal(QString name);

private slots:
    void on_lineEdit_textChanged(const QString &text);
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void CheckPlanNameFinishedSlot(bool res);

private:
    QString Warning(HNameRule::Verdict verdict) const;

    std::unique_ptr<Ui::HInputPlanNameDialog> ui;
    int type = 0;
    QString id;
};
