// The text dialog's editing handlers: what each control changes, and when the
// next picture is rendered (the generation timer's timeouts are the renderings).
#include "TextDialogFixture.h"

#include "HCustomerTextEdit.h"
#include "HTextEffectWidget.h"
#include "TestPatience.h"
#include "widgets/ImageUnderlineButton.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QToolButton>

#include <chrono>

namespace {

// Takes a zero-based character index: FormatAt(edit, 0) puts the cursor at 1 and so reads the
// first character. The index must be below the text's length, since setPosition() ignores a
// position beyond the end and the cursor would stay where it was.
QTextCharFormat FormatAt(HCustomerTextEdit *edit, int position)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

// Selects from the first index up to, but not including, the second. The cursor is a copy, so the
// editor shows the selection only once setTextCursor() hands it back.
void Select(HCustomerTextEdit *edit, int from, int to)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    edit->setTextCursor(cursor);
}

// Answers the next colour dialog: the colour, or a cancel for an invalid one.
void AnswerColorDialog(const QColor &color)
{
    // Must be called before the click that opens the dialog: the dialog's modal loop holds up the
    // caller, and this zero timer fires inside that loop, when the dialog is the active modal
    // widget. The colour is captured by value because this function has returned by then.
    QTimer::singleShot(0, [color] {
        auto *dialog = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle(), "Color Editor");
        if (!color.isValid()) {
            dialog->reject();
            return;
        }
        dialog->setCurrentColor(color);
        dialog->accept();
    });
}

} // namespace

TEST_F(TextDialogTest, FontSizeFrom2000OnBecomes1999AndTheNextPictureUsesIt)
{
    HEditTextDialog dialog;
    Load(dialog);
    auto *size = Child<QComboBox>(dialog, "comboBoxFontSize");
    ASSERT_TRUE(Focus(dialog, size));
    ASSERT_TRUE(Settled(dialog));
    // The height at 40 points is the yardstick for the comparison at the end, so the dialog must
    // have settled first.
    const int height40 = dialog.RenderedSize().height();
    ASSERT_GT(height40, 0);

    // With everything selected the first key replaces the old number. The field then passes
    // through 2, 25 and 250, which are below the limit, and the last zero brings the cap.
    size->lineEdit()->selectAll();
    QTest::keyClicks(size, "2500");
    EXPECT_EQ(size->currentText(), "1999");
    EXPECT_EQ(dialog.GenerationTimer().interval(), 400);
    QSignalSpy renders(&dialog.GenerationTimer(), &QTimer::timeout);
    ASSERT_TRUE(renders.wait(TestPatience::EffectMs));
    // The picture's height grows with the font size: 1999 / 40 is about 50, and the tolerance of a
    // tenth accepts roughly 45 to 55 times the first height.
    EXPECT_NEAR(double(dialog.RenderedSize().height()) / height40, 1999.0 / 40.0, 1999.0 / 40.0 * 0.1);
}

TEST_F(TextDialogTest, FontSizeZeroNegativeOrLettersChangeNothing)
{
    HEditTextDialog dialog;
    Load(dialog);
    auto *size = Child<QComboBox>(dialog, "comboBoxFontSize");
    ASSERT_TRUE(Focus(dialog, size));
    ASSERT_TRUE(Settled(dialog));
    const QSize before = dialog.RenderedSize();
    for (const char *typed : {"0", "-5", "ab"}) {
        SCOPED_TRACE(typed);
        size->lineEdit()->selectAll();
        QTest::keyClicks(size, typed);
        EXPECT_FALSE(dialog.GenerationTimer().isActive());
        // Rendering by hand shows that the size kept for the picture is unchanged too, and not
        // merely that no rendering was scheduled. The call by name runs the slot directly, as the
        // dialog lives in this thread.
        QMetaObject::invokeMethod(&dialog, "GenerateTextImgSlot");
        EXPECT_EQ(dialog.RenderedSize(), before);
    }
}

