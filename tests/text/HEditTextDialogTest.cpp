/*
 * Checks the text dialog from loading a record to closing: the name rules, the defaults of a new
 * text, what OK saves and when the picture file is replaced, and the results of cancelling and
 * closing. The fixture's record goes in through loading, and the dialog's own copy is read back
 * afterwards. OK renders and stages the picture, while CommitPicture() puts it in place, so tests
 * that read a new picture from the file commit first.
 */
#include "EditDialogChecks.h"
#include "TestPatience.h"
#include "TextDialogFixture.h"

#include "HCustomerTextEdit.h"
#include "HTextEffectWidget.h"
#include "widgets/HColorPick.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFontInfo>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QWindow>

TEST_F(TextDialogTest, NameRules)
{
    HEditTextDialog dialog;
    Load(dialog);
    auto *name = Child<QLineEdit>(dialog, "nameLineEdit");
    auto *warn = Child<QLabel>(dialog, "labelWarn");
    struct Case { QString name; QString warning; };
    const QString illegal = "The Name can not contain these illegal characters \\ / : * ? \" < > |";
    // 45 characters are the longest name allowed. An empty field stays without a warning while it
    // is edited; the complaint comes with OK.
    for (const Case &c : {Case{QString(45, 'n'), ""}, Case{QString(46, 'n'), "The Name cannot exceed the maximum length of 45."},
                          Case{"a:b", illegal}, Case{"", ""}}) {
        name->setText(c.name);
        EXPECT_EQ(warn->text(), c.warning) << c.name.toStdString();
    }
    ClickOk(dialog);
    EXPECT_EQ(warn->text(), "The Name can not be empty.");
    // OK repeats the check of the length, so a name that is too long cannot get past the warning.
    name->setText(QString(46, 'n'));
    ClickOk(dialog);
    EXPECT_EQ(warn->text(), "The Name cannot exceed the maximum length of 45.");
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    name->setText(QString(45, 'n'));
    ClickOk(dialog);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResourceFile()->name, QString(45, 'n'));
}

TEST_F(TextDialogTest, NewResourceOpensWithTheDefaultTextAndFontSize)
{
    // A size of 5 is not taken over for a new text; the dialog opens with 40 instead.
    record.data.fontSize = 5;
    HEditTextDialog dialog;
    Load(dialog);
    EXPECT_EQ(Child<HCustomerTextEdit>(dialog, "textEdit")->toPlainText(), "Corvane Technology");
    EXPECT_EQ(Child<QComboBox>(dialog, "comboBoxFontSize")->currentText(), "40");
    EXPECT_EQ(Child<QLineEdit>(dialog, "nameLineEdit")->text(), "Text");
}

// The form's "Microsoft YaHei" is not on every machine: the editor then writes in
// what stands in for it, and the font box names that, not its first entry.
TEST_F(TextDialogTest, TheFontBoxNamesTheFamilyTheEditorDrawsIn)
{
    HEditTextDialog dialog;
    Load(dialog);
    ASSERT_TRUE(Settled(dialog));
    auto *edit = Child<HCustomerTextEdit>(dialog, "textEdit");
    auto *family = Child<QComboBox>(dialog, "fontComboBox");
    EXPECT_GE(family->currentIndex(), 0);
    // QFontInfo names the family that is really used, whereas the font itself would return the
    // requested name even where it is not installed.
    EXPECT_EQ(family->currentText(), QFontInfo(edit->document()->defaultFont()).family());
}

TEST_F(TextDialogTest, OkRightAfterTypingSavesThePictureOfTheLastText)
{
    record.data.effectInt = 1;
    record.data.holdTime = 2.7;
    HEditTextDialog dialog;
    Load(dialog);
    int result = 0;
    QSize before;
    // Runs inside the event loop of exec(), which does not return before the dialog closes.
    QTimer::singleShot(0, [&] {
        auto *edit = Child<HCustomerTextEdit>(dialog, "textEdit");
        dialog.activateWindow();
        edit->setFocus();
        ASSERT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
        QMetaObject::invokeMethod(&dialog, "GenerateTextImgSlot");
        before = dialog.RenderedSize();
        edit->moveCursor(QTextCursor::End);
        QTest::keyClicks(edit, " and more text");
        // No event loop runs between the last key and OK, so the delayed rendering has not
        // happened yet. OK has to render by itself, or the file would show the text without its
        // new end.
        ClickOk(dialog);
    });
    result = dialog.exec();
    ASSERT_EQ(result, 1);
    // Until this call the new picture is not at the record's path, so it has to come before the
    // file is read.
    ASSERT_TRUE(dialog.CommitPicture());
    const QImage saved(record.data.file);
    // A second dialog loaded with the returned record must render the same size, which shows that
    // record and picture belong together.
    HEditTextDialog fresh;
    fresh.SetResourceFile(dialog.GetResourceFile(), true);
    EXPECT_EQ(saved.size(), fresh.RenderTextImage().size());
    EXPECT_GT(saved.width(), before.width());
    const Lumo::HTextResourceFileDetailData &data = dialog.GetResourceFile()->data;
    EXPECT_EQ(QSize(data.resolutionWidth, data.resolutionHeight), saved.size());
    EXPECT_EQ(data.effects, "MoveLeft");
    // The hold time loses its fraction here: 2.7 is saved as 2.
    EXPECT_EQ(data.holdTime, 2);
    EXPECT_EQ(data.fontSize, 40);
    EXPECT_FALSE(data.isEmptyText);
}

