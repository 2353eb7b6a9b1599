// The text dialog on a real X server, used as an operator uses it: the pointer
// goes through the server, keys go to the top-level window that has them.
// Without a window manager no window is active after a colour dialog, so the
// controls are used while none of them holds the keyboard focus.
#include "TextDialogFixture.h"

#include "HCustomerTextEdit.h"
#include "HTextEffectWidget.h"
#include "XDesk.h"
#include "widgets/ImageUnderlineButton.h"

#include <QApplication>
#include <QColorDialog>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QImageReader>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QToolButton>

#include <memory>

namespace {

const QString ChosenFamily = QStringLiteral("DejaVu Serif");

QTextCharFormat FormatAt(const HCustomerTextEdit *edit, int position)
{
    QTextCursor cursor(edit->document());
    cursor.setPosition(position + 1); // the format of the character before the cursor
    return cursor.charFormat();
}

// What the preview plays: its effect's direction and one pass's length.
struct PreviewMove
{
    QPoint frontTo;
    int durationMs = -1;
};

PreviewMove PreviewMoveOf(const HEditTextDialog &dialog)
{
    for (auto *move : dialog.findChild<HTextEffectWidget *>("labelShowArea_")->findChildren<QPropertyAnimation *>())
        if (move->targetObject()->objectName() == "frontLabel")
            return {move->endValue().toPoint(), move->duration()};
    return {};
}

int PassMs(const PreviewMove &move, int speed, float multiple)
{
    return Lumo::HEffectPreviewWidget::MoveDuration(speed, multiple, move.frontTo.manhattanLength(), true);
}

class TextDialogOperatorTest : public TextDialogTest
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        desk = std::make_unique<XDesk>();
    }

    // Shows the dialog on a new record, active, with the keyboard in its editor.
    HCustomerTextEdit *Open()
    {
        Load(dialog);
        dialog.show();
        dialog.activateWindow();
        auto *edit = Child<HCustomerTextEdit>(dialog, "textEdit");
        return WaitFor([&] { return dialog.isActiveWindow() && edit->hasFocus(); }) && Settled(dialog) ? edit
                                                                                                        : nullptr;
    }

    // Where the widget's point (its middle by default) lies on the root.
    QPoint OnRoot(const QWidget *widget, QPoint at = QPoint()) const
    {
        if (at.isNull())
            at = widget->rect().center();
        const QWidget *window = widget->window();
        return desk->RootGeometry(window).topLeft() + widget->mapTo(window, at);
    }

    // A press and release of the real pointer on the widget's middle.
    void Click(const QWidget *widget, QPoint at = QPoint()) { desk->Click(OnRoot(widget, at)); }

    // The real wheel turned over the widget's middle, without a click.
    void Wheel(const QWidget *widget, int notches)
    {
        desk->MovePointer(OnRoot(widget));
        desk->Wheel(notches);
    }

    // Without a manager no window is active after a colour dialog, and nothing
    // but a click makes one active.
    bool NoWindowActiveWithoutManager() const
    {
        return desk->ManagerRuns() || QApplication::activeWindow() == nullptr;
    }

    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        TextDialogTest::Key(dialog, key, modifiers);
    }
    void Type(const QString &text) { TextDialogTest::Type(dialog, text); }

    // Opens a list with the pointer, picks the entry `steps` below the current
    // one with the arrow keys and Return.
    bool PickFromList(QComboBox *list, int steps)
    {
        Click(list);
        if (!WaitFor([] { return QApplication::activePopupWidget() != nullptr; }))
            return false;
        for (int i = 0; i < steps; ++i)
            Key(Qt::Key_Down);
        Key(Qt::Key_Return);
        return WaitFor([] { return QApplication::activePopupWidget() == nullptr; });
    }

    // Clicks the colour button and chooses the colour in the colour dialog it
    // opens, with the pointer on the dialog's OK; true once that dialog is gone.
    bool ChooseColour(const QWidget *button, const QColor &colour)
    {
        bool answered = false;
        QTimer answer;
        answer.setInterval(20);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *colours = qobject_cast<QColorDialog *>(QApplication::activeModalWidget());
            if (!colours || !colours->isVisible() || !colours->windowHandle()->isExposed())
                return;
            answer.stop();
            colours->setCurrentColor(colour);
            Click(colours->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok));
            answered = true;
        });
        answer.start();
        Click(button);
        return WaitFor([&] { return answered && QApplication::activeModalWidget() == nullptr; });
    }

    std::unique_ptr<XDesk> desk;
    HEditTextDialog dialog;
};

} // namespace