// The test holds the timer: before each key after the first it puts the
// running timer far off, and only a key that starts the half second anew
// brings it back. No event runs between a key and its checks.
TEST_F(TextDialogTest, KeysTypedInABurstRenderOnceHalfASecondAfterTheLast)
{
    HEditTextDialog dialog;
    HCustomerTextEdit *edit = ReadyToType(dialog);
    ASSERT_NE(edit, nullptr);
    edit->moveCursor(QTextCursor::End);
    QTimer &timer = dialog.GenerationTimer();
    QSignalSpy renders(&timer, &QTimer::timeout);
    QElapsedTimer sinceLastKey;
    for (char key : {'a', 'b', 'c'}) {
        // The first key finds no rendering pending, so there is nothing to put off yet.
        if (key != 'a')
            timer.start(std::chrono::hours(24));
        QTest::keyClick(edit, key);
        sinceLastKey.start();
        EXPECT_TRUE(timer.isActive());
        // After the start with 24 hours the interval reads 86400000, so 500 can only come from the
        // key just typed.
        EXPECT_EQ(timer.interval(), 500);
        // Restarted: half a second, which a coarse timer may stretch by up to 5 %.
        EXPECT_LE(timer.remainingTime(), 525);
        EXPECT_EQ(renders.count(), 0);
    }
    ASSERT_TRUE(renders.wait(TestPatience::EffectMs));
    EXPECT_GE(sinceLastKey.elapsed(), 475); // a coarse timer may fire 5 % early
    EXPECT_EQ(renders.count(), 1);
    // Three keys gave one timeout, and the timer rests afterwards instead of repeating.
    EXPECT_FALSE(timer.isActive());
}

TEST_F(TextDialogTest, BoldOnASelectionRendersAtOnce)
{
    HEditTextDialog dialog;
    HCustomerTextEdit *edit = ReadyToType(dialog);
    ASSERT_NE(edit, nullptr);
    Select(edit, 0, 7); // "Corvane"
    QSignalSpy renders(&dialog.GenerationTimer(), &QTimer::timeout);
    Child<QToolButton>(dialog, "toolButtonBold")->click();
    // Even with an interval of 0 the timeout waits for the event loop, so the spy can still catch
    // it after click() has returned.
    EXPECT_EQ(dialog.GenerationTimer().interval(), 0);
    ASSERT_TRUE(renders.wait(TestPatience::EffectMs));
    for (int position = 0; position < 7; ++position)
        EXPECT_EQ(FormatAt(edit, position).fontWeight(), QFont::Bold) << position;
    // Index 7 is the blank after the first word; index 8 is the "T" of the second, outside the
    // selection.
    EXPECT_NE(FormatAt(edit, 8).fontWeight(), QFont::Bold);
    EXPECT_TRUE(Child<QToolButton>(dialog, "toolButtonBold")->isChecked());
    EXPECT_TRUE(edit->hasFocus());
}

TEST_F(TextDialogTest, BoldWithoutASelectionMakesOnlyTheNextTextBold)
{
    HEditTextDialog dialog;
    HCustomerTextEdit *edit = ReadyToType(dialog);
    ASSERT_NE(edit, nullptr);
    edit->moveCursor(QTextCursor::End);
    // The position at the end equals the text's length: the last existing character has index end
    // - 1, and the typed "X" gets index end.
    const int end = edit->textCursor().position();
    Child<QToolButton>(dialog, "toolButtonBold")->click();
    // Without a selection no existing character changes, so there is no new picture to render.
    EXPECT_FALSE(dialog.GenerationTimer().isActive());
    EXPECT_NE(FormatAt(edit, end - 1).fontWeight(), QFont::Bold);
    QTest::keyClicks(edit, "X");
    EXPECT_EQ(edit->toPlainText().right(1), "X");
    EXPECT_EQ(FormatAt(edit, end).fontWeight(), QFont::Bold);
    EXPECT_NE(FormatAt(edit, end - 1).fontWeight(), QFont::Bold);
}

TEST_F(TextDialogTest, ClearingTheBackgroundSavesATransparentBackground)
{
    // The dialog takes its values from the record while loading, so the colour has to be set
    // before that.
    record.data.selectBgColor = QColor(200, 30, 30);
    HEditTextDialog dialog;
    HCustomerTextEdit *edit = ReadyToType(dialog);
    ASSERT_NE(edit, nullptr);
    Child<QToolButton>(dialog, "toolButtonClearBG")->click();
    EXPECT_EQ(dialog.GenerationTimer().interval(), 0);
    auto *background = Child<ImageUnderlineButton>(dialog, "toolButtonBGColor");
    // No colour is an invalid QColor on the button, but a valid colour with alpha 0 in the text
    // and in the saved record. QColor compares the two as different, so the checks must not be
    // swapped.
    EXPECT_FALSE(background->Color().isValid());
    EXPECT_EQ(FormatAt(edit, 0).background().color().alpha(), 0);
    ClickOk(dialog);
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetResourceFile()->data.selectBgColor, QColor(0, 0, 0, 0));
}

