/*
 * Edits one timing record on a private copy and writes the form back into it only when OK passes
 * its check. InitData fills the plan box, takes or creates the record and shows it; the radio
 * button handlers then keep the date and weekday fields enabled to match the choice. DateText and
 * WeekText turn a record's restrictions into display text, both for the record itself and for
 * callers that need it in the current language.
 */
#include "HEditPlanTimingItemDialog.h"

#include "HDialogForm.h"
#include "HMessageBox.h"
#include "HProgramPlan.h"
#include "HStringHelper.h"
#include "ui_HEditPlanTimingItemDialog.h"

namespace {
const char *const DateFormat = "yyyy/MM/dd";
}

HEditPlanTimingItemDialog::HEditPlanTimingItemDialog(QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HEditPlanTimingItemDialog>())
{
    InstallForm(this, *ui);
    SetTitle(tr("Timing Setting"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // The order carries meaning: day n of a record, counted from 1, belongs to the box at index n
    // - 1.
    weekdayBoxes = {ui->checkBoxMonday, ui->checkBoxTuesday,  ui->checkBoxWednesday, ui->checkBoxThursday,
                    ui->checkBoxFriday, ui->checkBoxSaturday, ui->checkBoxSunday};
    ConnectForm();
}

HEditPlanTimingItemDialog::~HEditPlanTimingItemDialog() = default;

void HEditPlanTimingItemDialog::ConnectForm()
{
    using Self = HEditPlanTimingItemDialog;
    connect(ui->pushButtonOk, &QPushButton::clicked, this, &Self::on_pushButtonOk_clicked);
    connect(ui->pushButtonCancel, &QPushButton::clicked, this, &Self::on_pushButtonCancel_clicked);
    // The radio buttons are connected through clicked, which setChecked does not emit but click()
    // does. ShowRecord can therefore set them without running these handlers.
    connect(ui->radioButtonDateUnlimit, &QRadioButton::clicked, this, &Self::on_radioButtonDateUnlimit_clicked);
    connect(ui->radioButtonDateSpecify, &QRadioButton::clicked, this, &Self::on_radioButtonDateSpecify_clicked);
    connect(ui->radioButtonWeekUnlimited, &QRadioButton::clicked, this, &Self::on_radioButtonWeekUnlimited_clicked);
    connect(ui->radioButtonWeekSpecify, &QRadioButton::clicked, this, &Self::on_radioButtonWeekSpecify_clicked);
}

void HEditPlanTimingItemDialog::InitData(const QList<HProgramPlan> *plans, const PlanTimingItem *item)
{
    if (plans) {
        // Entries are added to whatever the box already holds, so InitData is meant to run once on
        // a new dialog. The id stored with each name is what SelectPlan searches and OK reads
        // back. The box must be filled before ShowRecord selects in it.
        for (const HProgramPlan &plan : *plans)
            ui->comboBoxPlan->addItem(plan.name, plan.id);
    }
    timingItem = item ? *item : NewRecord();
    // Only a new record is kept from starting in the past: a stored range that
    // has run out is shown, and kept, as it is.
    if (!item) {
        ui->dateEditStart->setMinimumDate(QDate::currentDate());
        ui->dateEditEnd->setMinimumDate(QDate::currentDate());
    }
    ShowRecord();
    // Setting the radio buttons ran no handler, so the fields of an unlimited restriction are
    // disabled here by hand.
    if (timingItem.dateUnlimited)
        on_radioButtonDateUnlimit_clicked(true);
    if (timingItem.weekUnlimited)
        on_radioButtonWeekUnlimited_clicked(true);
}

PlanTimingItem *HEditPlanTimingItemDialog::GetTimingItem()
{
    // Points into the dialog, so the caller must copy the record before the dialog is destroyed.
    // After a cancel it still holds what InitData put there.
    return &timingItem;
}

PlanTimingItem HEditPlanTimingItemDialog::NewRecord()
{
    PlanTimingItem record;
    record.startDate = record.endDate = QDate::currentDate();
    record.time = QTime::currentTime();
    record.name = tr("Play plan");
    return record;
}

void HEditPlanTimingItemDialog::ShowRecord()
{
    ui->lineEditName->setText(timingItem.name);
    SelectPlan();
    ui->dateTimeEdit->setTime(timingItem.time);
    (timingItem.dateUnlimited ? ui->radioButtonDateUnlimit : ui->radioButtonDateSpecify)->setChecked(true);
    (timingItem.weekUnlimited ? ui->radioButtonWeekUnlimited : ui->radioButtonWeekSpecify)->setChecked(true);
    // A record without dates (never restricted by date) shows today's.
    const QDate today = QDate::currentDate();
    ui->dateEditStart->setDate(timingItem.startDate.isValid() ? timingItem.startDate : today);
    ui->dateEditEnd->setDate(timingItem.endDate.isValid() ? timingItem.endDate : today);
    for (int day : timingItem.weekdays) {
        // Days outside 1 to 7 have no box and are passed over; the next OK rebuilds the list from
        // the boxes and so drops them.
        if (day >= 1 && day <= weekdayBoxes.size())
            weekdayBoxes[day - 1]->setChecked(true);
    }
}

// By id first: after a rename the plan's name no longer matches the record's.
void HEditPlanTimingItemDialog::SelectPlan()
{
    // A record without an id goes straight to the name search, so it cannot match a plan whose id
    // is empty too. If neither search finds a plan, the box's selection is left as it was.
    int index = timingItem.planId.isEmpty() ? -1 : ui->comboBoxPlan->findData(timingItem.planId);
    if (index < 0)
        index = ui->comboBoxPlan->findText(timingItem.planName, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        ui->comboBoxPlan->setCurrentIndex(index);
}

void HEditPlanTimingItemDialog::on_pushButtonOk_clicked()
{
    const QDate start = ui->dateEditStart->date();
    const QDate end = ui->dateEditEnd->date();
    // Tested before anything is written, so a refused range leaves the record untouched and the
    // dialog open. A range of a single day, with both dates equal, passes.
    if (ui->radioButtonDateSpecify->isChecked() && end < start) {
        HMessageBox(this, tr("Tips"), tr("The end date cannot be less than the start date"), tr("OK"), QString(),
                    QString())
            .exec();
        return;
    }
    timingItem.name = ui->lineEditName->text().trimmed();
    timingItem.planId = ui->comboBoxPlan->currentData(Qt::UserRole).toString();
    timingItem.planName = ui->comboBoxPlan->currentText();
    timingItem.time = ui->dateTimeEdit->time();
    timingItem.dateUnlimited = ui->radioButtonDateUnlimit->isChecked();
    timingItem.startDate = start;
    timingItem.endDate = end;
    timingItem.weekUnlimited = ui->radioButtonWeekUnlimited->isChecked();
    // Reads the flag and dates from the record, so it has to follow their assignment; WeekText
    // likewise needs the finished day list. The record's `enabled` is not touched here.
    timingItem.dateText = DateText(timingItem);
    // Disabled boxes keep their marks, so the days are taken either way.
    timingItem.weekdays.clear();
    // Gives the days in ascending order: with Monday and Wednesday ticked the list is 1, 3.
    for (int day = 1; day <= weekdayBoxes.size(); ++day) {
        if (weekdayBoxes[day - 1]->isChecked())
            timingItem.weekdays.append(day);
    }
    timingItem.weekText = WeekText(timingItem);
    accept();
}

QString HEditPlanTimingItemDialog::DateText(const PlanTimingItem &item)
{
    return item.dateUnlimited ? tr("Unlimited date")
                              : item.startDate.toString(DateFormat) + " - " + item.endDate.toString(DateFormat);
}

// The helper's day names are looked up again here, where the catalogue holds
// them next to the dialog's own "Monday" .. "Sunday".
QString HEditPlanTimingItemDialog::WeekText(const PlanTimingItem &item)
{
    if (item.weekUnlimited)
        return tr("Unlimited week");
    QStringList names;
    // Days 1 and 3 give two names joined by a comma without a space; no days give an empty text.
    for (int day : item.weekdays)
        names << tr(qUtf8Printable(Lumo::HStringHelper::GetWeekStringFromInt(day, false)));
    return names.join(',');
}

void HEditPlanTimingItemDialog::on_pushButtonCancel_clicked()
{
    reject();
}

void HEditPlanTimingItemDialog::on_radioButtonDateUnlimit_clicked(bool checked)
{
    if (checked)
        EnableDates(false);
}

void HEditPlanTimingItemDialog::on_radioButtonDateSpecify_clicked(bool checked)
{
    // click() also runs the other group's handler, which disables the weekday boxes. The two
    // Unlimited handlers click nothing themselves, so the calls cannot go round in circles.
    ui->radioButtonWeekUnlimited->click();
    if (checked)
        EnableDates(true);
}

void HEditPlanTimingItemDialog::on_radioButtonWeekUnlimited_clicked(bool checked)
{
    if (checked)
        EnableWeekdays(false);
}

void HEditPlanTimingItemDialog::on_radioButtonWeekSpecify_clicked(bool checked)
{
    ui->radioButtonDateUnlimit->click();
    if (checked)
        EnableWeekdays(true);
}

void HEditPlanTimingItemDialog::EnableDates(bool enabled)
{
    ui->dateEditStart->setEnabled(enabled);
    ui->dateEditEnd->setEnabled(enabled);
}

void HEditPlanTimingItemDialog::EnableWeekdays(bool enabled)
{
    for (QCheckBox *box : weekdayBoxes)
        box->setEnabled(enabled);
}
