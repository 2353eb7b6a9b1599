/*
 * Drives the plan log dialog through its child widgets, found by type and object name, and reads
 * back what its tables, labels and edits show. Before each test the fixture writes two day files
 * of log lines; View then asks for one day play by play, and Statistics for the number of plays
 * per plan over a range of days. The other tests switch the language or the translations and check
 * which texts, formats and selections follow.
 */
#include "HPlanLogDialog.h"

#include "ChineseCatalogues.h"

#include "HTools.h"
#include "PlanLogFiles.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QItemSelectionModel>
#include <QTableWidget>
#include <QScrollBar>
#include <QTimeEdit>

#include <QtPrinters.h>
#include <gtest/gtest.h>

using PlanLogFiles::Line;

namespace {

// A Wednesday, which the date label test expects by name.
const QDate May1(2024, 5, 1);
const QDate May2(2024, 5, 2);

class HPlanLogDialogTest : public ::testing::Test
{
protected:
    // The fixture's dialog already exists when this runs, so these files count only because the
    // dialog reads them on a query and not while it is built.
    void SetUp() override
    {
        const QString folder = Lumo::HTools::AppConfigLocation() + "/operationLogs";
        // On May 1 only P2 and P1 give a row: P2 begins and ends, P1 only begins. The failure of
        // P3 has no begin before it, one line has no id, one is of type lmprFile, and the last
        // carries the stamp of the next day.
        ASSERT_TRUE(PlanLogFiles::WriteDay(folder, May1, {
            Line("2024-05-01 09:00:00", "begin", "P2", "Lobby"),
            Line("2024-05-01 09:05:00", "begin", "P1", "Window"),
            Line("2024-05-01 09:10:00", "end", "P2", "Lobby"),
            Line("2024-05-01 09:11:00", "fail", "P3", "Broken"),
            Line("2024-05-01 09:12:00", "begin", "", "No id"),
            Line("2024-05-01 09:13:00", "begin", "R1", "clip", "lmprFile"),
            Line("2024-05-02 09:14:00", "begin", "P4", "Wrong day"),
        }));
        // The end of P1 lies in the second day's file: a view of May 1 lacks it, while the range
        // of both days pairs it with its begin.
        ASSERT_TRUE(PlanLogFiles::WriteDay(folder, May2, {Line("2024-05-02 18:00:00", "end", "P1", "Window")}));
    }

    // Widgets must keep their type and object name: findChild gives null for a mismatch, and the
    // tests use the result directly.
    template<class T>
    T *Child(const char *name) { return dialog.findChild<T *>(name); }

    // click() emits before it returns, so the tests read the table straight afterwards without
    // running an event loop.
    void View(const QDate &day)
    {
        Child<QCalendarWidget>("calendarWidget")->setSelectedDate(day);
        Child<QPushButton>("pushButtonView")->click();
    }

    void Statistics(const QDate &from, const QDate &to)
    {
        Child<QDateEdit>("dateEditStartDate")->setDate(from);
        Child<QDateEdit>("dateEditEndDate")->setDate(to);
        // With the whole day chosen, the time edits of the range take no part in the count.
        Child<QCheckBox>("checkBoxAllDay2")->setChecked(true);
        Child<QPushButton>("pushButtonStatistics")->click();
    }

    // The table's cells, row by row, joined by " | ".
    static QStringList Rows(QTableWidget *table)
    {
        QStringList rows;
        for (int row = 0; row < table->rowCount(); ++row) {
            QStringList cells;
            // Each cell needs an item, since item() gives null for a cell that was never set.
            for (int column = 0; column < table->columnCount(); ++column)
                cells << table->item(row, column)->text();
            rows << cells.join(" | ");
        }
        return rows;
    }

    HPlanLogDialog dialog{nullptr};
};

} // namespace

TEST_F(HPlanLogDialogTest, ViewListsThePlaysOfTheChosenDay)
{
    Child<QCheckBox>("checkBoxAllDay")->setChecked(true);
    View(May1);
    auto *table = Child<QTableWidget>("tableWidget");
    // Rows stand in the order of their begins, and a play whose end was not read shows "no record"
    // as its stop.
    EXPECT_EQ(Rows(table), QStringList({"Lobby | 2024-05-01 09:00:00 | 2024-05-01 09:10:00",
                                        "Window | 2024-05-01 09:05:00 | no record"}));
    EXPECT_EQ(table->item(0, 0)->textAlignment(), int(Qt::AlignHCenter | Qt::AlignVCenter));
}

TEST_F(HPlanLogDialogTest, TheTimeWindowCutsOffTheEnd)
{
    // The all-day box stays clear, so the window applies: the begin of Window at 09:05:00 lies on
    // its edge and is kept, while the end of Lobby at 09:10:00 falls outside and its row loses the
    // stop time.
    Child<QTimeEdit>("timeEditStart")->setTime(QTime(9, 0));
    Child<QTimeEdit>("timeEditEnd")->setTime(QTime(9, 5));
    View(May1);
    EXPECT_EQ(Rows(Child<QTableWidget>("tableWidget")),
              QStringList({"Lobby | 2024-05-01 09:00:00 | no record", "Window | 2024-05-01 09:05:00 | no record"}));
}