TEST_F(TextDialogTest, TextColourOfASelectionAfterTheColourDialog)
{
    HEditTextDialog dialog;
    HCustomerTextEdit *edit = ReadyToType(dialog);
    ASSERT_NE(edit, nullptr);
    auto *button = Child<ImageUnderlineButton>(dialog, "toolButtonSelectColor");
    // Covers the indexes 0, 1 and 2; index 3 is the first one that must keep its colour.
    Select(edit, 0, 3);
    AnswerColorDialog(QColor()); // cancelled: nothing changes
    button->click();
    // A cancelled dialog must not even schedule a rendering, or an unchanged text would be drawn
    // again.
    EXPECT_FALSE(dialog.GenerationTimer().isActive());
    EXPECT_NE(FormatAt(edit, 0).foreground().color(), QColor(Qt::blue));

    AnswerColorDialog(Qt::blue);
    button->click();
    EXPECT_EQ(button->Color(), QColor(Qt::blue));
    // The colour waits 200 ms, unlike bold on a selection, which renders with an interval of 0.
    EXPECT_EQ(dialog.GenerationTimer().interval(), 200);
    for (int position : {0, 2}) {
        EXPECT_EQ(FormatAt(edit, position).foreground().color(), QColor(Qt::blue));
        // The underline has a colour of its own in Qt's character format, so it has to be set
        // along with the text's.
        EXPECT_EQ(FormatAt(edit, position).underlineColor(), QColor(Qt::blue));
    }
    EXPECT_NE(FormatAt(edit, 3).foreground().color(), QColor(Qt::blue));
    dialog.activateWindow(); // what a window manager does when the colour dialog closes
    EXPECT_TRUE(WaitFor([edit] { return edit->hasFocus(); }));
}

TEST_F(TextDialogTest, EffectShowsTheSpeedToolsAndNeverTheHoldList)
{
    HEditTextDialog dialog;
    Load(dialog);
    auto *effect = Child<QComboBox>(dialog, "comboBoxMoveEffect");
    ASSERT_TRUE(Focus(dialog, effect));
    // Going to 1 first and then back to 0 checks that the speed tools disappear again, not just
    // that they start hidden.
    for (int index : {1, 0, 2, 3, 4}) {
        SCOPED_TRACE(index);
        // One arrow key moves the list by one entry, so the loop presses Down or Up until the
        // wanted index is current.
        while (effect->currentIndex() != index)
            Key(dialog, effect->currentIndex() < index ? Qt::Key_Down : Qt::Key_Up);
        EXPECT_TRUE(effect->hasFocus()); // the arrows step on through the list
        for (const char *tool : {"labelSpeed", "comboBoxSpeed", "doubleSpinBoxSpeedX"})
            EXPECT_EQ(Child<QWidget>(dialog, tool)->isVisible(), index != 0) << tool;
        for (const char *tool : {"labelHoldTime", "comboBoxHoldTime", "labelSecond"})
            EXPECT_FALSE(Child<QWidget>(dialog, tool)->isVisible()) << tool;
        EXPECT_EQ(dialog.GetResourceFile()->data.effectInt, index);
    }
    auto *speed = Child<QComboBox>(dialog, "comboBoxSpeed");
    ASSERT_TRUE(Focus(dialog, speed));
    // A speed is its list index plus one: starting at index 2, three steps down lead to index 5,
    // which stands for speed 6.
    const int chosenSpeed = speed->currentIndex() + 3 + 1; // three below, and the speed it stands for
    for (int step = 0; step < 3; ++step)
        Key(dialog, Qt::Key_Down);
    EXPECT_EQ(dialog.GetResourceFile()->data.moveSpeed, chosenSpeed);
    auto *multiple = Child<QDoubleSpinBox>(dialog, "doubleSpinBoxSpeedX");
    ASSERT_TRUE(Focus(dialog, multiple));
    // Selects the old number, so that the typed one replaces it instead of being inserted into it.
    Key(dialog, Qt::Key_A, Qt::ControlModifier);
    Type(dialog, "2.5");
    EXPECT_FLOAT_EQ(dialog.GetResourceFile()->data.moveSpeedMultiple, 2.5f);
}

