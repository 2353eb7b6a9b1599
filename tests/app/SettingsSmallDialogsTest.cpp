/*
 * Checks the small dialogs behind the settings menu without showing them, finding their widgets by
 * object name. The feedback box has to hold at most 400 characters and leave text and cursor in
 * place when more is put in. The about dialog has to take a new language without losing its
 * version line. The last test makes each dialog through SettingsAndSystemInfo and lets the event
 * loop run once.
 */
#include "HAboutDialog.h"
#include "HFeedbackDialog.h"
#include "HPDFReminderDialog.h"
#include "HDownloadSoftwareDialogBase.h"
#include "SettingsAndSystemInfo.h"

#include "TableTranslator.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

#include <memory>

// The box holds 390 characters and gets 30 more: the first 10 fill it up to 400, and the 20 z are
// dropped.
TEST(HFeedbackDialog, APasteBeyondTheLimitKeepsWhatFitsAndTheCursorAfterIt)
{
    HFeedbackDialog dialog(nullptr);
    QTextEdit *edit = dialog.findChild<QTextEdit *>("textEdit");
    edit->setPlainText(QString(390, 'a'));
    QTextCursor end = edit->textCursor();
    end.movePosition(QTextCursor::End);
    // textCursor() hands out a copy, so a move takes effect in the box only when the cursor is set
    // back.
    edit->setTextCursor(end);
    edit->insertPlainText(QString("0123456789") + QString(20, 'z'));
    EXPECT_EQ(edit->toPlainText(), QString(390, 'a') + "0123456789");
    EXPECT_EQ(edit->textCursor().position(), 400);
}

// With 200 a and 200 b the box is full. The x typed between them has to go itself; cutting the
// text at 400 instead would keep the x and lose the last b.
TEST(HFeedbackDialog, ACharacterTypedInTheMiddleOfAFullBoxIsTakenBack)
{
    HFeedbackDialog dialog(nullptr);
    QTextEdit *edit = dialog.findChild<QTextEdit *>("textEdit");
    const QString full = QString(200, 'a') + QString(200, 'b');
    edit->setPlainText(full);
    QTextCursor middle = edit->textCursor();
    middle.setPosition(200);
    edit->setTextCursor(middle);
    QTest::keyClick(edit, Qt::Key_X);
    EXPECT_EQ(edit->toPlainText(), full);
    EXPECT_EQ(edit->textCursor().position(), 200);

    // A click on Send leaves the text in the box.
    dialog.findChild<QPushButton *>("pushButtonSend")->click();
    EXPECT_EQ(edit->toPlainText(), full);
}

TEST(HAboutDialog, ALanguageSwitchChangesTheTitleAndKeepsTheVersionLine)
{
    HAboutDialog dialog(nullptr);
    EXPECT_EQ(dialog.findChild<QLabel *>("labelVersion")->text(), "V2.1.1.0(22551eb5)");
    // Translates the title alone, so any other text the dialog sets again comes out untranslated.
    TableTranslator translator("HAboutDialog", {{"About Lumaris", QString::fromUtf8("关于")}});
    QCoreApplication::installTranslator(&translator);
    dialog.RetranslateUi();
    // Taken out before the checks, so that a failure cannot leave the translator to later tests.
    // The title was already set by RetranslateUi and stays.
    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(dialog.windowTitle(), QString::fromUtf8("关于"));
    // The version is not a translated text, so setting the texts again must not put a placeholder
    // in its place.
    EXPECT_EQ(dialog.findChild<QLabel *>("labelVersion")->text(), "V2.1.1.0(22551eb5)");
    EXPECT_TRUE(dialog.findChild<QLabel *>("labelLNK")->text().contains("href"));
}

TEST(SettingsAndSystemInfo, MakesEveryDialogAndTheMonitor)
{
    SettingsAndSystemInfo settings;
    QObject owner;
    EXPECT_NE(settings.NewComputerRunningState(&owner), nullptr);
    // Made without a parent, the dialogs have no other owner; the pointers delete them when the
    // test ends.
    std::unique_ptr<QDialog> dialogs[] = {
        std::unique_ptr<QDialog>(settings.NewAboutDialog(nullptr)),
        std::unique_ptr<QDialog>(settings.NewFeedbackDialog(nullptr)),
        std::unique_ptr<QDialog>(settings.NewPDFReminderDialog(nullptr)),
        std::unique_ptr<QDialog>(settings.NewDownloadSoftwareDialog(nullptr)),
    };
    for (const std::unique_ptr<QDialog> &dialog : dialogs)
        EXPECT_NE(dialog, nullptr);
    // The main window keeps its dialogs while its event loop runs.
    QCoreApplication::processEvents();
}