TEST_F(HPlanLogDialogTest, ADayWithoutAFileEmptiesTheTable)
{
    Child<QCheckBox>("checkBoxAllDay")->setChecked(true);
    // Fills two rows first, so that the zero below proves the table was emptied.
    View(May1);
    View(QDate(2024, 4, 30));
    EXPECT_EQ(Child<QTableWidget>("tableWidget")->rowCount(), 0);
}

TEST_F(HPlanLogDialogTest, StatisticsCountPlaysOverTheRangeAndAReversedRangeEmptiesThem)
{
    Statistics(May1, May2);
    auto *table = Child<QTableWidget>("tableWidget2");
    // Window began on the first day and ended on the second: one play. A line
    // of the second day in the first day's file counts too.
    EXPECT_EQ(Rows(table), QStringList({"Lobby | 1", "Window | 1", "Wrong day | 1"}));
    // Three rows are still in the table here, so a reversed range must clear them and not just add
    // nothing.
    Statistics(May2, May1);
    EXPECT_EQ(table->rowCount(), 0);
}

TEST_F(HPlanLogDialogTest, AllDayDisablesItsTimeEdits)
{
    EXPECT_TRUE(Child<QTimeEdit>("timeEditStart")->isEnabled());
    Child<QCheckBox>("checkBoxAllDay")->setChecked(true);
    EXPECT_FALSE(Child<QTimeEdit>("timeEditStart")->isEnabled());
    EXPECT_FALSE(Child<QTimeEdit>("timeEditEnd")->isEnabled());
    // Each box governs its own pair of edits: the statistics pair stays enabled until
    // checkBoxAllDay2 is ticked.
    EXPECT_TRUE(Child<QTimeEdit>("timeEditStartTime")->isEnabled());
    Child<QCheckBox>("checkBoxAllDay2")->setChecked(true);
    EXPECT_FALSE(Child<QTimeEdit>("timeEditEndTime")->isEnabled());
}

TEST_F(HPlanLogDialogTest, TheDateLabelFollowsTheLanguage)
{
    auto *label = Child<QLabel>("labelCalenbdar");
    Child<QCalendarWidget>("calendarWidget")->setSelectedDate(May1);
    // Before a call of SetLanguage the label names the weekday in Chinese.
    EXPECT_EQ(label->text(), QLocale(QLocale::Chinese).toString(May1, "yyyy-MM-dd dddd"));
    dialog.SetLanguage("en");
    EXPECT_EQ(label->text(), "2024-05-01 Wednesday");
    EXPECT_EQ(Child<QCalendarWidget>("calendarWidget")->locale().language(), QLocale::English);
    // A language other than the two the dialog's tests use leaves the label in English.
    dialog.SetLanguage("fr");
    EXPECT_EQ(label->text(), "2024-05-01 Wednesday");
    // RetranslateUi alone blanks the label and does not write the date back.
    dialog.RetranslateUi();
    EXPECT_EQ(label->text(), "");
}

TEST_F(HPlanLogDialogTest, TheCalendarMarksTheSelectedDayAfterALanguageChange)
{
    for (const char *language : {"en", "zh_CN"}) {
        SCOPED_TRACE(language);
        QLocale::setDefault(QLocale(QLocale::German)); // weeks from Monday, unlike both
        // Built after the default locale is set, so its calendar starts with Monday weeks and the
        // language change has to move today to another column.
        HPlanLogDialog fresh(nullptr);
        fresh.SetLanguage(language);
        // The name QCalendarWidget gives to its inner day grid.
        auto *days = fresh.findChild<QTableView *>("qt_calendar_calendarview");
        ASSERT_NE(days, nullptr);
        EXPECT_EQ(days->currentIndex().data().toInt(), QDate::currentDate().day());
    }
    // The default locale belongs to the whole process, so it is put back for the tests that
    // follow.
    QLocale::setDefault(QLocale::c());
}

TEST_F(HPlanLogDialogTest, StartsOnTodayWithTheLogFolderHidden)
{
    EXPECT_EQ(Child<QDateEdit>("dateEditStartDate")->date(), QDate::currentDate());
    EXPECT_EQ(Child<QDateEdit>("dateEditEndDate")->date(), QDate::currentDate());
    EXPECT_EQ(Child<QLineEdit>("lineEditPath")->text(), Lumo::HTools::AppConfigLocation() + "/operationLogs/");
    // The dialog is never shown here, so isVisible() would be false for every child; isHidden()
    // tells that this edit was hidden on purpose.
    EXPECT_TRUE(Child<QLineEdit>("lineEditPath")->isHidden());
    EXPECT_EQ(dialog.windowTitle(), "Plan Log");
}

