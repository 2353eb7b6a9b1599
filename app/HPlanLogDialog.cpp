/*
 * Reads the operation logs on demand and shows them in two tables, the plays of one day and the
 * play counts of a range of days. Each button handler copies the form's inputs into members, lets
 * the records object read and pair the matching lines, and then fills its table. Both views share
 * that one records object, so each load replaces what the other one read. The day's rows are
 * therefore kept as a copy, from which their time cells can be written again after a change of
 * language.
 */
#include "HPlanLogDialog.h"

#include "HDialogForm.h"
#include "HTools.h"
#include "ui_HPlanLogDialog.h"

#include <QHeaderView>
#include <QLocale>

namespace {

constexpr Qt::Alignment Centred = Qt::AlignHCenter | Qt::AlignVCenter;

QString OperationLogFolder()
{
    return Lumo::HTools::AppConfigLocation() + "/operationLogs/";
}

// The language's short date, with the year in full.
QString DateEditFormat(const QLocale &locale)
{
    // "dd/MM/yy" becomes "dd/MM/yyyy". A format that already has four digits must be left alone,
    // as the replacement would hit both halves of "yyyy" and give eight.
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

void SetCentredCell(QTableWidget *table, int row, int column, const QString &text)
{
    // The table takes ownership of the item and deletes the one it replaces.
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Centred);
    table->setItem(row, column, item);
}

// Empties the table and gives it `rows` rows, its sections stretched.
void ResetTable(QTableWidget *table, int rows)
{
    table->clearContents();
    table->setRowCount(rows);
    // A new result starts at its top, not where the last one was scrolled to.
    table->scrollToTop();
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    table->horizontalHeader()->setStretchLastSection(true);
}

} // namespace

HPlanLogDialog::HPlanLogDialog(QWidget *parent)
    : HBaseDialog(parent)
    , ui(std::make_unique<Ui::HPlanLogDialog>())
    , records(OperationLogFolder())
{
    InstallForm(this, *ui);
    SetTitle(TitleText());
    dayAllDay = ui->checkBoxAllDay->isChecked();
    rangeAllDay = ui->checkBoxAllDay2->isChecked();
    // Needs the installed form, since it sets the locale of the calendar and both date fields.
    SetLanguage(QStringLiteral("zh_CN"));
    ConnectForm();
    ui->lineEditPath->setText(OperationLogFolder());
    ui->label->hide();
    ui->lineEditPath->hide();
    ui->dateEditStartDate->setDate(QDate::currentDate());
    ui->dateEditEndDate->setDate(QDate::currentDate());
    // Connecting reports nothing about the state a box already has, so the time fields are enabled
    // or disabled once by hand.
    on_checkBoxAllDay_toggled(dayAllDay);
    on_checkBoxAllDay2_toggled(rangeAllDay);
    SetUpTables();
}

HPlanLogDialog::~HPlanLogDialog() = default;

void HPlanLogDialog::SetLanguage(const QString &language)
{
    // Stored first, because Locale() reads it in the lines below.
    this->language = language;
    ui->calendarWidget->setLocale(Locale());
    for (QDateEdit *edit : {ui->dateEditStartDate, ui->dateEditEndDate}) {
        edit->setLocale(Locale());
        edit->setDisplayFormat(DateEditFormat(Locale()));
    }
    // A new first day of the week moves the days, but the view keeps its old
    // selected cell: select the date again so that the right day is marked.
    ui->calendarWidget->setSelectedDate(ui->calendarWidget->selectedDate());
    SetCalendarLabelSlot();
}

void HPlanLogDialog::RetranslateUi()
{
    ui->retranslateUi(this);
    SetTitle(TitleText());
    // Only the time cells hold translated words; names, stamps and counts stay as they are. Before
    // the first view there are no rows and this does nothing.
    ShowDayTimes();
}

QString HPlanLogDialog::TitleText()
{
    return tr("Plan Log");
}

void HPlanLogDialog::SetCalendarLabelSlot()
{
    const QDate day = ui->calendarWidget->selectedDate();
    // The date keeps its fixed order and only the weekday follows the language, as in "2024-05-01
    // Wednesday".
    ui->labelCalenbdar->setText(Locale().toString(day, QStringLiteral("yyyy-MM-dd dddd")));
}

void HPlanLogDialog::on_pushButtonView_clicked()
{
    // Must come directly before the display, since the records may still be those of the last
    // statistics.
    LoadDayRecords();
    ShowDayRecords();
}

void HPlanLogDialog::on_pushButtonStatistics_clicked()
{
    LoadRangeRecords();
    ShowStatistics();
}

void HPlanLogDialog::on_checkBoxAllDay_toggled(bool checked)
{
    // The disabled fields keep their times. These are still read on loading, but the filter
    // ignores them while "all day" is set.
    ui->timeEditStart->setEnabled(!checked);
    ui->timeEditEnd->setEnabled(!checked);
}

