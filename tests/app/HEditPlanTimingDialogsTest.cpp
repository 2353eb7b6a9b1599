/*
 * Exercises the dialog that edits one plan timing record and the dialog that manages a list of
 * them. Data goes in through InitData(), the test acts on child widgets found by object name while
 * the dialog runs modally, and the outcome is read back from the dialog's records, with 1 as the
 * result for OK and 0 for Cancel. Where one dialog opens another, a ModalDialogs::Closer has to
 * exist beforehand to answer it. Both halves build on the same three plans and the same stored
 * record, which is expired and disabled so that defaults cannot pass for kept values.
 */
#include "HEditPlanTimingItemDialog.h"
#include "HEditPlanTimingListDialog.h"
#include "HMessageBox.h"
#include "HProgramPlan.h"

#include "ModalDialogs.h"
#include "TableTranslator.h"
#include "TestPatience.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Sets just the names, so tests take ids from the returned plans. The order matters: the first
// plan is the one selected for a new record or when no plan matches.
QList<HProgramPlan> Plans()
{
    QList<HProgramPlan> plans;
    for (const char *name : {"Morning", "Lunch", "Evening"}) {
        plans.append(HProgramPlan());
        plans.last().name = name;
    }
    return plans;
}

template<class T>
T *Child(QWidget &parent, const char *name)
{
    // The lookup also covers nested children. A missing name is reported here, but the null
    // pointer is still returned, since a fatal gtest assertion needs a void function.
    T *child = parent.findChild<T *>(name);
    EXPECT_NE(child, nullptr) << name;
    return child;
}

void Click(QWidget &dialog, const char *button)
{
    // Searching by the base class covers push buttons, radio buttons and check boxes alike.
    // click() has no effect on a disabled button, and on a check box it toggles the mark.
    Child<QAbstractButton>(dialog, button)->click();
}

// Runs the item dialog, does `edit` inside it, then presses OK.
int EditAndConfirm(HEditPlanTimingItemDialog &dialog, const std::function<void()> &edit = {})
{
    return ModalDialogs::ExecWith(dialog, [&] {
        // Calling an empty std::function would throw, so the default argument means confirming
        // without edits.
        if (edit)
            edit();
        Click(dialog, "pushButtonOk");
    });
}

// A record whose values differ from those of a new one: a past date range, a fixed time and
// `enabled` off. Its week is unlimited although Tuesday (2) is stored, so the day shows up again
// once a test restricts the week.
PlanTimingItem Stored(const HProgramPlan &plan)
{
    PlanTimingItem item;
    item.name = "Lunch switch";
    item.planId = plan.id;
    item.planName = plan.name;
    item.time = QTime(11, 45, 30);
    item.dateUnlimited = false;
    item.startDate = QDate(2020, 1, 1);
    item.endDate = QDate(2020, 1, 31);
    item.weekdays = {2};
    item.enabled = false;
    item.dateText = "2020/01/01 - 2020/01/31";
    item.weekText = "Unlimited week";
    return item;
}

} // namespace

