/*
 * Operates the digital clock edit dialog and checks the record it keeps and the result it closes
 * with. One group of tests finds widgets by object name and sets or clicks them directly; the
 * other shows the dialog and sends mouse and key events to its window, so focus and event routing
 * matter as well. Both load a record named "Clock" first and read the outcome through
 * GetResourceFile. A colour picker function takes the place of the colour dialog where a test
 * needs an answer; it is static, hence shared between tests, and is cleared after each fixture
 * test.
 */
#include "EditDialogChecks.h"
#include "ModalDialogs.h"
#include "TestPatience.h"

#include "HD3DDigitalClockAreaUnit.h"
#include "HEditDigitalClockDialog.h"
#include "widgets/HColorPick.h"
#include "widgets/ImageUnderlineButton.h"

#include <HFontSubstitution.h>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

using Lumo::HDigitalClockResourceFile;

namespace {

class HEditDigitalClockDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lumo::HFontSubstitution::Install();
        record.name = "Clock";
        dialog.LoadResource(&record);
    }
    // Without this, the answer set by one test would still be given in the next.
    void TearDown() override { HColorPick::SetPicker({}); }

    template <class T>
    T *Child(const char *name)
    {
        // Returns null if there is no child of that type and name. The tests use the result
        // unchecked, so a renamed widget crashes them.
        return dialog.findChild<T *>(name);
    }

    // Sets the colour that a colour dialog would have returned. An invalid QColor stands for a
    // cancelled dialog.
    void AnswerColours(const QColor &answer)
    {
        HColorPick::SetPicker([answer](const QColor &, QWidget *, const QString &) { return answer; });
    }

    // Declared before the dialog and so destroyed after it, because LoadResource was given its
    // address.
    HDigitalClockResourceFile record;
    HEditDigitalClockDialog dialog;
};

} // namespace

TEST_F(HEditDigitalClockDialogTest, NameRule)
{
    EditDialogChecks::ExpectNameRule(dialog, "pushButtonOK");
    // The shared check leaves a name of 45 letters behind, which shows what the dialog stored
    // last.
    EXPECT_EQ(dialog.GetResourceFile()->name, QString(45, 'n'));
}

TEST_F(HEditDigitalClockDialogTest, OkStoresTheTrimmedNameAndTheLastPreviewSize)
{
    Child<QLineEdit>("lineEditName")->setText("  Lobby clock ");
    Child<QAbstractButton>("pushButtonOK")->click();
    const HDigitalClockResourceFile *copy = dialog.GetResourceFile();
    EXPECT_EQ(copy->name, "Lobby clock");
    const QPixmap shown = Child<QLabel>("labelImg")->pixmap(Qt::ReturnByValue);
    ASSERT_FALSE(shown.isNull());
    // The size in the record has to be that of the picture in the preview label, not a separately
    // worked out one.
    EXPECT_EQ(QSize(copy->data.resolutionWidth, copy->data.resolutionHeight), shown.size());
    EXPECT_EQ(dialog.result(), 1);
}

// The dialog takes 40 % of the screen's width and half its height, but no less than its minimum in
// either direction. On a 1920 by 1080 screen that is 768 by 540.
TEST_F(HEditDigitalClockDialogTest, TheFormTakesItsShareOfTheScreen)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    const QSize wanted(int(screen.width() * 0.4), int(screen.height() * 0.5));
    EXPECT_EQ(dialog.size(), wanted.expandedTo(dialog.minimumSize()));
}

TEST_F(HEditDigitalClockDialogTest, ClearBackgroundStoresValidTransparentBlack)
{
    Child<QToolButton>("toolButtonClearBG")->click();
    const QColor stored = dialog.GetResourceFile()->data.BgColor;
    // A default QColor is invalid and does not equal valid black with alpha 0, so validity is
    // checked on its own.
    EXPECT_TRUE(stored.isValid());
    EXPECT_EQ(stored, QColor(0, 0, 0, 0));
    EXPECT_EQ(Child<ImageUnderlineButton>("bgToolBtn")->Color(), QColor(0, 0, 0, 0));
}

