/*
 * Checks the dialog that asks for a plan name. OK does not close it at once: it emits the trimmed
 * name as a question, and the answer comes back through a slot. A free name closes the dialog and
 * sends name, type and id; a taken one shows a warning and leaves it open. AnswerWith must
 * therefore be connected before OK is pressed in a test that expects an outcome.
 */
#include "HInputPlanNameDialog.h"

#include "TestPatience.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <QtPrinters.h>
#include <gtest/gtest.h>

namespace {

// Answers the dialog's question as the main window does: over direct
// connections, inside the OK click.
void AnswerWith(HInputPlanNameDialog &dialog, bool exists)
{
    // The slot is looked up by name at run time, so renaming it still compiles, but the answer
    // then never arrives.
    QObject::connect(&dialog, &HInputPlanNameDialog::CheckIfPlanNameExistsSignal, &dialog, [&dialog, exists] {
        QMetaObject::invokeMethod(&dialog, "CheckPlanNameFinishedSlot", Q_ARG(bool, exists));
    });
}

template<class T>
T *Child(QWidget &dialog, const char *name)
{
    return dialog.findChild<T *>(name);
}

} // namespace

TEST(HInputPlanNameDialog, AFreeNameLeavesWithTypeAndIdAndEndsTheModalRun)
{
    HInputPlanNameDialog dialog(nullptr);
    AnswerWith(dialog, false);
    QSignalSpy asked(&dialog, &HInputPlanNameDialog::CheckIfPlanNameExistsSignal);
    QSignalSpy closed(&dialog, &HInputPlanNameDialog::PlanNameDialogCloseSignal);
    dialog.SetInfo("  Morning  ", 1, "plan-7");
    // Queued before exec(), because exec() returns only when the dialog has closed.
    QTimer::singleShot(0, &dialog, [&] { Child<QPushButton>(dialog, "pushButtonOk")->click(); });
    dialog.exec();
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toString(), "Morning");
    ASSERT_EQ(closed.count(), 1);
    // Type and id come back as SetInfo received them; the name has lost its outer blanks.
    EXPECT_EQ(closed.at(0), (QList<QVariant>{"Morning", 1, "plan-7"}));
    EXPECT_FALSE(dialog.isVisible());
}

TEST(HInputPlanNameDialog, ATakenNameKeepsItOpenAndSendsNothing)
{
    HInputPlanNameDialog dialog(nullptr);
    AnswerWith(dialog, true);
    QSignalSpy closed(&dialog, &HInputPlanNameDialog::PlanNameDialogCloseSignal);
    dialog.SetInfo("Evening", 0, "");
    dialog.show();
    // The answer arrives inside click(), so the warning can be read on return.
    Child<QPushButton>(dialog, "pushButtonOk")->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(Child<QLabel>(dialog, "labelWarn")->text(), "The plan name already exists");
    EXPECT_EQ(closed.count(), 0);
}

TEST(HInputPlanNameDialog, CancelAndTheTitleBarCloseSendNothing)
{
    for (const char *button : {"pushButtonCancel", "closeBtn"}) {
        SCOPED_TRACE(button);
        HInputPlanNameDialog dialog(nullptr);
        AnswerWith(dialog, false);
        QSignalSpy closed(&dialog, &HInputPlanNameDialog::PlanNameDialogCloseSignal);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.SetInfo("Noon", 0, "");
        // QAbstractButton is the common base, so one lookup serves both buttons whatever their
        // classes.
        QTimer::singleShot(0, &dialog, [&] { Child<QAbstractButton>(dialog, button)->click(); });
        dialog.exec();
        EXPECT_EQ(closed.count(), 0);
        EXPECT_EQ(finished.count(), 1);
    }
}

TEST(HInputPlanNameDialog, SetInfoClearsTheWarningAndEnterPressesOk)
{
    HInputPlanNameDialog dialog(nullptr);
    QSignalSpy asked(&dialog, &HInputPlanNameDialog::CheckIfPlanNameExistsSignal);
    // A slash in the name sets the warning while typing, before OK is pressed.
    Child<QLineEdit>(dialog, "lineEdit")->setText("a/b");
    ASSERT_FALSE(Child<QLabel>(dialog, "labelWarn")->text().isEmpty());
    dialog.SetInfo("Plan2", 0, "");
    EXPECT_EQ(Child<QLabel>(dialog, "labelWarn")->text(), "");
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, TestPatience::EffectMs));
    EXPECT_EQ(dialog.focusWidget(), Child<QPushButton>(dialog, "pushButtonOk"));
    QTest::keyClick(dialog.focusWidget(), Qt::Key_Return);
    // No answer is connected in this test; the question alone proves that Enter reached OK.
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked.at(0).at(0).toString(), "Plan2");
}

TEST(HInputPlanNameDialog, RetranslateUiPutsTheDefaultNameBack)
{
    HInputPlanNameDialog dialog(nullptr);
    dialog.SetInfo("Renamed", 1, "id");
    // The name from SetInfo is dropped here, so a caller that reuses the dialog has to call
    // SetInfo after RetranslateUi.
    dialog.RetranslateUi();
    EXPECT_EQ(Child<QLineEdit>(dialog, "lineEdit")->text(), "New Plan");
    EXPECT_EQ(dialog.windowTitle(), "Input Plan Name");
}