// Every control, after the background colour dialog; with a window manager the
// dialog is active again, without one nothing has the keyboard.
TEST_F(TextDialogOperatorTest, EveryControlTakesTheOperatorsChoiceAfterAColourDialog)
{
    HCustomerTextEdit *edit = Open();
    ASSERT_NE(edit, nullptr);
    ASSERT_NE(Child<QComboBox>(dialog, "fontComboBox")->findText(ChosenFamily), -1) << "font not installed";
    const int characters = edit->toPlainText().size();
    const QSize size40 = dialog.RenderedSize();
    QSignalSpy renders(&dialog.GenerationTimer(), &QTimer::timeout);
    int rendered = 0;
    // A new picture came, and no other is pending.
    const auto renderedAnew = [&] {
        const bool anew = WaitFor([&] { return renders.count() > rendered && !dialog.GenerationTimer().isActive(); });
        rendered = renders.count();
        return anew;
    };

    const QColor background(0, 0, 128);
    ASSERT_TRUE(ChooseColour(Child<QWidget>(dialog, "toolButtonBGColor"), background));
    ASSERT_TRUE(renderedAnew());
    ASSERT_TRUE(NoWindowActiveWithoutManager()) << "the state an operator meets without a manager";
    EXPECT_EQ(FormatAt(edit, 0).background().color(), background);
    ASSERT_EQ(edit->textCursor().selectedText().size(), characters); // the whole text stays selected

    // Size, by the wheel without a click: from the size shown to the next entry.
    auto *size = Child<QComboBox>(dialog, "comboBoxFontSize");
    ASSERT_EQ(size->currentText(), "40");
    Wheel(size, -1);
    EXPECT_TRUE(WaitFor([&] { return size->currentText() == "41"; })) << size->currentText().toStdString();
    Wheel(size, 2);
    EXPECT_TRUE(WaitFor([&] { return size->currentText() == "39"; })) << size->currentText().toStdString();
    ASSERT_TRUE(renderedAnew());
    EXPECT_NEAR(double(dialog.RenderedSize().height()) / size40.height(), 39 / 40.0, 39 / 40.0 * 0.1);

    // Family: the whole selected text, and the next picture.
    auto *family = Child<QComboBox>(dialog, "fontComboBox");
    const int chosen = family->findText(ChosenFamily);
    Click(family);
    ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() != nullptr; }));
    for (int step = family->currentIndex(); step != chosen; step += step < chosen ? 1 : -1)
        Key(step < chosen ? Qt::Key_Down : Qt::Key_Up);
    Key(Qt::Key_Return);
    ASSERT_TRUE(WaitFor([] { return QApplication::activePopupWidget() == nullptr; }));
    ASSERT_EQ(family->currentText(), ChosenFamily);
    for (const int position : {0, characters - 1})
        EXPECT_EQ(FormatAt(edit, position).font().family(), ChosenFamily) << position;
    EXPECT_TRUE(renderedAnew());

    // Size: typed, then stepped with an arrow from the size typed; the picture grows with it.
    Click(size);
    ASSERT_TRUE(WaitFor([&] { return dialog.focusWidget() == size; }));
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("60");
    EXPECT_EQ(size->currentText(), "60");
    Key(Qt::Key_Up);
    const int shownSize = 59;
    EXPECT_EQ(size->currentText(), QString::number(shownSize));
    EXPECT_EQ(dialog.focusWidget(), size);
    ASSERT_TRUE(renderedAnew());
    EXPECT_NEAR(double(dialog.RenderedSize().height()) / size40.height(), shownSize / 40.0, shownSize / 40.0 * 0.1);

    // Bold, italic and underline on the selection.
    for (const char *style : {"toolButtonBold", "toolButtonItalics", "toolButtonUnderline"}) {
        auto *button = Child<QToolButton>(dialog, style);
        Click(button);
        ASSERT_TRUE(WaitFor([&] { return button->isChecked(); })) << style;
    }
    for (const int position : {0, characters - 1}) {
        const QTextCharFormat format = FormatAt(edit, position);
        EXPECT_EQ(format.fontWeight(), QFont::Bold) << position;
        EXPECT_TRUE(format.fontItalic()) << position;
        EXPECT_TRUE(format.fontUnderline()) << position;
    }
    EXPECT_TRUE(renderedAnew());

    // Alignment: the value, the editor and the next picture.
    Click(Child<QToolButton>(dialog, "toolButtonCenterAlign"));
    Click(Child<QToolButton>(dialog, "toolButtonBottonAlign"));
    ASSERT_TRUE(WaitFor([&] { return dialog.GetResourceFile()->data.vAlign == 2; }));
    EXPECT_EQ(dialog.GetResourceFile()->data.hAlign, 1);
    EXPECT_TRUE(edit->document()->begin().blockFormat().alignment() & Qt::AlignHCenter);
    EXPECT_TRUE(renderedAnew());

    // Effect: picked from the list, then one arrow on: the list keeps the keyboard.
    auto *effect = Child<QComboBox>(dialog, "comboBoxMoveEffect");
    ASSERT_TRUE(PickFromList(effect, 1));
    EXPECT_EQ(dialog.GetResourceFile()->data.effectInt, 1);
    EXPECT_LT(PreviewMoveOf(dialog).frontTo.x(), 0); // out to the left
    Key(Qt::Key_Down);
    EXPECT_EQ(effect->currentIndex(), 2);
    EXPECT_EQ(dialog.focusWidget(), effect);
    EXPECT_EQ(dialog.GetResourceFile()->data.effectInt, 2);
    EXPECT_GT(PreviewMoveOf(dialog).frontTo.x(), 0); // out to the right

    // Speed and its multiple: the preview plays what the controls show.
    auto *speed = Child<QComboBox>(dialog, "comboBoxSpeed");
    ASSERT_TRUE(speed->isVisible());
    const int chosenSpeed = speed->currentIndex() + 3 + 1; // an index below, and the speed it stands for
    ASSERT_TRUE(PickFromList(speed, 2));
    Key(Qt::Key_Down);
    EXPECT_EQ(speed->currentIndex() + 1, chosenSpeed);
    EXPECT_EQ(dialog.focusWidget(), speed);
    // Text colour, through a second real colour dialog after which, without
    // a manager, no window is active again, on the still selected text.
    auto *textColour = Child<ImageUnderlineButton>(dialog, "toolButtonSelectColor");
    ASSERT_TRUE(ChooseColour(textColour, Qt::red));
    EXPECT_EQ(textColour->Color(), QColor(Qt::red));
    for (const int position : {0, characters - 1})
        EXPECT_EQ(FormatAt(edit, position).foreground().color(), QColor(Qt::red)) << position;
    EXPECT_TRUE(renderedAnew());

    // The multiple, by the wheel without a click, then typed and stepped with an arrow.
    ASSERT_TRUE(NoWindowActiveWithoutManager());
    auto *multiple = Child<QDoubleSpinBox>(dialog, "doubleSpinBoxSpeedX");
    ASSERT_DOUBLE_EQ(multiple->value(), 1.0);
    Wheel(multiple, 2);
    EXPECT_TRUE(WaitFor([&] { return multiple->value() == 3.0; })) << multiple->value();
    PreviewMove move = PreviewMoveOf(dialog);
    EXPECT_EQ(move.durationMs, PassMs(move, chosenSpeed, 3.0f));
    Click(multiple);
    ASSERT_TRUE(WaitFor([&] { return dialog.focusWidget() == multiple; }));
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("5");
    Key(Qt::Key_Down);
    EXPECT_DOUBLE_EQ(multiple->value(), 4.0);
    move = PreviewMoveOf(dialog);
    EXPECT_EQ(move.durationMs, PassMs(move, chosenSpeed, 4.0f));

    // A key typed into the text renders the text anew.
    Click(edit, edit->cursorRect(edit->textCursor()).center() + QPoint(40, 0)); // past the end
    ASSERT_TRUE(WaitFor([&] { return dialog.focusWidget() == edit && !edit->textCursor().hasSelection(); }));
    Type("!");
    EXPECT_TRUE(edit->toPlainText().endsWith('!'));
    EXPECT_TRUE(renderedAnew());

    auto *name = Child<QLineEdit>(dialog, "nameLineEdit");
    Click(name);
    ASSERT_TRUE(WaitFor([&] { return dialog.focusWidget() == name; }));
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("Sign");

    Click(Child<QPushButton>(dialog, "pushButtonOk"));
    ASSERT_TRUE(WaitFor([&] { return dialog.result() == QDialog::Accepted; }));
    ASSERT_TRUE(dialog.CommitPicture());
    const Lumo::HTextResourceFileDetailData &data = dialog.GetResourceFile()->data;
    EXPECT_EQ(dialog.GetResourceFile()->name, "Sign");
    EXPECT_EQ(data.fontSize, shownSize);
    EXPECT_EQ(data.selectBgColor, background);
    EXPECT_EQ(data.effectInt, 2);
    EXPECT_EQ(data.effects, "MoveRight");
    EXPECT_EQ(data.moveSpeed, chosenSpeed);
    EXPECT_FLOAT_EQ(data.moveSpeedMultiple, 4.0f);
    EXPECT_EQ(data.hAlign, 1);
    EXPECT_EQ(data.vAlign, 2);
    EXPECT_TRUE(data.html.contains(ChosenFamily));
    // The picture stored is the last one previewed.
    const QImage stored = QImageReader(data.file).read();
    EXPECT_EQ(stored.size(), QSize(data.resolutionWidth, data.resolutionHeight));
    EXPECT_EQ(stored.size(), Child<HTextEffectWidget>(dialog, "labelShowArea_")->size());
}