TEST_F(TextDialogTest, AFailedSaveKeepsTheDialogOpenAndTheCopyUnchanged)
{
    QFile blocker(dir.filePath("plain-file"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    record.data.file = dir.filePath("plain-file/text.png"); // its folder is a file: nothing can be written
    HEditTextDialog dialog;
    Load(dialog);
    Child<QLineEdit>(dialog, "nameLineEdit")->setText("Renamed");
    ClickOk(dialog);
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(Child<QLabel>(dialog, "labelWarn")->text().startsWith("The text picture could not be saved"));
    // The new name must not reach the copy when the picture fails, or the record would describe a
    // text that was never saved.
    EXPECT_EQ(dialog.GetResourceFile()->name, "Text");
}

TEST_F(TextDialogTest, ASpeedOrHoldTimeTheListsCannotShowIsKept)
{
    record.data.effectInt = 1;
    // These values have no entry in their lists. Saving what the lists show would replace them, so
    // they have to pass through an OK unchanged.
    record.data.moveSpeed = 12;
    record.data.holdTime = 9.5;
    HEditTextDialog dialog;
    Load(dialog);
    ClickOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResourceFile()->data.moveSpeed, 12);
    EXPECT_EQ(dialog.GetResourceFile()->data.holdTime, 9.5);
}

// OK only writes the picture beside the old one; it takes the old one's place
// when the caller commits it, and not at all when the dialog goes without that.
TEST_F(TextDialogTest, ThePictureReplacesTheOldOneOnlyWhenCommitted)
{
    QImage earlier(7, 3, QImage::Format_ARGB32);
    earlier.fill(Qt::red);
    for (bool commit : {false, true}) {
        SCOPED_TRACE(commit ? "committed" : "not committed");
        // Written anew in both passes, so each starts with the 7 by 3 picture in place.
        ASSERT_TRUE(earlier.save(record.data.file, "png"));
        {
            HEditTextDialog dialog;
            Load(dialog);
            ClickOk(dialog);
            ASSERT_EQ(dialog.result(), QDialog::Accepted);
            // OK alone leaves the old file at the path; its size tells the two pictures apart.
            EXPECT_EQ(QImage(record.data.file).size(), earlier.size());
            if (commit) {
                EXPECT_TRUE(dialog.CommitPicture());
            }
        }
        // Checked after the inner scope has destroyed the dialog: without a commit the old size
        // remains, with one it is gone.
        EXPECT_EQ(QImage(record.data.file).size() == earlier.size(), !commit);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1) << "no staged file is left";
    }
}

TEST_F(TextDialogTest, CancelAndClosingEndWithMinusOne)
{
    for (const char *how : {"cancel", "close"}) {
        HEditTextDialog dialog;
        Load(dialog);
        QTimer::singleShot(0, [&] {
            // Wrapped because comparing two char pointers would compare addresses and not the
            // text.
            if (QByteArray(how) == "cancel")
                Child<QPushButton>(dialog, "pushButtonCancel")->click();
            else
                dialog.close();
        });
        // The result is -1 and not QDialog::Rejected, which is 0, so callers must not test for
        // that value.
        EXPECT_EQ(dialog.exec(), -1) << how;
    }
}

// Enter in the name field, delivered to the dialog's window as the window
// system does, is OK or nothing; it never opens a colour dialog.
TEST_F(TextDialogTest, EnterInTheNameFieldOpensNoColourDialog)
{
    int colourDialogs = 0;
    // Replaces the colour dialog with a counter, so an unwanted one shows up as a number instead
    // of blocking the test in a modal loop.
    HColorPick::SetPicker([&](const QColor &, QWidget *, const QString &) {
        ++colourDialogs;
        return QColor(Qt::red);
    });
    HEditTextDialog dialog;
    Load(dialog);
    auto *name = Child<QLineEdit>(dialog, "nameLineEdit");
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog, TestPatience::EffectMs));
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      name->mapTo(&dialog, QPoint(name->width() / 4, name->height() / 2)));
    ASSERT_TRUE(name->hasFocus());
    QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
    // The picker is shared by the whole program and refers to a local counter, so it must be reset
    // before this test ends.
    HColorPick::SetPicker({});
    EXPECT_EQ(colourDialogs, 0);
    // Either outcome is fine: the dialog stays open, or OK was accepted and it closed with 1.
    EXPECT_TRUE(dialog.isVisible() || dialog.result() == 1);
}

TEST_F(TextDialogTest, AnExistingTextShowsItsSavedPictureWithoutRendering)
{
    QImage saved(321, 45, QImage::Format_ARGB32);
    saved.fill(Qt::red);
    ASSERT_TRUE(saved.save(record.data.file, "png"));
    record.data.html = "<p>kept</p>";
    HEditTextDialog dialog;
    dialog.SetResourceFile(&record, true);
    // The preview takes the size of the file on disk; a rendering of the short text would hardly
    // measure 321 by 45.
    EXPECT_EQ(Child<HTextEffectWidget>(dialog, "labelShowArea_")->size(), QSize(321, 45));
    EXPECT_TRUE(Child<QLabel>(dialog, "labelTips")->text().contains("width is 321 Pixel, height is 45 Pixel"));
    EXPECT_EQ(Child<HCustomerTextEdit>(dialog, "textEdit")->toPlainText(), "kept");
}

TEST_F(TextDialogTest, NameTextsShowInChinese)
{
    EditDialogChecks::ExpectChineseNameTexts(
        [this] {
            auto *dialog = new HEditTextDialog;
            Load(*dialog);
            // The empty name makes OK show its warning, one of the texts to be translated.
            Child<QLineEdit>(*dialog, "nameLineEdit")->clear();
            return dialog;
        },
        "pushButtonOk");
}