TEST_F(HEditDigitalClockDialogTest, ACancelledColourDialogChangesNothing)
{
    AnswerColours(QColor());
    // A copy, not the pointer: GetResourceFile gives the dialog's own record, which would change
    // along with any mistake.
    const HDigitalClockResourceFile before = *dialog.GetResourceFile();
    const QString titleStyle = Child<QToolButton>("TitleColor")->styleSheet();
    for (const char *button : {"TitleColor", "DateColor", "fontColorToolBtn"})
        Child<QAbstractButton>(button)->click();
    // For the background button the released signal is sent directly, without a full click.
    emit Child<QAbstractButton>("bgToolBtn")->released();
    EXPECT_TRUE(*dialog.GetResourceFile() == before);
    EXPECT_EQ(Child<QToolButton>("TitleColor")->styleSheet(), titleStyle);
}

TEST_F(HEditDigitalClockDialogTest, ATextColourGoesToEveryElement)
{
    AnswerColours(QColor(Qt::cyan));
    Child<QAbstractButton>("fontColorToolBtn")->click();
    const auto &data = dialog.GetResourceFile()->data;
    // One pick for the whole text has to reach all seven colour fields, not just fontColor.
    for (const QColor &color : {data.fontColor, data.titleColor, data.dateColor, data.timeColor, data.weekColor,
                                data.calendarColor, data.ampmColor})
        EXPECT_EQ(color, QColor(Qt::cyan));
    EXPECT_EQ(Child<QToolButton>("WeekColor")->styleSheet(),
              "border:1px solid #a0a0a0;background-color:rgba(0, 255, 255, 255);");
}

TEST_F(HEditDigitalClockDialogTest, TheComboBoxesHoldTheirItems)
{
    EXPECT_EQ(Child<QComboBox>("WeekFormat")->count(), 3);
    EXPECT_EQ(Child<QComboBox>("DateFormat")->count(), 7);
    EXPECT_EQ(Child<QComboBox>("comboBoxFontSize")->itemText(0), "6");
    EXPECT_EQ(Child<QComboBox>("comboBoxFontSize")->count(), 94);
}

// -1 marks a custom format, whose text is in timeFormat. Choosing an item stores its index and
// empties the text, so the two never contradict each other.
TEST_F(HEditDigitalClockDialogTest, TypingAFormatMakesItCustomAndAnItemTakesItBack)
{
    auto *format = Child<QComboBox>("TimeFormat");
    dialog.show();
    // A widget takes the focus only in the active window, so the dialog is shown and activated
    // before setFocus.
    QApplication::setActiveWindow(&dialog);
    format->setFocus();
    ASSERT_TRUE(format->hasFocus());
    format->setEditText("hh:mm");
    EXPECT_EQ(dialog.GetResourceFile()->data.timeFormatIndex, -1);
    EXPECT_EQ(dialog.GetResourceFile()->data.timeFormat, "hh:mm");
    format->setCurrentIndex(1);
    EXPECT_EQ(dialog.GetResourceFile()->data.timeFormatIndex, 1);
    EXPECT_EQ(dialog.GetResourceFile()->data.timeFormat, "");
}

TEST_F(HEditDigitalClockDialogTest, EndingResults)
{
    // end runs while the dialog is executing. Cancel and closing the window both give -1, the
    // button in the title bar gives 0, which is QDialog::Rejected; the two outcomes must stay
    // distinct.
    struct Case { const char *name; std::function<void()> end; int want; };
    const Case cases[] = {{"Cancel", [this] { Child<QAbstractButton>("pushButtonCancel")->click(); }, -1},
                          {"close event", [this] { dialog.close(); }, -1},
                          {"title bar", [this] { Child<QAbstractButton>("closeBtn")->click(); }, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ModalDialogs::ExecWith(dialog, c.end), c.want);
    }
}