// Without a window manager the dialog is not active again after a colour
// dialog, so the lists it offers lack the focus while the operator uses them.
TEST_F(TextDialogTest, ThePreviewTakesAnEffectChosenAfterTheColourDialog)
{
    HEditTextDialog dialog;
    ASSERT_NE(ReadyToType(dialog), nullptr);
    AnswerColorDialog(Qt::red);
    Child<ImageUnderlineButton>(dialog, "toolButtonBGColor")->click();
    auto *effect = Child<QComboBox>(dialog, "comboBoxMoveEffect");
    // From 2 the second pass has to go up to 1, so both key directions and both directions of the
    // preview are covered.
    for (const int wanted : {2, 1}) {
        SCOPED_TRACE(wanted);
        // The click goes to the dialog's window rather than to the combo box, so Qt finds the
        // widget under the point itself, as for a real click. The centre of the box is therefore
        // mapped into the dialog's coordinates.
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          effect->mapTo(&dialog, effect->rect().center()));
        ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
        QWindow *popup = QApplication::activePopupWidget()->windowHandle();
        // The step is counted here because the open list only moves its highlight; the box keeps
        // its current index until Return confirms the choice.
        for (int step = effect->currentIndex(); step != wanted; step += step < wanted ? 1 : -1)
            QTest::keyClick(popup, step < wanted ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(popup, Qt::Key_Return);
        ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
        ASSERT_EQ(effect->currentIndex(), wanted);
        EXPECT_EQ(dialog.GetResourceFile()->data.effectInt, wanted);
        auto *preview = Child<QWidget>(dialog, "labelShowArea_");
        // The preview holds its animations as children, so the one that moves the front label is
        // found through its target's name.
        QPropertyAnimation *frontMove = nullptr;
        for (auto *move : preview->findChildren<QPropertyAnimation *>())
            if (move->targetObject()->objectName() == "frontLabel")
                frontMove = move;
        ASSERT_NE(frontMove, nullptr);
        // Effect 1 moves the text out to the left, effect 2 to the right.
        EXPECT_EQ(frontMove->endValue().toPoint().x() > 0, wanted == 2);
    }
}

// Putting a record into the controls is no edit: nothing is rendered or changed,
// and the preview plays the record's own values.
TEST_F(TextDialogTest, LoadingARecordIsNoEdit)
{
    // The height of 40 comes back below: moving up ends at y = -40, and the same 40 goes into the
    // expected duration.
    QImage saved(300, 40, QImage::Format_ARGB32);
    saved.fill(Qt::red);
    ASSERT_TRUE(saved.save(record.data.file, "png"));
    record.data.html = "<p>kept</p>";
    record.data.effectInt = 3;
    record.data.moveSpeed = 7;
    record.data.moveSpeedMultiple = 2.5f;
    record.data.holdTime = 2;
    record.data.fontSize = 80;
    HEditTextDialog dialog;
    // Set up before the record is loaded, so a rendering started by the loading itself would be
    // counted.
    QSignalSpy renders(&dialog.GenerationTimer(), &QTimer::timeout);
    dialog.SetResourceFile(&record, true);
    ASSERT_TRUE(Focus(dialog, Child<HCustomerTextEdit>(dialog, "textEdit")));
    // The initial sync may still touch the controls after the dialog appears; checking earlier
    // could miss a change it causes.
    ASSERT_TRUE(WaitFor([&] { return !dialog.InitialSyncTimer().isActive(); }));
    EXPECT_FALSE(dialog.GenerationTimer().isActive());
    EXPECT_EQ(renders.count(), 0);
    EXPECT_EQ(Child<QComboBox>(dialog, "comboBoxMoveEffect")->currentIndex(), 3);
    // The list counts from 0 and the speeds from 1, so speed 7 is entry 6.
    EXPECT_EQ(Child<QComboBox>(dialog, "comboBoxSpeed")->currentIndex(), 6);
    EXPECT_EQ(Child<QComboBox>(dialog, "comboBoxFontSize")->currentText(), "80");
    EXPECT_DOUBLE_EQ(Child<QDoubleSpinBox>(dialog, "doubleSpinBoxSpeedX")->value(), 2.5);
    const Lumo::HTextResourceFileDetailData &data = dialog.GetResourceFile()->data;
    EXPECT_EQ(data.effectInt, 3);
    EXPECT_EQ(data.moveSpeed, 7);
    EXPECT_FLOAT_EQ(data.moveSpeedMultiple, 2.5f);
    EXPECT_EQ(data.holdTime, 2);
    EXPECT_EQ(data.fontSize, 80);
    QPropertyAnimation *frontMove = nullptr;
    for (auto *move : Child<QWidget>(dialog, "labelShowArea_")->findChildren<QPropertyAnimation *>())
        if (move->targetObject()->objectName() == "frontLabel")
            frontMove = move;
    ASSERT_NE(frontMove, nullptr);
    EXPECT_EQ(frontMove->endValue().toPoint(), QPoint(0, -40)); // effect 3 moves up
    EXPECT_EQ(frontMove->duration(), Lumo::HEffectPreviewWidget::MoveDuration(7, 2.5f, 40, true));
}

