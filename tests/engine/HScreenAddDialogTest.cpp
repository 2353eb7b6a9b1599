/*
 * Tests the dialog for adding a display port: choosing a table row, refusing OK while a name tip
 * shows, rejecting, the fixed size boxes, the form and its translation. Runs go through
 * ModalDialogs::ExecWith, which takes the actions to perform while the dialog is open and returns
 * the dialog's result, 1 for accepted and 0 for rejected. Several tests run one dialog object more
 * than once, because state left over from an earlier run must not leak into the next.
 */
#include "ChineseCatalogues.h"
#include "HScreenAddDialog.h"
#include "ModalDialogs.h"
#include "TableTranslator.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

QPushButton *Button(HScreenAddDialog &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(name);
}

// Puts an item into each cell, since ClickCell locates a cell through its item. The table takes
// ownership of the items.
void FillTable(HScreenAddDialog &dialog, int rows)
{
    QTableWidget *table = dialog.GetTableWidget();
    table->setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            table->setItem(row, column, new QTableWidgetItem(QString("%1,%2").arg(row).arg(column)));
}

void ClickCell(QTableWidget *table, int row, int column)
{
    // The cell is scrolled into view first, because a click outside the viewport would not reach
    // it. The rectangle from visualItemRect is in viewport coordinates, hence the click goes to
    // the viewport and not to the table.
    table->scrollToItem(table->item(row, column));
    const QRect cell = table->visualItemRect(table->item(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
}

} // namespace

TEST(HScreenAddDialog, AClickOnAnyColumnSelectsTheRowAndEachRunStartsAtRowZero)
{
    HScreenAddDialog dialog(nullptr);
    FillTable(dialog, 3);
    for (int column = 0; column < 5; ++column) {
        SCOPED_TRACE(column);
        const int result = ModalDialogs::ExecWith(dialog, [&] {
            // From the second column on, the previous run has left row 2 selected, so this shows
            // that starting a run sets the row back to 0.
            EXPECT_EQ(dialog.selectedRow, 0);
            ClickCell(dialog.GetTableWidget(), 2, column);
            QTest::mouseClick(Button(dialog, "pushButtonOK"), Qt::LeftButton);
        });
        EXPECT_EQ(result, 1);
        EXPECT_EQ(dialog.selectedRow, 2);
    }

    // A run without a click in the table: OK accepts row 0 although the last run ended on row 2.
    const int result = ModalDialogs::ExecWith(dialog, [&] { QTest::mouseClick(Button(dialog, "pushButtonOK"), Qt::LeftButton); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(dialog.selectedRow, 0);
}

TEST(HScreenAddDialog, OkIsRefusedWhileANameTipShows)
{
    HScreenAddDialog dialog(nullptr);
    QPushButton *ok = Button(dialog, "pushButtonOK");
    auto *tip = dialog.findChild<QLabel *>("label_NameValidTips");
    // Set before the run so that the first check inside it proves that opening the dialog clears
    // an old tip.
    dialog.ShowNameTips("shown before the run");
    bool stillOpen = false;

    const int result = ModalDialogs::ExecWith(dialog, [&] {
        EXPECT_FALSE(tip->isVisible());
        dialog.ShowNameTips("The name is already in use.");
        EXPECT_TRUE(tip->isVisible());
        EXPECT_EQ(tip->text(), "The name is already in use.");
        QTest::mouseClick(ok, Qt::LeftButton);
        // The second half waits for another pass of the event loop. Had the first OK closed the
        // dialog, it would no longer be visible by then and stillOpen would stay false. Once the
        // tip is hidden, the same click ends the run with 1.
        QTimer::singleShot(0, &dialog, [&] {
            stillOpen = dialog.isVisible();
            dialog.HideNameTips();
            QTest::mouseClick(ok, Qt::LeftButton);
        });
    });

    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, 1);
}

TEST(HScreenAddDialog, CancelAndTheTitleBarCloseReject)
{
    HScreenAddDialog dialog(nullptr);
    for (const char *name : {"pushButtonCancel", "closeBtn"}) {
        SCOPED_TRACE(name);
        // Looked up by the common base class, so the test does not depend on which kind of button
        // each of the two is.
        auto *button = dialog.findChild<QAbstractButton *>(name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(ModalDialogs::ExecWith(dialog, [button] { QTest::mouseClick(button, Qt::LeftButton); }), 0);
    }
}

TEST(HScreenAddDialog, SizeBoxesShowTheDefaultsAndCannotBeEdited)
{
    struct Case { QSpinBox *box; int value; int maximum; };
    HScreenAddDialog dialog(nullptr);
    const Case cases[] = {{dialog.GetWidthSpinBox(), 1920, 61440}, {dialog.GetHeightSpinBox(), 1080, 35640}};
    dialog.show();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(c.box->value(), c.value);
        EXPECT_EQ(c.box->maximum(), c.maximum);
        EXPECT_TRUE(c.box->isReadOnly());
        // The Up key and a typed digit are the two ways a spin box is edited from the keyboard; a
        // read-only one ignores both, so 1920 stays 1920.
        QTest::keyClick(c.box, Qt::Key_Up);
        QTest::keyClicks(c.box, "5");
        EXPECT_EQ(c.box->value(), c.value);
    }
}

TEST(HScreenAddDialog, FormHoldsTheNameFieldAndTheDisplayTable)
{
    HScreenAddDialog dialog(nullptr);
    EXPECT_EQ(dialog.parent(), nullptr);
    EXPECT_EQ(dialog.windowTitle(), "Add display port");
    EXPECT_EQ(dialog.displayList, nullptr);
    EXPECT_EQ(dialog.portWidth, 0);
    EXPECT_EQ(dialog.portHeight, 0);

    // Sixty characters are typed and fifty remain, which shows the length limit of the name field
    // as a user meets it.
    QTest::keyClicks(dialog.GetNameEdit(), QString(60, 'a'));
    EXPECT_EQ(dialog.GetNameEdit()->text().size(), 50);
    auto *local = dialog.findChild<QCheckBox *>("checkBoxHideName");
    EXPECT_TRUE(local->isChecked());
    EXPECT_FALSE(local->isEnabled());

    QTableWidget *table = dialog.GetTableWidget();
    QStringList headers;
    for (int column = 0; column < table->columnCount(); ++column)
        headers << table->horizontalHeaderItem(column)->text();
    EXPECT_EQ(headers, QStringList({"Name", "Position", "Resolution", "Status", "ID"}));
    EXPECT_EQ(table->rowCount(), 0);
    EXPECT_TRUE(table->verticalHeader()->isHidden());
    EXPECT_EQ(table->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(table->selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(table->editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_EQ(table->focusPolicy(), Qt::NoFocus);
}

TEST(HScreenAddDialog, TextsComeFromTheDialogsCatalogue)
{
    TableTranslator catalogue("HScreenAddDialog", {{"Add display port", "Anschluss hinzufügen"}, {"Status", "Zustand"}});
    QCoreApplication::installTranslator(&catalogue);
    HScreenAddDialog dialog(nullptr);
    // Removing the translator posts a language change to the dialog, but no event loop runs here
    // to deliver it. The texts read below are therefore the ones set during construction.
    QCoreApplication::removeTranslator(&catalogue);
    EXPECT_EQ(dialog.findChild<QLabel *>("titleLabel")->text(), QString::fromUtf8("Anschluss hinzufügen"));
    EXPECT_EQ(dialog.GetTableWidget()->horizontalHeaderItem(3)->text(), "Zustand");
}

// The dialog is kept and run again: a switch after a run reaches its title, its
// buttons and its table's headers, either way.
TEST(HScreenAddDialog, ALanguageSwitchAfterARunRetranslatesTitleButtonsAndHeaders)
{
    HScreenAddDialog dialog(nullptr);
    // One complete run comes first, so the switch meets a dialog that has already been used and
    // closed.
    ModalDialogs::ExecWith(dialog, [&dialog] { dialog.reject(); });
    const auto shown = [&dialog] {
        return QStringList{dialog.findChild<QLabel *>("titleLabel")->text(), Button(dialog, "pushButtonOK")->text(),
                           dialog.GetTableWidget()->horizontalHeaderItem(3)->text()};
    };
    QStringList chinese;
    {
        const ChineseCatalogues catalogues;
        ASSERT_TRUE(catalogues.loaded);
        // The language change reaches widgets as a posted event. Without this call, and the one
        // after the block, the dialog would still show the texts of the language before.
        QCoreApplication::sendPostedEvents();
        // Captured while the catalogues are installed and compared after the block, when the
        // dialog has already gone back to English.
        chinese = shown();
    }
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(chinese, (QStringList{QString::fromUtf8("添加显示端口"), QString::fromUtf8("确定"), QString::fromUtf8("状态")}));
    EXPECT_EQ(shown(), (QStringList{"Add display port", "OK", "Status"}));
}