namespace {

// The operator's input, delivered as the window system does: to the dialog's
// window, which Qt routes to the widget under the pointer or with the focus.
class DigitalClockInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lumo::HFontSubstitution::Install();
        record.name = "Clock";
        dialog.LoadResource(&record);
        // A fatal failure in SetUp makes googletest skip the test body, so no input is sent to a
        // window that is not active.
        ASSERT_TRUE(ShownActive());
    }
    // Also used in the middle of a test, to bring back a dialog that Enter may have closed.
    bool ShownActive()
    {
        dialog.show();
        QApplication::setActiveWindow(&dialog);
        return QTest::qWaitForWindowActive(&dialog, TestPatience::EffectMs);
    }
    void TearDown() override { HColorPick::SetPicker({}); }

    QWidget *Field(const char *name) { return dialog.findChild<QWidget *>(name); }
    // Clicks a quarter of the way along the field, which in a combo box hits the text and not the
    // arrow at its right end. The point is converted to dialog coordinates because the event goes
    // to the window.
    void ClickInto(QWidget *field)
    {
        QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          field->mapTo(&dialog, QPoint(field->width() / 4, field->height() / 2)));
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(dialog.windowHandle(), key, modifiers);
    }
    // Replaces the field's text by typing.
    void Type(QWidget *field, const QString &text)
    {
        ClickInto(field);
        // With everything selected, the first character typed replaces the old text; an empty text
        // would therefore leave the field as it was. Characters are sent as Latin-1, so the text
        // must not contain others.
        Press(Qt::Key_A, Qt::ControlModifier);
        for (const QChar c : text)
            QTest::keyClick(dialog.windowHandle(), c.toLatin1());
    }
    const Lumo::HDigitalClockResourceFileDetailData &Data() { return dialog.GetResourceFile()->data; }

    HDigitalClockResourceFile record;
    HEditDigitalClockDialog dialog;
};

} // namespace

// Enter in a field either does what OK does or nothing; it never reaches a
// colour button, whose dialog would make the background opaque.
TEST_F(DigitalClockInput, EnterInAFieldOpensNoColourDialog)
{
    int colourDialogs = 0;
    // The answer is a valid colour, so a dialog opened by mistake shows up both in the count and
    // in the background.
    HColorPick::SetPicker([&](const QColor &, QWidget *, const QString &) {
        ++colourDialogs;
        return QColor(Qt::red);
    });
    const QColor background = Data().BgColor;
    for (const char *name : {"lineEditName", "Title", "TimeFormat"}) {
        SCOPED_TRACE(name);
        // Enter may have accepted the dialog in the round before. The result is reset and the
        // dialog shown again, so that each field starts from the same state.
        dialog.setResult(0);
        ASSERT_TRUE(ShownActive());
        ClickInto(Field(name));
        ASSERT_TRUE(Field(name)->hasFocus());
        Press(Qt::Key_Return);
        EXPECT_EQ(colourDialogs, 0);
        EXPECT_EQ(Data().BgColor, background);
        // Either Enter did nothing and the dialog is still open, or it worked like OK and gave 1.
        // Closing with another result fails.
        EXPECT_TRUE(dialog.isVisible() || dialog.result() == 1);
    }
}

TEST_F(DigitalClockInput, ATypedTimeFormatIsStoredAsTyped)
{
    auto *format = dialog.findChild<QComboBox *>("TimeFormat");
    Type(format, "hh:mm");
    EXPECT_EQ(Data().timeFormatIndex, -1);
    EXPECT_EQ(Data().timeFormat, "hh:mm");
    // An editable QComboBox by default adds the typed text as an item on Enter, which would also
    // select it. The format must stay custom and the list keep its four items.
    Press(Qt::Key_Return);
    EXPECT_EQ(Data().timeFormatIndex, -1);
    EXPECT_EQ(Data().timeFormat, "hh:mm");
    EXPECT_EQ(format->count(), 4);
}

TEST_F(DigitalClockInput, AFormatMatchingNoItemStaysCustomAfterEnter)
{
    auto *format = dialog.findChild<QComboBox *>("TimeFormat");
    Type(format, "mm.ss");
    Press(Qt::Key_Return);
    EXPECT_EQ(format->count(), 4) << "no item of its own";
    EXPECT_EQ(Data().timeFormatIndex, -1);
    EXPECT_EQ(Data().timeFormat, "mm.ss");
}