TEST_F(TextDialogTest, AlignmentButtonsSetTheValueAlignTheEditorAndStayChecked)
{
    HEditTextDialog dialog;
    HCustomerTextEdit *edit = ReadyToType(dialog);
    ASSERT_NE(edit, nullptr);
    auto *centre = Child<QToolButton>(dialog, "toolButtonCenterAlign");
    centre->click();
    // The record's horizontal value for centred is 1, and the same click aligns the paragraph in
    // the editor.
    EXPECT_EQ(dialog.GetResourceFile()->data.hAlign, 1);
    EXPECT_TRUE(edit->document()->begin().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_EQ(dialog.GenerationTimer().interval(), 500); // through the editor's text-changed signal
    centre->click(); // already set: it stays the checked one
    EXPECT_TRUE(centre->isChecked());
    EXPECT_FALSE(Child<QToolButton>(dialog, "toolButtonLeftAlign")->isChecked());

    Child<QToolButton>(dialog, "toolButtonBottonAlign")->click();
    // Vertical alignment has values of its own, with 2 for the bottom; picking it must release the
    // middle button.
    EXPECT_EQ(dialog.GetResourceFile()->data.vAlign, 2);
    EXPECT_TRUE(Child<QToolButton>(dialog, "toolButtonBottonAlign")->isChecked());
    EXPECT_FALSE(Child<QToolButton>(dialog, "toolButtonMiddleAlign")->isChecked());
}

TEST_F(TextDialogTest, FontFamilyOfASelectionKeepsSizeAndUnderline)
{
    HEditTextDialog dialog;
    HCustomerTextEdit *edit = ReadyToType(dialog);
    ASSERT_NE(edit, nullptr);
    Select(edit, 0, 2);
    // Underlining first gives the change of family something to lose: replacing the whole
    // character format would drop it.
    Child<QToolButton>(dialog, "toolButtonUnderline")->click();
    auto *family = Child<QComboBox>(dialog, "fontComboBox");
    // Picks the entry that the key below reaches: from the first entry Down leads to entry 1, from
    // any other Home leads to entry 0.
    const QString other = family->itemText(family->currentIndex() == 0 ? 1 : 0);
    ASSERT_TRUE(Focus(dialog, family));
    Key(dialog, family->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Home);
    ASSERT_EQ(family->currentText(), other);
    EXPECT_EQ(dialog.GenerationTimer().interval(), 300);
    EXPECT_TRUE(family->hasFocus());
    for (int position : {0, 1}) {
        EXPECT_EQ(FormatAt(edit, position).font().family(), other);
        EXPECT_TRUE(FormatAt(edit, position).fontUnderline());
    }
    // The selection ends before index 2, so that character must keep its family.
    EXPECT_NE(FormatAt(edit, 2).font().family(), other);
}

// Every character of a long selection changes, first to last.
TEST_F(TextDialogTest, FormattingALongSelectionChangesEveryCharacter)
{
    HEditTextDialog dialog;
    HCustomerTextEdit *edit = ReadyToType(dialog);
    ASSERT_NE(edit, nullptr);
    QString text;
    for (int line = 0; line < 500; ++line)
        text += QString(99, QLatin1Char('a' + line % 26)) + QLatin1Char('\n');
    edit->setPlainText(text);
    edit->selectAll();
    Child<QToolButton>(dialog, "toolButtonBold")->click();
    for (int position : {0, 25000, 49998})
        EXPECT_EQ(FormatAt(edit, position).fontWeight(), QFont::Bold) << position;
}