TEST(HEditPlanTimingItemDialog, ANewRecordStartsAsPlayPlanTodayNowUnlimitedOnTheFirstPlan)
{
    const QList<HProgramPlan> plans = Plans();
    // Taken before the dialog exists, so the time it shows must lie between this one and the
    // moment of the check.
    const QTime before = QTime::currentTime();
    HEditPlanTimingItemDialog dialog(nullptr);
    dialog.InitData(&plans, nullptr);

    EXPECT_EQ(dialog.windowTitle(), "Timing Setting");
    EXPECT_EQ(Child<QLineEdit>(dialog, "lineEditName")->text(), "Play plan");
    EXPECT_EQ(Child<QLineEdit>(dialog, "lineEditName")->maxLength(), 50);
    auto *combo = Child<QComboBox>(dialog, "comboBoxPlan");
    ASSERT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "Morning");
    EXPECT_EQ(combo->itemData(2).toString(), plans[2].id);
    const QTime shown = Child<QDateTimeEdit>(dialog, "dateTimeEdit")->time();
    // Compared in whole seconds in case the field drops milliseconds: if `before` is 10:00:00.700
    // and the field holds 10:00:00.000, both give 36000.
    EXPECT_GE(shown.msecsSinceStartOfDay() / 1000, before.msecsSinceStartOfDay() / 1000);
    EXPECT_LE(shown, QTime::currentTime());
    for (const char *edit : {"dateEditStart", "dateEditEnd"}) {
        EXPECT_EQ(Child<QDateEdit>(dialog, edit)->date(), QDate::currentDate()) << edit;
        EXPECT_EQ(Child<QDateEdit>(dialog, edit)->minimumDate(), QDate::currentDate()) << edit;
        // The dates are filled in but locked, as a new record has no date restriction.
        EXPECT_FALSE(Child<QDateEdit>(dialog, edit)->isEnabled()) << edit;
    }
    EXPECT_TRUE(Child<QRadioButton>(dialog, "radioButtonDateUnlimit")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "radioButtonWeekUnlimited")->isChecked());
    EXPECT_FALSE(Child<QCheckBox>(dialog, "checkBoxMonday")->isEnabled());

    // Confirms without any edit, so the record below shows what the defaults alone produce.
    ASSERT_EQ(EditAndConfirm(dialog), 1);
    const PlanTimingItem *record = dialog.GetTimingItem();
    EXPECT_EQ(record->planId, plans[0].id);
    EXPECT_EQ(record->planName, "Morning");
    EXPECT_TRUE(record->enabled);
    EXPECT_EQ(record->dateText, "Unlimited date");
    EXPECT_EQ(record->weekText, "Unlimited week");
}

TEST(HEditPlanTimingItemDialog, ChoosingOneRestrictionSetsTheOtherToUnlimited)
{
    const QList<HProgramPlan> plans = Plans();
    HEditPlanTimingItemDialog dialog(nullptr);
    dialog.InitData(&plans, nullptr);
    ASSERT_EQ(EditAndConfirm(dialog,
                             [&] {
                                 // The date and week restrictions exclude each other. Specifying
                                 // the date unlocks its fields, and specifying the week afterwards
                                 // locks them again and moves the date choice back to unlimited.
                                 Click(dialog, "radioButtonDateSpecify");
                                 EXPECT_TRUE(Child<QDateEdit>(dialog, "dateEditStart")->isEnabled());
                                 Click(dialog, "radioButtonWeekSpecify");
                                 EXPECT_FALSE(Child<QDateEdit>(dialog, "dateEditStart")->isEnabled());
                                 EXPECT_TRUE(Child<QRadioButton>(dialog, "radioButtonDateUnlimit")->isChecked());
                                 // Clicked out of order on purpose: the record lists the days by
                                 // number, 1 for Monday and 3 for Wednesday, not in the order of
                                 // the clicks.
                                 Click(dialog, "checkBoxWednesday");
                                 Click(dialog, "checkBoxMonday");
                             }),
              1);
    const PlanTimingItem *record = dialog.GetTimingItem();
    EXPECT_TRUE(record->dateUnlimited);
    EXPECT_EQ(record->dateText, "Unlimited date");
    EXPECT_FALSE(record->weekUnlimited);
    EXPECT_EQ(record->weekdays, QList<int>({1, 3}));
    EXPECT_EQ(record->weekText, "Monday,Wednesday");

    // And back: a specified date leaves the week unlimited, its boxes keep their marks.
    HEditPlanTimingItemDialog again(nullptr);
    // Loads the record just confirmed, so the week restriction has to survive the round trip
    // before it is switched off.
    again.InitData(&plans, record);
    EXPECT_TRUE(Child<QCheckBox>(again, "checkBoxMonday")->isEnabled());
    ASSERT_EQ(EditAndConfirm(again, [&] { Click(again, "radioButtonDateSpecify"); }), 1);
    EXPECT_FALSE(again.GetTimingItem()->dateUnlimited);
    EXPECT_TRUE(again.GetTimingItem()->weekUnlimited);
    EXPECT_EQ(again.GetTimingItem()->weekText, "Unlimited week");
    // The days stay in the record while weekUnlimited says they do not apply, so `weekdays` alone
    // does not tell whether a restriction is in force.
    EXPECT_EQ(again.GetTimingItem()->weekdays, QList<int>({1, 3}));
    // Neither dialog touched the dates, so both ends are still the day a new record starts with.
    const QString today = QDate::currentDate().toString("yyyy/MM/dd");
    EXPECT_EQ(again.GetTimingItem()->dateText, today + " - " + today);
}