// The table of the last View follows a switch either way, also after a
// Statistics, and keeps the row the operator selected.
TEST_F(HPlanLogDialogTest, TheDayTableFollowsALanguageSwitchEitherWay)
{
    Child<QCheckBox>("checkBoxAllDay")->setChecked(true);
    View(May1);
    Statistics(May1, May2);
    auto *table = Child<QTableWidget>("tableWidget");
    table->selectRow(1);
    const QStringList english = {"Lobby | 2024-05-01 09:00:00 | 2024-05-01 09:10:00",
                                 "Window | 2024-05-01 09:05:00 | no record"};
    {
        // The Chinese texts last as long as this object: after the block, the same RetranslateUi
        // call brings English back.
        const ChineseCatalogues catalogues;
        ASSERT_TRUE(catalogues.loaded);
        dialog.RetranslateUi();
        EXPECT_EQ(Rows(table), QStringList({english[0], QString::fromUtf8("Window | 2024-05-01 09:05:00 | 无记录")}));
        // Views the day again in Chinese, so that the switch back has to translate a cell that was
        // first filled in Chinese.
        View(May1);
    }
    table->selectRow(1);
    dialog.RetranslateUi();
    EXPECT_EQ(Rows(table), english);
    // The selection has to survive even though the cell texts were written anew.
    EXPECT_TRUE(table->selectionModel()->isRowSelected(1, QModelIndex()));
}

// The main window keeps the viewer: a switch either way reaches its title.
TEST_F(HPlanLogDialogTest, RetranslateUiBringsTheTitleIntoTheNewLanguageEitherWay)
{
    QString chinese;
    {
        const ChineseCatalogues catalogues;
        ASSERT_TRUE(catalogues.loaded);
        dialog.RetranslateUi();
        // Copied out, because the label is back in English by the time both titles are compared.
        chinese = Child<QLabel>("titleLabel")->text();
    }
    dialog.RetranslateUi();
    EXPECT_EQ(chinese, QString::fromUtf8("方案日志"));
    EXPECT_EQ(Child<QLabel>("titleLabel")->text(), "Plan Log");
}

TEST_F(HPlanLogDialogTest, TheStatisticsDatesFollowTheLanguage)
{
    auto *from = Child<QDateEdit>("dateEditStartDate");
    // Day 15 cannot be a month, so the order of the parts is plain in both formats.
    from->setDate(QDate(2026, 12, 15));
    dialog.SetLanguage("zh_CN");
    EXPECT_EQ(from->text(), "2026/12/15");
    dialog.SetLanguage("en");
    EXPECT_EQ(from->text(), "12/15/2026");
    EXPECT_EQ(Child<QDateEdit>("dateEditEndDate")->locale().language(), QLocale::English);
}

// A failed load shows as such, and a new result starts at its top.
TEST_F(HPlanLogDialogTest, AFailedLoadShowsAsSuchAndANewResultStartsAtItsTop)
{
    const QString folder = Lumo::HTools::AppConfigLocation() + "/operationLogs";
    const QDate may3(2024, 5, 3);
    QStringList lines;
    // Forty plays, each ending in the second it began, give enough rows to overflow the table's
    // height.
    for (int minute = 0; minute < 40; ++minute) {
        const QString stamp = QString("2024-05-03 10:%1:00").arg(minute, 2, 10, QChar('0'));
        lines << Line(stamp, "begin", "P1", "Lobby") << Line(stamp, "end", "P1", "Lobby");
    }
    // The failure closes the play of P2, so the end five minutes later adds no row: 40 plays and
    // one failure make 41.
    lines << Line("2024-05-03 11:00:00", "begin", "P2", "Broken") << Line("2024-05-03 11:00:00", "fail", "P2", "Broken")
          << Line("2024-05-03 11:05:00", "end", "P2", "Broken");
    ASSERT_TRUE(PlanLogFiles::WriteDay(folder, may3, lines));
    Child<QCheckBox>("checkBoxAllDay")->setChecked(true);
    // The table needs a real size and layout, or its scroll bar would have no range to test.
    dialog.resize(890, 680);
    dialog.show();
    View(may3);
    auto *table = Child<QTableWidget>("tableWidget");
    ASSERT_EQ(table->rowCount(), 41);
    EXPECT_EQ(Rows(table).last(), "Broken | 2024-05-03 11:00:00 | Failed to load");
    table->scrollToBottom();
    ASSERT_GT(table->verticalScrollBar()->value(), 0);
    // The same day again: even an unchanged result goes back to the first row.
    View(may3);
    EXPECT_EQ(table->verticalScrollBar()->value(), 0);
    Statistics(may3, may3);
    // A failed load has a row in the day table but is no play in the statistics.
    EXPECT_EQ(Rows(Child<QTableWidget>("tableWidget2")), QStringList{"Lobby | 40"});
}