void HPlanLogDialog::on_checkBoxAllDay2_toggled(bool checked)
{
    ui->timeEditStartTime->setEnabled(!checked);
    ui->timeEditEndTime->setEnabled(!checked);
}

void HPlanLogDialog::ConnectForm()
{
    connect(ui->calendarWidget, &QCalendarWidget::selectionChanged, this, &HPlanLogDialog::SetCalendarLabelSlot);
    connect(ui->pushButtonView, &QPushButton::clicked, this, &HPlanLogDialog::on_pushButtonView_clicked);
    connect(ui->pushButtonStatistics, &QPushButton::clicked, this, &HPlanLogDialog::on_pushButtonStatistics_clicked);
    connect(ui->checkBoxAllDay, &QCheckBox::toggled, this, &HPlanLogDialog::on_checkBoxAllDay_toggled);
    connect(ui->checkBoxAllDay2, &QCheckBox::toggled, this, &HPlanLogDialog::on_checkBoxAllDay2_toggled);
}

void HPlanLogDialog::SetUpTables()
{
    for (QTableWidget *table : {ui->tableWidget, ui->tableWidget2}) {
        table->verticalHeader()->setMinimumWidth(30);
        table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
        table->setSelectionBehavior(QAbstractItemView::SelectRows);
        table->setEditTriggers(QAbstractItemView::NoEditTriggers);
        table->horizontalHeader()->setDefaultAlignment(Centred);
        table->verticalHeader()->setDefaultAlignment(Centred);
    }
}

void HPlanLogDialog::LoadDayRecords()
{
    const QDate day = ui->calendarWidget->selectedDate();
    dayStartTime = ui->timeEditStart->time();
    dayStopTime = ui->timeEditEnd->time();
    dayAllDay = ui->checkBoxAllDay->isChecked();
    // The filter is filled by position, so the values must keep the order of its fields. A start
    // time later than the stop time, such as 22:00 to 02:00, matches no line whose stamp can be
    // read.
    records.ReadDay(day, {day, day, dayAllDay, dayStartTime, dayStopTime, ui->lineEditKeyword->text()});
    // Pairs only what the filter kept. With a window of 08:00 to 10:00, a play from 09:50 to 10:05
    // loses its end and gives a row without a stop time.
    records.PairRecords();
}

void HPlanLogDialog::LoadRangeRecords()
{
    rangeStartDate = ui->dateEditStartDate->date();
    rangeEndDate = ui->dateEditEndDate->date();
    rangeStartTime = ui->timeEditStartTime->time();
    rangeStopTime = ui->timeEditEndTime->time();
    rangeAllDay = ui->checkBoxAllDay2->isChecked();
    // The time window applies to each day separately: 1 to 3 May with 08:00 to 10:00 keeps three
    // mornings, not one span from the first to the last.
    records.ReadRange({rangeStartDate, rangeEndDate, rangeAllDay, rangeStartTime, rangeStopTime,
                       ui->lineEditKeyword2->text()});
    records.PairRecords();
}

void HPlanLogDialog::ShowDayRecords()
{
    shownDayRows = records.PlayRows();
    ResetTable(ui->tableWidget, shownDayRows.size());
    for (int row = 0; row < shownDayRows.size(); ++row) {
        SetCentredCell(ui->tableWidget, row, 0, shownDayRows[row].name);
        // Empty cells have to exist here, because ShowDayTimes sets their text without checking
        // for a missing item.
        for (const int column : {1, 2})
            SetCentredCell(ui->tableWidget, row, column, QString());
    }
    ShowDayTimes();
}

void HPlanLogDialog::ShowDayTimes()
{
    const auto shown = [](const QString &time) { return time.isEmpty() ? tr("no record") : time; };
    for (int row = 0; row < shownDayRows.size(); ++row) {
        const HPlanLogRecords::PlayRow &play = shownDayRows[row];
        ui->tableWidget->item(row, 1)->setText(shown(play.startTime));
        // The failure is tested first: a failed row has an empty stop time too and would otherwise
        // read "no record".
        ui->tableWidget->item(row, 2)->setText(play.failed ? tr("Failed to load") : shown(play.stopTime));
    }
}

void HPlanLogDialog::ShowStatistics()
{
    const QStringList ids = records.PlayedIds();
    ResetTable(ui->tableWidget2, ids.size());
    for (int row = 0; row < ids.size(); ++row) {
        // A plan renamed between two plays has one row, with a count of 2 and the later name.
        // Plays with only one side recorded count as well.
        SetCentredCell(ui->tableWidget2, row, 0, records.NamePerId().value(ids[row]));
        SetCentredCell(ui->tableWidget2, row, 1, QString::number(records.PlayCountPerId().value(ids[row])));
    }
}

QLocale HPlanLogDialog::Locale() const
{
    return QLocale(language == QLatin1String("zh_CN") ? QLocale::Chinese : QLocale::English);
}
