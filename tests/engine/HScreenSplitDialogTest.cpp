/*
 * Runs the dialog modally and compares its public result fields after each way of closing it. Most
 * tests go through RunAndClick, which lets a test change the inputs while the dialog is open,
 * clicks one button and hands back the result of the run. Widgets are found by object name, so
 * these names tie the tests to the dialog's form. The last two tests read texts instead of
 * results, once with a translator present during construction and once with a language switch
 * after a run.
 */
#include "ChineseCatalogues.h"
#include "HScreenSplitDialog.h"
#include "ModalDialogs.h"
#include "TableTranslator.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Gives null when no child of type T carries that object name. Callers here mostly use the result
// unchecked, so a widget renamed in the dialog has to be renamed in the tests as well.
template <typename T>
T *Child(HScreenSplitDialog &dialog, const char *name)
{
    return dialog.findChild<T *>(name);
}

// The button is looked up as QAbstractButton, which lets one helper serve both the push buttons
// and the close button of the title bar. The optional step runs inside the modal run and before
// the click, so its edits are what the button acts on.
int RunAndClick(HScreenSplitDialog &dialog, const char *buttonName, const std::function<void()> &before = {})
{
    auto *button = Child<QAbstractButton>(dialog, buttonName);
    return ModalDialogs::ExecWith(dialog, [&dialog, button, before] {
        if (before)
            before();
        QTest::mouseClick(button, Qt::LeftButton);
    });
}

} // namespace

TEST(HScreenSplitDialog, OkInEqualDivisionRecordsRowAsColumnsAndLineAsRows)
{
    struct Case { int row; int line; int columns; int rows; };
    // Equal numbers cannot reveal swapped fields; the second case can: 3 in spinBox_row must come
    // out as columnCount 3, and 2 in spinBox_line as rowCount 2.
    const Case cases[] = {{1, 1, 1, 1}, {3, 2, 3, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.row);
        HScreenSplitDialog dialog(nullptr);
        const int result = RunAndClick(dialog, "pushButtonOK", [&] {
            Child<QSpinBox>(dialog, "spinBox_row")->setValue(c.row);
            Child<QSpinBox>(dialog, "spinBox_line")->setValue(c.line);
        });
        // 1 is QDialog::Accepted; the cancel test below expects 0, QDialog::Rejected.
        EXPECT_EQ(result, 1);
        EXPECT_TRUE(dialog.equalDivision);
        EXPECT_EQ(dialog.columnCount, c.columns);
        EXPECT_EQ(dialog.rowCount, c.rows);
        EXPECT_EQ(dialog.batchWidth, 0);
        EXPECT_EQ(dialog.batchNumber, 0);
    }
}

TEST(HScreenSplitDialog, OkInBatchModeRecordsTheBatchAndKeepsTheCounts)
{
    HScreenSplitDialog dialog(nullptr);
    // This first run in the default mode stores the counts 1 and 1. Without it they would still be
    // 0, and the test could not show that the batch run leaves earlier counts alone.
    ASSERT_EQ(RunAndClick(dialog, "pushButtonOK"), 1);

    const int result = RunAndClick(dialog, "pushButtonOK", [&] {
        QTest::mouseClick(Child<QRadioButton>(dialog, "radioButton_Batch"), Qt::LeftButton);
    });

    EXPECT_EQ(result, 1);
    EXPECT_FALSE(dialog.equalDivision);
    // The test enters no numbers, so these are the starting values of the batch spin boxes: 1920,
    // 1080 and 1.
    EXPECT_EQ(dialog.batchWidth, 1920);
    EXPECT_EQ(dialog.batchHeight, 1080);
    EXPECT_EQ(dialog.batchNumber, 1);
    EXPECT_EQ(dialog.columnCount, 1);
    EXPECT_EQ(dialog.rowCount, 1);
}

