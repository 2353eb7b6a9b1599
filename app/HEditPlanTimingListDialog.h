#pragma once

#include "HBaseDialog.h"
#include "HProgramPlan.h"
#include "PlanTimingItem.h"

#include <memory>

namespace Ui {
class HEditPlanTimingListDialog;
}

// The timed plan switches of a project in a table, on a copy of the caller's
// list: row i shows record i. Records are added and edited in the item dialog;
// the State check box of a row is the record's `enabled`. The caller takes
// GetTimingItems() back only when exec() returned 1.
class HEditPlanTimingListDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HEditPlanTimingListDialog(QWidget *parent);
    ~HEditPlanTimingListDialog() override;

    // Copies both lists (a null one stays empty) and shows one row per record.
    void InitData(const QList<PlanTimingItem> *items, const QList<HProgramPlan> *plans);
    QList<PlanTimingItem> &GetTimingItems();
    // Writes the record into `row` (update) or into a new last row; unless
    // `noAppend`, the record is also appended to the list.
    void SetTimingRow(bool update, PlanTimingItem item, bool noAppend, int row);

    enum Column { NameColumn, PlanColumn, TimeColumn, DateColumn, WeekColumn, StateColumn, ColumnCount };

private slots:
    void on_pushButtonOk_clicked();
    void on_pushButtonCancel_clicked();
    void on_pushButtonEnableAll_clicked();
    void on_pushButtonDisableAll_clicked();
    void on_pushButtonDeleteAll_clicked();
    void on_pushButtonAdd_clicked();
    void on_pushButtonEdit_clicked();
    void on_pushButtonDelete_clicked();
    void on_tableWidget_cellDoubleClicked(int row, int column);
    void on_tableWidget_cellChanged(int row, int column);

private:
    void ConnectForm();
    void SetUpTable();
    void SetAllStates(Qt::CheckState state);

    std::unique_ptr<Ui::HEditPlanTimingListDialog> ui;
    QList<PlanTimingItem> timingItems;
    QList<HProgramPlan> plans;
};
