#pragma once

#include "HBaseDialog.h"
#include "PlanTimingItem.h"

#include <memory>

class HProgramPlan;
class QCheckBox;

namespace Ui {
class HEditPlanTimingItemDialog;
}

// Creates or edits one timed plan switch. At most one restriction (date range
// or weekdays) can be chosen: choosing one sets the other to unlimited. The
// caller runs InitData, exec, and on 1 copies GetTimingItem().
class HEditPlanTimingItemDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HEditPlanTimingItemDialog(QWidget *parent);
    ~HEditPlanTimingItemDialog() override;

    // The plans fill the plan box (none when null). A null item starts a new
    // record; otherwise the dialog works on a copy and shows it as it is: its
    // plan is found by id (by name when the id is unknown) and its dates stay.
    void InitData(const QList<HProgramPlan> *plans, const PlanTimingItem *item);
    PlanTimingItem *GetTimingItem();
    // The date and week restrictions as shown, in the language in use now.
    static QString DateText(const PlanTimingItem &item);
    static QString WeekText(const PlanTimingItem &item);

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_radioButtonDateUnlimit_clicked(bool checked);
    void on_radioButtonDateSpecify_clicked(bool checked);
    void on_radioButtonWeekUnlimited_clicked(bool checked);
    void on_radioButtonWeekSpecify_clicked(bool checked);

private:
    void ConnectForm();
    static PlanTimingItem NewRecord();
    void ShowRecord();
    void SelectPlan();
    void EnableDates(bool enabled);
    void EnableWeekdays(bool enabled);

    std::unique_ptr<Ui::HEditPlanTimingItemDialog> ui;
    PlanTimingItem timingItem;
    QList<QCheckBox *> weekdayBoxes; // Monday first
};