TEST(HScreenSplitDialog, CancelAndTheTitleBarCloseRecordNothing)
{
    for (const char *name : {"pushButtonCancel", "closeBtn"}) {
        SCOPED_TRACE(name);
        HScreenSplitDialog dialog(nullptr);
        // Both edits would leave a trace if closing stored anything: the 4 in columnCount, the
        // batch mode in the three batch fields.
        const int result = RunAndClick(dialog, name, [&] {
            Child<QSpinBox>(dialog, "spinBox_row")->setValue(4);
            QTest::mouseClick(Child<QRadioButton>(dialog, "radioButton_Batch"), Qt::LeftButton);
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(dialog.columnCount, 0);
        EXPECT_EQ(dialog.rowCount, 0);
        EXPECT_EQ(dialog.batchWidth, 0);
        EXPECT_EQ(dialog.batchHeight, 0);
        EXPECT_EQ(dialog.batchNumber, 0);
    }
}

TEST(HScreenSplitDialog, PanelsFollowTheRadioButtons)
{
    HScreenSplitDialog dialog(nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Create screen");
    EXPECT_EQ(dialog.parent(), nullptr);
    auto *split = Child<QWidget>(dialog, "widget_Split");
    auto *batch = Child<QWidget>(dialog, "widget_Batch");
    // Before the dialog is shown isVisible() is false for each child, so only isHidden() can tell
    // the panel that was hidden on purpose from the other.
    EXPECT_FALSE(split->isHidden());
    EXPECT_TRUE(batch->isHidden());

    ModalDialogs::ExecWith(dialog, [&] {
        QTest::mouseClick(Child<QRadioButton>(dialog, "radioButton_Batch"), Qt::LeftButton);
        EXPECT_TRUE(split->isHidden());
        EXPECT_TRUE(batch->isVisible());
        QTest::mouseClick(Child<QRadioButton>(dialog, "radioButton_Split"), Qt::LeftButton);
        EXPECT_TRUE(split->isVisible());
        EXPECT_TRUE(batch->isHidden());
        // No button is clicked in this run, so the callback has to end the modal loop itself.
        dialog.reject();
    });
    EXPECT_TRUE(dialog.equalDivision);
}

TEST(HScreenSplitDialog, SpinBoxesStopAtTheirLimits)
{
    struct Case { const char *name; int minimum; int maximum; int value; };
    const Case cases[] = {
        {"spinBox_Width", 64, 61440, 1920}, {"spinBox_Height", 64, 61440, 1080}, {"spinBox_num", 1, 35640, 1},
        {"spinBox_line", 1, 61440, 1},      {"spinBox_row", 1, 35640, 1},
    };
    HScreenSplitDialog dialog(nullptr);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto *box = Child<QSpinBox>(dialog, c.name);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->value(), c.value);
        // QSpinBox clamps a value outside its range, so one step past each end reveals the exact
        // limit: for spinBox_Width 61441 becomes 61440, and 63 becomes 64.
        box->setValue(c.maximum + 1);
        EXPECT_EQ(box->value(), c.maximum);
        box->setValue(c.minimum - 1);
        EXPECT_EQ(box->value(), c.minimum);
    }
}

TEST(HScreenSplitDialog, TextsComeFromTheDialogsCatalogue)
{
    TableTranslator catalogue("HScreenSplitDialog", {{"Create screen", "Bildschirm anlegen"}, {"Batch creation", "Stapel"}});
    QCoreApplication::installTranslator(&catalogue);
    HScreenSplitDialog dialog(nullptr);
    // The translator is present only while the constructor runs. The dialog gets no events before
    // the checks, so the German texts must have been set during construction.
    QCoreApplication::removeTranslator(&catalogue);
    EXPECT_EQ(dialog.findChild<QLabel *>("titleLabel")->text(), "Bildschirm anlegen");
    EXPECT_EQ(Child<QRadioButton>(dialog, "radioButton_Batch")->text(), "Stapel");
}

// The dialog is kept and run again: a switch after a run reaches its title and
// its texts, either way.
TEST(HScreenSplitDialog, ALanguageSwitchAfterARunRetranslatesTitleAndTexts)
{
    HScreenSplitDialog dialog(nullptr);
    RunAndClick(dialog, "pushButtonCancel");
    const auto shown = [&dialog] {
        return QStringList{Child<QLabel>(dialog, "titleLabel")->text(), Child<QPushButton>(dialog, "pushButtonOK")->text(),
                           Child<QRadioButton>(dialog, "radioButton_Batch")->text()};
    };
    QStringList chinese;
    {
        const ChineseCatalogues catalogues;
        ASSERT_TRUE(catalogues.loaded);
        // The language change reaches widgets as a posted event. It has to be delivered and the
        // texts read while the catalogues still exist, because they go away at the end of this
        // block.
        QCoreApplication::sendPostedEvents();
        chinese = shown();
    }
    // Delivers the change back to the source texts; without it the dialog would still show
    // Chinese.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(chinese, (QStringList{QString::fromUtf8("创建屏幕"), QString::fromUtf8("确定"), QString::fromUtf8("批量创建")}));
    EXPECT_EQ(shown(), (QStringList{"Create screen", "OK", "Batch creation"}));
}
