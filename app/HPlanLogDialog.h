#pragma once

#include "HBaseDialog.h"
#include "HPlanLogRecords.h"

#include <QDate>
#include <QTime>

#include <memory>

namespace Ui {
class HPlanLogDialog;
}

// The plan log viewer: "Log Check" lists the plays of plans on one day with
// their start and stop times; "Log Statistics" counts the plays per plan over
// a range of days. It reads the operation log files and never writes them.
class HPlanLogDialog : public HBaseDialog
{
    Q_OBJECT

public:
    explicit HPlanLogDialog(QWidget *parent);
    ~HPlanLogDialog() override;

    // "zh_CN" gives the calendar and the date label Chinese, anything else English.
    void SetLanguage(const QString &language);
    // The date label stays blank until the selection changes or the next opening.
    void RetranslateUi();

private slots:
    void SetCalendarLabelSlot();
    void on_pushButtonView_clicked();
    void on_pushButtonStatistics_clicked();
    void on_checkBoxAllDay_toggled(bool checked);
    void on_checkBoxAllDay2_toggled(bool checked);

private:
    static QString TitleText();
    void ConnectForm();
    void SetUpTables();
    void LoadDayRecords();
    void LoadRangeRecords();
    void ShowDayRecords();
    // The times of the rows shown, in the current language where one has no record.
    void ShowDayTimes();
    void ShowStatistics();
    QLocale Locale() const;

    std::unique_ptr<Ui::HPlanLogDialog> ui;
    QString language;
    bool dayAllDay = false;
    bool rangeAllDay = false;
    QTime dayStartTime;
    QTime dayStopTime;
    QDate rangeStartDate;
    QDate rangeEndDate;
    QTime rangeStartTime;
    QTime rangeStopTime;
    HPlanLogRecords records;
    QList<HPlanLogRecords::PlayRow> shownDayRows; // the rows of the last "View"
};
