/*
 * Shows timing records in a table and keeps the table and the record list in step, row for row.
 * Adding and editing go through the item dialog, and SetTimingRow then draws the result; a click
 * on a State box travels the other way, from the cellChanged signal into the record. Since the
 * signal also fires while the code itself fills cells, the order in which rows and records are
 * written matters.
 */
#include "HEditPlanTimingListDialog.h"

#include "HDialogForm.h"
#include "HEditPlanTimingItemDialog.h"
#include "ui_HEditPlanTimingListDialog.h"

#include <QHeaderView>

HEditPlanTimingListDialog::HEditPlanTimingListDialog(QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HEditPlanTimingListDialog>())
{
    InstallForm(this, *ui);
    SetTitle(tr("Plan Timing Switch Setting"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    SetUpTable();
    ConnectForm();
    ui->pushButtonOk->setFocus();
}

HEditPlanTimingListDialog::~HEditPlanTimingListDialog() = default;

void HEditPlanTimingListDialog::SetUpTable()
{
    QTableWidget *table = ui->tableWidget;
    // Stops text editing in the cells only; the State boxes can still be clicked.
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    table->verticalHeader()->setMinimumWidth(30);
    table->verticalHeader()->setDefaultAlignment(Qt::AlignCenter);
}

void HEditPlanTimingListDialog::ConnectForm()
{
    using Self = HEditPlanTimingListDialog;
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &Self::on_pushButtonOk_clicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &Self::on_pushButtonCancel_clicked);
    connect(ui->pushButtonEnableAll, &QPushButton::clicked, this, &Self::on_pushButtonEnableAll_clicked);
    connect(ui->pushButtonDisableAll, &QPushButton::clicked, this, &Self::on_pushButtonDisableAll_clicked);
    connect(ui->pushButtonDeleteAll, &QPushButton::clicked, this, &Self::on_pushButtonDeleteAll_clicked);
    connect(ui->pushButtonAdd, &QPushButton::clicked, this, &Self::on_pushButtonAdd_clicked);
    connect(ui->pushButtonEdit, &QPushButton::clicked, this, &Self::on_pushButtonEdit_clicked);
    connect(ui->pushButtonDelete, &QPushButton::clicked, this, &Self::on_pushButtonDelete_clicked);
    connect(ui->tableWidget, &QTableWidget::cellDoubleClicked, this, &Self::on_tableWidget_cellDoubleClicked);
    // Connected before InitData runs, so the handler is also called while rows are being filled
    // and has to cope with unfinished ones.
    connect(ui->tableWidget, &QTableWidget::cellChanged, this, &Self::on_tableWidget_cellChanged);
}

void HEditPlanTimingListDialog::InitData(const QList<PlanTimingItem> *items, const QList<HProgramPlan> *plans)
{
    this->plans = plans ? *plans : QList<HProgramPlan>();
    timingItems.clear();
    const QList<PlanTimingItem> copy = items ? *items : QList<PlanTimingItem>();
    ui->tableWidget->setRowCount(0);
    for (const PlanTimingItem &item : copy)
        SetTimingRow(false, item, false, -1);
}

QList<PlanTimingItem> &HEditPlanTimingListDialog::GetTimingItems()
{
    // A reference to the dialog's own list, valid only as long as the dialog. It holds the changes
    // made so far even after a cancel, so the caller has to look at the result of exec() first.
    return timingItems;
}

// An update must come with `noAppend` set, or the list would gain a record that has no row. An
// update for a row outside the table does nothing, and `row` is ignored when a row is added.
void HEditPlanTimingListDialog::SetTimingRow(bool update, PlanTimingItem item, bool noAppend, int row)
{
    QTableWidget *table = ui->tableWidget;
    if (update && (row < 0 || row >= table->rowCount()))
        return;
    if (!update) {
        row = table->rowCount();
        table->insertRow(row);
    }
    // The restrictions in the language in use, not in the one of their last edit.
    const QString texts[] = {item.name, item.planName, item.time.toString("HH:mm:ss"),
                             HEditPlanTimingItemDialog::DateText(item), HEditPlanTimingItemDialog::WeekText(item)};
    // The texts stand in the order of the Column enum, so a column number is also the index of its
    // text: DateColumn is 3 and texts[3] is the date text. A new column before StateColumn needs
    // its text at the same place.
    for (int column = NameColumn; column < StateColumn; ++column) {
        // An update relies on the cells being there, which holds because adding a row fills every
        // column.
        QTableWidgetItem *cell = update ? table->item(row, column) : new QTableWidgetItem;
        cell->setFlags(cell->flags() & ~Qt::ItemIsEditable);
        cell->setText(texts[column]);
        cell->setToolTip(texts[column]);
        cell->setTextAlignment(Qt::AlignCenter);
        if (!update)
            table->setItem(row, column, cell);
    }
    QTableWidgetItem *state = update ? table->item(row, StateColumn) : new QTableWidgetItem(tr("enable"));
    state->setFlags((state->flags() & ~Qt::ItemIsEditable) | Qt::ItemIsUserCheckable);
    state->setCheckState(item.enabled ? Qt::Checked : Qt::Unchecked);
    if (!update)
        table->setItem(row, StateColumn, state);
    // Comes last, so that the new row has no record yet while its cells are set and
    // on_tableWidget_cellChanged leaves the list alone.
    if (!noAppend)
        timingItems.append(item);
}

void HEditPlanTimingListDialog::on_pushButtonOk_clicked()
{
    accept();
}

void HEditPlanTimingListDialog::on_pushButtonCancel_clicked()
{
    reject();
}

void HEditPlanTimingListDialog::on_pushButtonEnableAll_clicked()
{
    SetAllStates(Qt::Checked);
}

void HEditPlanTimingListDialog::on_pushButtonDisableAll_clicked()
{
    SetAllStates(Qt::Unchecked);
}

// Each change reaches its record through on_tableWidget_cellChanged.
void HEditPlanTimingListDialog::SetAllStates(Qt::CheckState state)
{
    for (int row = 0; row < ui->tableWidget->rowCount(); ++row) {
        if (QTableWidgetItem *cell = ui->tableWidget->item(row, StateColumn))
            cell->setCheckState(state);
    }
}

void HEditPlanTimingListDialog::on_pushButtonDeleteAll_clicked()
{
    // The rows and the records go together; emptying only one would break the match between them.
    ui->tableWidget->setRowCount(0);
    timingItems.clear();
}

void HEditPlanTimingListDialog::on_pushButtonAdd_clicked()
{
    HEditPlanTimingItemDialog dialog(this);
    dialog.InitData(&plans, nullptr);
    // 1 is what accept() returns. The record is passed by value, so it outlives the dialog on the
    // stack.
    if (dialog.exec() == 1)
        SetTimingRow(false, *dialog.GetTimingItem(), false, -1);
}

void HEditPlanTimingListDialog::on_pushButtonEdit_clicked()
{
    const int row = ui->tableWidget->currentRow();
    if (row < 0 || row >= timingItems.size())
        return;
    PlanTimingItem copy = timingItems[row];
    HEditPlanTimingItemDialog dialog(this);
    dialog.InitData(&plans, &copy);
    if (dialog.exec() != 1)
        return;
    copy = *dialog.GetTimingItem();
    // Redrawing the cells fires cellChanged, which writes the State mark into the record still in
    // the list. The assignment after it then replaces that record as a whole. `enabled` survives
    // the edit because the item dialog works on a copy and never changes it.
    SetTimingRow(true, copy, true, row);
    timingItems[row] = copy;
}

void HEditPlanTimingListDialog::on_pushButtonDelete_clicked()
{
    const int row = ui->tableWidget->currentRow();
    if (row < 0 || row >= timingItems.size())
        return;
    ui->tableWidget->removeRow(row);
    // Uses the row read before the removal, since the table may have another current row by now.
    timingItems.removeAt(row);
}

void HEditPlanTimingListDialog::on_tableWidget_cellDoubleClicked(int, int)
{
    on_pushButtonEdit_clicked();
}

// The State box is the record's `enabled`. While a new row is being filled its
// record is not in the list yet, and nothing is written.
void HEditPlanTimingListDialog::on_tableWidget_cellChanged(int row, int)
{
    // Runs for a change in any column and reads the State cell each time. That cell is still
    // missing while the first columns of a new row are being set.
    const QTableWidgetItem *state = ui->tableWidget->item(row, StateColumn);
    if (!state || row >= timingItems.size())
        return;
    if (state->checkState() == Qt::Checked)
        timingItems[row].enabled = true;
    else if (state->checkState() == Qt::Unchecked)
        timingItems[row].enabled = false;
}