TEST(HEditPlanTimingItemDialog, WeekNamesComeFromTheDialogsOwnCatalogue)
{
    // The catalogue translates the dialog's day names; the day-name helper's context has none.
    TableTranslator german("HEditPlanTimingItemDialog", {{"Monday", "Montag"}, {"Sunday", "Sonntag"}});
    // Installed before the dialog is built and kept through OK, because that is when the week text
    // is put together.
    QCoreApplication::installTranslator(&german);
    const QList<HProgramPlan> plans = Plans();
    HEditPlanTimingItemDialog dialog(nullptr);
    dialog.InitData(&plans, nullptr);
    const int result = EditAndConfirm(dialog, [&] {
        Click(dialog, "radioButtonWeekSpecify");
        // Sunday is clicked first but comes last in the text, as the week runs from Monday to
        // Sunday.
        Click(dialog, "checkBoxSunday");
        Click(dialog, "checkBoxMonday");
    });
    // Taken out before the text is read, so the German names below show that it was fixed on
    // confirming, not translated on reading.
    QCoreApplication::removeTranslator(&german);
    ASSERT_EQ(result, 1);
    EXPECT_EQ(dialog.GetTimingItem()->weekText, "Montag,Sonntag");
}

TEST(HEditPlanTimingItemDialog, AStoredRecordComesBackAsItWas)
{
    QList<HProgramPlan> plans = Plans();
    const PlanTimingItem stored = Stored(plans[1]);
    // With the id unchanged, the dialog has to find the plan by id and take over its new name.
    plans[1].name = "Lunch menu"; // renamed after the record was made

    HEditPlanTimingItemDialog dialog(nullptr);
    dialog.InitData(&plans, &stored);
    // A date edit pulls values below its minimum up to that minimum, so the limit of today used
    // for new records must not apply to a stored range.
    EXPECT_EQ(Child<QDateEdit>(dialog, "dateEditStart")->date(), QDate(2020, 1, 1)) << "an expired range is shown";
    ASSERT_EQ(EditAndConfirm(dialog), 1);

    const PlanTimingItem *record = dialog.GetTimingItem();
    EXPECT_EQ(record->planId, stored.planId) << "the record stays with its plan";
    EXPECT_EQ(record->planName, "Lunch menu");
    EXPECT_EQ(record->name, stored.name);
    EXPECT_EQ(record->time, stored.time);
    EXPECT_EQ(record->startDate, stored.startDate);
    EXPECT_EQ(record->endDate, stored.endDate);
    EXPECT_EQ(record->dateText, stored.dateText);
    EXPECT_FALSE(record->enabled) << "confirming does not touch `enabled`";
}