// With the keyboard alone: Ctrl+Tab leaves the text box either way, and the
// arrow keys step through the effect list without leaving it.
TEST_F(TextDialogOperatorTest, TheKeyboardLeavesTheTextAndStepsThroughTheLists)
{
    HCustomerTextEdit *edit = Open();
    ASSERT_NE(edit, nullptr);
    const QString text = edit->toPlainText();
    Key(Qt::Key_Tab, Qt::ControlModifier | Qt::ShiftModifier);
    auto *effect = Child<QComboBox>(dialog, "comboBoxMoveEffect");
    EXPECT_EQ(dialog.focusWidget(), effect);
    for (const int step : {1, 2, 3}) {
        Key(Qt::Key_Down);
        EXPECT_EQ(dialog.focusWidget(), effect) << step;
        EXPECT_EQ(dialog.GetResourceFile()->data.effectInt, step);
    }
    Key(Qt::Key_Tab);
    auto *speed = Child<QComboBox>(dialog, "comboBoxSpeed");
    ASSERT_EQ(dialog.focusWidget(), speed);
    const int chosenSpeed = speed->currentIndex() + 2 + 1;
    Key(Qt::Key_Down);
    Key(Qt::Key_Down);
    EXPECT_EQ(dialog.focusWidget(), speed);
    EXPECT_EQ(dialog.GetResourceFile()->data.moveSpeed, chosenSpeed);
    const PreviewMove move = PreviewMoveOf(dialog);
    EXPECT_LT(move.frontTo.y(), 0); // effect 3 moves up
    EXPECT_EQ(move.durationMs, PassMs(move, chosenSpeed, 1.0f));

    Key(Qt::Key_Tab);
    Key(Qt::Key_Tab);
    ASSERT_EQ(dialog.focusWidget(), edit);
    Key(Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_NE(dialog.focusWidget(), edit);
    EXPECT_EQ(edit->toPlainText(), text); // no tab typed
    Key(Qt::Key_Tab, Qt::ShiftModifier);
    ASSERT_EQ(dialog.focusWidget(), edit);
    Key(Qt::Key_Tab);
    EXPECT_EQ(edit->toPlainText(), text + '\t'); // a plain Tab is text
}