// Picking the item that is already current changes no index, so QComboBox sends no
// currentIndexChanged for it, only activated. The record must still drop the typed text and take
// index 0.
TEST_F(DigitalClockInput, PickingTheShownItemAfterTypingTakesTheItem)
{
    auto *format = dialog.findChild<QComboBox *>("TimeFormat");
    Type(format, "hh:mm");
    ASSERT_EQ(Data().timeFormatIndex, -1);
    // Alt+Down opens the list. Its rows are measured only once it is visible, and the click goes
    // to the viewport, where item views receive the mouse.
    Press(Qt::Key_Down, Qt::AltModifier);
    QAbstractItemView *list = format->view();
    ASSERT_TRUE(QTest::qWaitFor([list] { return list->isVisible(); }, TestPatience::EffectMs));
    const QPoint item = list->visualRect(list->model()->index(0, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, item);
    EXPECT_EQ(Data().timeFormatIndex, 0);
    EXPECT_TRUE(Data().timeFormat.isEmpty()) << Data().timeFormat.toStdString();
}

TEST_F(DigitalClockInput, ATypedNameStaysWhileOtherSettingsChangeAndOkStoresIt)
{
    HColorPick::SetPicker([](const QColor &, QWidget *, const QString &) { return QColor(Qt::cyan); });
    auto *name = dialog.findChild<QLineEdit *>("lineEditName");
    Type(name, "DC1");
    ASSERT_EQ(name->text(), "DC1");
    // change gives the input and made tells whether it arrived. Without made, a click that missed
    // its widget would pass as a name left alone.
    struct Case { const char *name; std::function<void()> change; std::function<bool()> made; };
    const Case cases[] = {
        {"a time style",
         [this] {
             ClickInto(Field("TimeFormat"));
             Press(Qt::Key_Down, Qt::AltModifier);
             // The list is a window of its own, so the keys go to that window and not to the
             // dialog's. Down moves from item 0 to item 1, and Return takes it.
             QWidget *list = QApplication::activePopupWidget();
             ASSERT_NE(list, nullptr) << "the style list opens";
             QTest::keyClick(list->windowHandle(), Qt::Key_Down);
             QTest::keyClick(list->windowHandle(), Qt::Key_Return);
         },
         [this] { return Data().timeFormatIndex == 1; }},
        {"a title colour", [this] { EditDialogChecks::ClickOnWindow(Field("TitleColor")); },
         [this] { return Data().titleColor == QColor(Qt::cyan); }},
        {"a check box", [this] { EditDialogChecks::ClickOnWindow(Field("EnTitle")); },
         [this] { return !Data().titleChecked; }},
        {"bold", [this] { EditDialogChecks::ClickOnWindow(Field("boldToolBtn")); }, [this] { return Data().bold; }}};
    // The changes pile up on one dialog, with the name checked after each, so the failing trace
    // names the setting that overwrote it.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        EXPECT_TRUE(c.made());
        EXPECT_EQ(name->text(), "DC1");
    }
    // OK comes last because it closes the dialog; the name must then be in the record, not only in
    // the field.
    EditDialogChecks::ClickOnWindow(Field("pushButtonOK"));
    EXPECT_EQ(dialog.result(), 1);
    EXPECT_EQ(dialog.GetResourceFile()->name, "DC1");
}

TEST(HD3DDigitalClockAreaUnitEdit, SavesTheAcceptedCopyBeforeTakingIt)
{
    // There is no fixture here, so the font substitution is installed by hand before the unit is
    // made.
    Lumo::HFontSubstitution::Install();
    Lumo::HD3DDigitalClockAreaUnit unit(1, "");
    EditDialogChecks::ExpectEditCommitsOnlySavedCopies(unit, "pushButtonOK");
}

TEST(HEditDigitalClockDialogTexts, ShowInChinese)
{
    Lumo::HDigitalClockResourceFile empty;
    empty.name.clear();
    EditDialogChecks::ExpectChineseNameTexts(
        [&empty] {
            auto *dialog = new HEditDigitalClockDialog;
            dialog->LoadResource(&empty);
            return dialog;
        },
        "pushButtonOK");
}