TEST(HEditPlanTimingItemDialog, ThePlanIsFoundByIdThenByName)
{
    const QList<HProgramPlan> plans = Plans();
    struct Case { const char *name; QString planId; QString planName; QString want; };
    // The id wins over the name: the id of Evening with the name Morning selects Evening. An empty
    // or unknown id falls back to the name, and if that is unknown too, the first plan is
    // selected.
    const Case cases[] = {
        {"id, stale name", plans[2].id, "Morning", "Evening"},
        {"unknown id, known name", "gone", "Lunch", "Lunch"},
        {"neither", "gone", "Gone too", "Morning"},
        {"no id, known name", "", "Evening", "Evening"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        PlanTimingItem item;
        item.planId = c.planId;
        item.planName = c.planName;
        HEditPlanTimingItemDialog dialog(nullptr);
        dialog.InitData(&plans, &item);
        EXPECT_EQ(Child<QComboBox>(dialog, "comboBoxPlan")->currentText(), c.want);
    }
}

TEST(HEditPlanTimingItemDialog, AnEndBeforeTheStartIsRefusedWithAMessage)
{
    const QList<HProgramPlan> plans = Plans();
    PlanTimingItem item = Stored(plans[0]);
    // Only one day apart, so the smallest wrong range is already refused.
    item.startDate = QDate(2030, 5, 2);
    item.endDate = QDate(2030, 5, 1);
    HEditPlanTimingItemDialog dialog(nullptr);
    dialog.InitData(&plans, &item);

    QString message;
    // Must exist before OK is pressed: the message box opens inside that click, which does not
    // return until the box is answered.
    ModalDialogs::Closer closer([&](QDialog *box) {
        if (auto *messageBox = qobject_cast<HMessageBox *>(box)) {
            // Gathers the text of the box's labels, so the test need not know which of them shows
            // the message.
            for (QLabel *label : messageBox->findChildren<QLabel *>())
                message += label->text();
            messageBox->findChild<QPushButton *>("messageButton1")->click();
        }
    });
    const int result = ModalDialogs::ExecWith(dialog, [&] {
        Click(dialog, "pushButtonOk");
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        // A refused OK leaves the record as loaded.
        EXPECT_EQ(dialog.GetTimingItem()->name, item.name);
        EXPECT_EQ(dialog.GetTimingItem()->endDate, item.endDate);
        // Makes both dates equal, the lower limit of what is accepted, so the second OK closes the
        // dialog.
        Child<QDateEdit>(dialog, "dateEditEnd")->setDate(item.startDate);
        Click(dialog, "pushButtonOk");
    });
    EXPECT_TRUE(message.contains("The end date cannot be less than the start date")) << qPrintable(message);
    // One box for two presses of OK, so the second press raised no message.
    EXPECT_EQ(closer.Seen().count("HMessageBox"), 1);
    ASSERT_EQ(result, 1) << "equal dates are accepted";
    EXPECT_EQ(dialog.GetTimingItem()->dateText, "2030/05/02 - 2030/05/02");
}

TEST(HEditPlanTimingItemDialog, CancelLeavesTheRecord)
{
    const QList<HProgramPlan> plans = Plans();
    const PlanTimingItem item = Stored(plans[0]);
    HEditPlanTimingItemDialog dialog(nullptr);
    dialog.InitData(&plans, &item);
    EXPECT_EQ(ModalDialogs::ExecWith(dialog,
                                     [&] {
                                         Child<QLineEdit>(dialog, "lineEditName")->setText("changed");
                                         Click(dialog, "pushButtonCancel");
                                     }),
              0);
    // The typed name stayed in the field and was dropped along with the dialog.
    EXPECT_EQ(dialog.GetTimingItem()->name, item.name);
}

namespace {

class HEditPlanTimingListDialogTest : public ::testing::Test
{
protected:
    HEditPlanTimingListDialogTest()
    {
        // Yields Switch 1 on Morning and Switch 3 on Evening, both enabled, and Switch 2 on Lunch,
        // disabled. The mixed states let a test notice a flag that changed or moved to another
        // row.
        for (int i = 0; i < 3; ++i) {
            PlanTimingItem item = Stored(plans[i]);
            item.name = QString("Switch %1").arg(i + 1);
            item.enabled = i != 1;
            items.append(item);
        }
        // Passes the addresses of both lists. They are declared before the dialog and therefore
        // outlive it.
        dialog.InitData(&items, &plans);
    }

    QTableWidget *Table() { return Child<QTableWidget>(dialog, "tableWidget"); }
    QString Text(int row, int column) { return Table()->item(row, column)->text(); }
    Qt::CheckState State(int row) { return Table()->item(row, HEditPlanTimingListDialog::StateColumn)->checkState(); }
    // Reads the dialog's records instead of the table, so tests can check that the two agree.
    QStringList Names()
    {
        QStringList names;
        for (const PlanTimingItem &item : dialog.GetTimingItems())
            names << item.name;
        return names;
    }

    // Answers the item dialog that `open` brings up: `edit` inside it, then OK.
    void ThroughItemDialog(const std::function<void()> &open,
                           const std::function<void(HEditPlanTimingItemDialog &)> &edit, bool confirm = true)
    {
        // Put in place before open() runs, because the answer must come while the item dialog is
        // up. Other dialogs are not answered here, but they make the check of Seen() fail.
        ModalDialogs::Closer closer([&](QDialog *shown) {
            auto *itemDialog = qobject_cast<HEditPlanTimingItemDialog *>(shown);
            if (!itemDialog)
                return;
            edit(*itemDialog);
            Click(*itemDialog, confirm ? "pushButtonOk" : "pushButtonCancel");
        });
        open();
        // Compares the whole list, so a missing dialog, a second one or one of another class fails
        // alike.
        EXPECT_EQ(closer.Seen(), QStringList{"HEditPlanTimingItemDialog"});
    }

    QList<HProgramPlan> plans = Plans();
    QList<PlanTimingItem> items;
    HEditPlanTimingListDialog dialog{nullptr};
};

} // namespace

TEST_F(HEditPlanTimingListDialogTest, ShowsOneReadOnlyRowPerRecordInListOrder)
{
    EXPECT_EQ(dialog.windowTitle(), "Plan Timing Switch Setting");
    ASSERT_EQ(Table()->rowCount(), 3);
    ASSERT_EQ(Table()->columnCount(), 6);
    // The cells of row 1: Switch 2 on Lunch, whose stored day stays hidden behind the unlimited
    // week.
    const QStringList want = {"Switch 2", "Lunch", "11:45:30", "2020/01/01 - 2020/01/31", "Unlimited week", "enable"};
    for (int column = 0; column < 6; ++column) {
        SCOPED_TRACE(column);
        QTableWidgetItem *cell = Table()->item(1, column);
        EXPECT_EQ(cell->text(), want[column]);
        EXPECT_FALSE(cell->flags() & Qt::ItemIsEditable);
        // The last column holds the check box, so the tool tip and alignment are checked for the
        // text columns alone.
        if (column < 5) {
            EXPECT_EQ(cell->toolTip(), want[column]);
            EXPECT_EQ(cell->textAlignment(), int(Qt::AlignCenter));
        }
    }
    EXPECT_EQ(Text(0, 0), "Switch 1");
    EXPECT_EQ(Text(2, 0), "Switch 3");
    // Only the second record was built disabled, so the boxes must differ between rows.
    EXPECT_EQ(State(0), Qt::Checked);
    EXPECT_EQ(State(1), Qt::Unchecked);
    EXPECT_EQ(Names(), QStringList({"Switch 1", "Switch 2", "Switch 3"}));
}

TEST_F(HEditPlanTimingListDialogTest, CancelAfterADeleteLeavesTheCallersList)
{
    const int result = ModalDialogs::ExecWith(dialog, [&] {
        Table()->setCurrentCell(1, 0);
        Click(dialog, "pushButtonDelete");
        EXPECT_EQ(Table()->rowCount(), 2);
        // The deletion reaches the dialog's records at once, before OK or Cancel is pressed.
        EXPECT_EQ(Names(), QStringList({"Switch 1", "Switch 3"}));
        Click(dialog, "pushButtonCancel");
    });
    EXPECT_EQ(result, 0);
    // The dialog works on its own list; the caller's is untouched even though the deletion had
    // already taken effect inside.
    EXPECT_EQ(items.size(), 3);
}

TEST_F(HEditPlanTimingListDialogTest, StateBoxesAreTheRecordsEnabledFlags)
{
    struct Case { const char *name; std::function<void()> act; QList<bool> enabled; };
    // The lambdas look up the table cell when they run, not here, because InitData() fills the
    // table again before each case.
    const Case cases[] = {
        {"Disable all", [&] { Click(dialog, "pushButtonDisableAll"); }, {false, false, false}},
        {"Enable all", [&] { Click(dialog, "pushButtonEnableAll"); }, {true, true, true}},
        {"one box unchecked",
         [&] { Table()->item(2, HEditPlanTimingListDialog::StateColumn)->setCheckState(Qt::Unchecked); },
         {true, false, false}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Brings back the fixture's flags (true, false, true). The last case needs this:
        // unchecking row 2 must give true, false, false, not a change to the result of Enable all.
        dialog.InitData(&items, &plans);
        const int result = ModalDialogs::ExecWith(dialog, [&] {
            c.act();
            Click(dialog, "pushButtonOk");
        });
        ASSERT_EQ(result, 1);
        QList<bool> enabled;
        for (const PlanTimingItem &item : dialog.GetTimingItems())
            enabled << item.enabled;
        EXPECT_EQ(enabled, c.enabled);
        // True for the last two cases, where at least one flag is set, and false after Disable
        // all.
        EXPECT_EQ(PlanTimingItem::AnyEnabled(dialog.GetTimingItems()), c.enabled.contains(true))
            << "the plan timing timer runs exactly while one is enabled";
    }
}

TEST_F(HEditPlanTimingListDialogTest, AddAppendsAnEnabledRecordOnlyWhenConfirmed)
{
    // First round: the name is typed but the item dialog is cancelled, so neither the table nor
    // the records may grow.
    ThroughItemDialog([&] { Click(dialog, "pushButtonAdd"); },
                      [](HEditPlanTimingItemDialog &item) { Child<QLineEdit>(item, "lineEditName")->setText("Night"); },
                      false);
    EXPECT_EQ(Table()->rowCount(), 3);
    EXPECT_EQ(Names().size(), 3);

    ThroughItemDialog([&] { Click(dialog, "pushButtonAdd"); },
                      [](HEditPlanTimingItemDialog &item) {
                          // The blanks around the name are expected to be gone in the stored
                          // record.
                          Child<QLineEdit>(item, "lineEditName")->setText("  Night  ");
                          Child<QComboBox>(item, "comboBoxPlan")->setCurrentIndex(2);
                      });
    ASSERT_EQ(Table()->rowCount(), 4);
    EXPECT_EQ(Names(), QStringList({"Switch 1", "Switch 2", "Switch 3", "Night"}));
    EXPECT_EQ(Text(3, 1), "Evening");
    EXPECT_EQ(State(3), Qt::Checked);
    // The new record is enabled without any action by the user, unlike an edited one, which keeps
    // its flag.
    EXPECT_TRUE(dialog.GetTimingItems().last().enabled);
    EXPECT_EQ(dialog.GetTimingItems().last().planId, plans[2].id);
}

TEST_F(HEditPlanTimingListDialogTest, DoubleClickEditsThatRowAndKeepsItsState)
{
    dialog.show();
    // The clicks are aimed through the view's geometry, so the window has to be on screen first.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog, TestPatience::EffectMs));
    QTableWidget *table = Table();
    const QPoint cell = table->visualItemRect(table->item(1, 3)).center();
    ThroughItemDialog(
        [&] {
            // A plain click comes first, as with a real mouse, and makes row 1 the current one
            // before the double click.
            QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
            QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell);
        },
        [](HEditPlanTimingItemDialog &item) {
            EXPECT_EQ(Child<QLineEdit>(item, "lineEditName")->text(), "Switch 2");
            Child<QLineEdit>(item, "lineEditName")->setText("Lunch, weekdays");
            Click(item, "radioButtonWeekSpecify");
            Click(item, "checkBoxFriday");
        });
    // An open cell editor would be a line edit inside the table.
    EXPECT_EQ(table->findChild<QLineEdit *>(), nullptr) << "no cell goes into text editing";
    EXPECT_EQ(Text(1, 0), "Lunch, weekdays");
    EXPECT_EQ(Text(1, 0), table->item(1, 0)->toolTip());
    // The record came in with a date range; choosing a week restriction in the item dialog turned
    // the date to unlimited.
    EXPECT_EQ(Text(1, 3), "Unlimited date");
    // Just Friday was clicked: Tuesday was already stored in the record and took effect again with
    // the restriction, giving days 2 and 5.
    EXPECT_EQ(Text(1, 4), "Tuesday,Friday");
    // Switch 2 was disabled before the edit, and confirming the item dialog must not enable it.
    EXPECT_EQ(State(1), Qt::Unchecked);
    EXPECT_FALSE(dialog.GetTimingItems()[1].enabled);
    EXPECT_EQ(dialog.GetTimingItems()[1].weekdays, QList<int>({2, 5}));
    EXPECT_EQ(Names(), QStringList({"Switch 1", "Lunch, weekdays", "Switch 3"}));
}

TEST_F(HEditPlanTimingListDialogTest, EditAndDeleteNeedACurrentRowAndDeleteAllEmptiesAll)
{
    // Notes the dialogs that come up; an empty list afterwards shows that Edit opened none.
    ModalDialogs::Closer closer;
    // Clears the current cell, so Edit and Delete have no row to work on.
    Table()->setCurrentCell(-1, -1);
    Click(dialog, "pushButtonEdit");
    Click(dialog, "pushButtonDelete");
    EXPECT_TRUE(closer.Seen().isEmpty());
    EXPECT_EQ(Table()->rowCount(), 3);

    Click(dialog, "pushButtonDeleteAll");
    EXPECT_EQ(Table()->rowCount(), 0);
    EXPECT_TRUE(dialog.GetTimingItems().isEmpty());
    // Pressed again on an empty table, where neither button may fail or bring a record back.
    Click(dialog, "pushButtonDeleteAll");
    Click(dialog, "pushButtonEnableAll");
    EXPECT_TRUE(dialog.GetTimingItems().isEmpty());
}

// A record confirmed in one language shows its restrictions in the language in
// use now: the texts stored with it are not shown.
TEST(HEditPlanTimingListDialog, RestrictionsShowInTheLanguageInUse)
{
    // The texts sit in the item dialog's context, so the list dialog has to look them up there and
    // not under its own name.
    TableTranslator chinese("HEditPlanTimingItemDialog", {{"Unlimited date", "不限日期"},
                                                          {"Unlimited week", "不限星期"},
                                                          {"Monday", "星期一"}});
    // Installed around InitData() alone, since that call fills the table cells checked below.
    QCoreApplication::installTranslator(&chinese);
    const QList<HProgramPlan> plans = Plans();
    PlanTimingItem unlimited = Stored(plans[0]);
    unlimited.dateUnlimited = true;
    // The stored texts are English on purpose: a table that showed them would differ from the
    // Chinese expected below.
    unlimited.dateText = "Unlimited date";
    PlanTimingItem weekdays = Stored(plans[1]);
    weekdays.dateUnlimited = true;
    // Restricts the second record to Monday (1), so a day name is covered besides the two
    // unlimited texts.
    weekdays.weekUnlimited = false;
    weekdays.weekdays = {1};
    weekdays.weekText = "Monday";
    const QList<PlanTimingItem> items = {unlimited, weekdays};
    HEditPlanTimingListDialog dialog(nullptr);
    dialog.InitData(&items, &plans);
    QCoreApplication::removeTranslator(&chinese);
    auto *table = Child<QTableWidget>(dialog, "tableWidget");
    EXPECT_EQ(table->item(0, 3)->text(), "不限日期");
    EXPECT_EQ(table->item(0, 4)->text(), "不限星期");
    EXPECT_EQ(table->item(1, 4)->text(), "星期一");
}
