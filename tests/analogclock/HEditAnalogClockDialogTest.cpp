/*
 * Drives the analog clock's edit dialog through its child widgets, found by object name, and
 * checks the record, the style sheets and the dialog's result afterwards. The fixture loads a
 * record named "Dial" into a new dialog before each test. Colour choices go through a picker
 * function shared by the whole process, which tests replace and the fixture clears again. The
 * later tests without the fixture make their own dialogs or area unit, to check deletion under
 * focus, saving and the Chinese texts.
 */
#include "EditDialogChecks.h"
#include "ModalDialogs.h"
#include "TestPatience.h"

#include "HD3DAnalogClockAreaUnit.h"
#include "HEditAnalogClockDialog.h"
#include "widgets/HColorPick.h"
#include "widgets/ImageUnderlineButton.h"

#include <HFontSubstitution.h>
#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

using Lumo::HAnalogClockResourceFile;

namespace {

class HEditAnalogClockDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Lumo::HFontSubstitution::Install();
        record.name = "Dial";
        dialog.LoadResource(&record, true);
    }
    // The picker is static and would outlast the test, while one of the functions set here holds a
    // reference to a local variable.
    void TearDown() override { HColorPick::SetPicker({}); }

    template <class T>
    T *Child(const char *name)
    {
        // A name or type that fits no child gives null, so the names used in the tests must follow
        // the object names in the dialog.
        return dialog.findChild<T *>(name);
    }

    const Lumo::HAnalogClockResourceFileDetailData &Data() { return dialog.GetResourceFile()->data; }

    // Declared before the dialog and so destroyed after it, because the dialog was given this
    // record's address.
    HAnalogClockResourceFile record;
    HEditAnalogClockDialog dialog;
};

} // namespace

TEST_F(HEditAnalogClockDialogTest, NameRule)
{
    EditDialogChecks::ExpectNameRule(dialog, "pushButtonOK");
}

TEST_F(HEditAnalogClockDialogTest, AutoPixelOffRestoresTheDiameterItHadWhenTurnedOn)
{
    Child<QCheckBox>("checkBox")->click();
    EXPECT_TRUE(Data().AutoPixel);
    // Turning the switch on puts the current diameter of 700 aside. The 300 written below stands
    // for a change made meanwhile, and turning the switch off must bring back 700 and not keep
    // 300.
    EXPECT_EQ(Data().setDialDiameter, 700);
    EXPECT_FALSE(Child<QSpinBox>("spinBoxDiameter")->isEnabled());
    dialog.GetResourceFile()->data.dialDiameter = 300; // as the scaling painter writes it
    Child<QCheckBox>("checkBox")->click();
    EXPECT_FALSE(Data().AutoPixel);
    EXPECT_EQ(Data().dialDiameter, 700);
    EXPECT_EQ(Child<QSpinBox>("spinBoxDiameter")->value(), 700);
    EXPECT_TRUE(Child<QSpinBox>("spinBoxDiameter")->isEnabled());
}

TEST_F(HEditAnalogClockDialogTest, AnEditedDiameterIsStored)
{
    auto *diameter = Child<QSpinBox>("spinBoxDiameter");
    diameter->setValue(400);
    // Setting the value from code does not end an edit, so the signal that leaving the field or
    // pressing Enter would send is emitted by hand.
    emit diameter->editingFinished();
    EXPECT_EQ(Data().dialDiameter, 400);
}

TEST_F(HEditAnalogClockDialogTest, BoldClickedTwiceIsAsItWas)
{
    auto *bold = Child<QToolButton>("toolButtonBold");
    bold->click();
    EXPECT_TRUE(Data().boldChecked);
    EXPECT_EQ(bold->styleSheet(), "border:0px solid #00a0e9;");
    EXPECT_TRUE(bold->property("customerProperty").toBool());
    // The second click must take back all three things: the stored flag, the frame colour and the
    // button's checked state.
    bold->click();
    EXPECT_FALSE(Data().boldChecked);
    EXPECT_EQ(bold->styleSheet(), "border:0px solid #a0a0a0;");
    EXPECT_FALSE(bold->isChecked());
}

TEST_F(HEditAnalogClockDialogTest, TransparentButtonAfterAColourStoresBlack)
{
    // Takes the place of the colour dialog and also checks what it is asked with: the initial
    // colour must be the white background the record starts with.
    HColorPick::SetPicker([](const QColor &initial, QWidget *, const QString &title) {
        EXPECT_EQ(initial, QColor(Qt::white));
        EXPECT_EQ(title, "Color Editor");
        return QColor(Qt::yellow);
    });
    Child<QAbstractButton>("toolButtonBGColor")->click();
    EXPECT_EQ(Data().bgColor, QColor(Qt::yellow));
    EXPECT_FALSE(Data().bgTransparentChecked);
    EXPECT_EQ(Child<QToolButton>("toolButtonBGTransparent")->shortcut(), QKeySequence("Ctrl+S"));
    Child<QAbstractButton>("toolButtonBGTransparent")->click();
    EXPECT_TRUE(Data().bgTransparentChecked);
    // The yellow chosen before is not kept behind the transparency: the record and the colour
    // button both go to black.
    EXPECT_EQ(Data().bgColor, QColor(Qt::black));
    EXPECT_EQ(Child<ImageUnderlineButton>("toolButtonBGColor")->Color(), QColor(Qt::black));
}

TEST_F(HEditAnalogClockDialogTest, HandButtonsShowTheirColoursAndACancelChangesNothing)
{
    EXPECT_EQ(Child<QToolButton>("toolButtonHourScaleColor")->styleSheet(),
              "border:0px solid #FF0000;background:rgba(255, 0, 0, 255);");
    // An invalid colour is what a cancelled colour dialog returns, so the blue of the second hand
    // must stay.
    HColorPick::SetPicker([](const QColor &, QWidget *, const QString &) { return QColor(); });
    Child<QAbstractButton>("toolButtonSecondHandColor")->click();
    EXPECT_EQ(Data().secondHandColor, QColor(Qt::blue));
    HColorPick::SetPicker([](const QColor &, QWidget *, const QString &) { return QColor(Qt::cyan); });
    Child<QAbstractButton>("toolButtonSecondHandColor")->click();
    EXPECT_EQ(Data().secondHandColor, QColor(Qt::cyan));
    EXPECT_EQ(Child<QToolButton>("toolButtonSecondHandColor")->styleSheet(),
              "border:0px solid #FF0000;background-color:rgba(0, 255, 255, 255);");
}

TEST_F(HEditAnalogClockDialogTest, ThePreviewFollowsTheViewportAndOkStoresItsSize)
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Half the screen's width and seven tenths of its height, cut to whole pixels: 1280 by 1024
    // gives 640 by 716. On a small screen the dialog's minimum size wins, hence expandedTo below.
    const QSize wanted(int(screen.width() * 0.5), int(screen.height() * 0.7));
    EXPECT_EQ(dialog.size(), wanted.expandedTo(dialog.minimumSize()));
    dialog.show();
    Child<QScrollArea>("scrollArea")->viewport()->resize(500, 400);
    // The slot is called directly, so the test need not wait for a timer to bring the preview up
    // to the new viewport size.
    QMetaObject::invokeMethod(&dialog, "TimeTicked");
    EXPECT_EQ(Child<QLabel>("labelImg")->size(), QSize(500, 400));
    Child<QAbstractButton>("pushButtonOK")->click();
    EXPECT_EQ(Data().resolutionWidth, 500);
    EXPECT_EQ(Data().resolutionHeight, 400);
}

TEST_F(HEditAnalogClockDialogTest, EndingResults)
{
    // Cancel and the close button must stay distinguishable to the caller, -1 against 0. The same
    // dialog runs twice, so the first result must not leak into the second run.
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [this] { Child<QAbstractButton>("pushButtonCancel")->click(); }), -1);
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [this] { Child<QAbstractButton>("closeBtn")->click(); }), 0);
}

namespace {

// Shows the dialog as the active window.
bool ShownActive(QDialog &dialog)
{
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    // Keyboard focus needs an active window, and activation comes from the window system some time
    // after the request.
    return QTest::qWaitForWindowActive(&dialog, TestPatience::EffectMs);
}

// A click into the field, delivered as the window system does: to the dialog's
// window, which Qt routes to the widget under the pointer.
void ClickInto(QDialog &dialog, QWidget *field)
{
    // A quarter of the way in keeps the click on the text and off a spin box's arrows at its right
    // end. A field of 80 by 20 is hit at (20, 10), mapped to the dialog's coordinates.
    QTest::mouseClick(dialog.windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      field->mapTo(&dialog, QPoint(field->width() / 4, field->height() / 2)));
}

} // namespace

// Enter in a field does what OK does, or nothing; never a colour dialog.
TEST_F(HEditAnalogClockDialogTest, EnterInAFieldOpensNoColourDialog)
{
    int colourDialogs = 0;
    // Returns a valid red, so a picker opened by mistake would show twice: in the count and in the
    // changed background.
    HColorPick::SetPicker([&](const QColor &, QWidget *, const QString &) {
        ++colourDialogs;
        return QColor(Qt::red);
    });
    const QColor background = Data().bgColor;
    for (const char *name : {"lineEditName", "lineEditFixtext", "spinBoxDiameter", "spinBoxFontSize"}) {
        SCOPED_TRACE(name);
        // Enter may have accepted and hidden the dialog in the round before, so the result is
        // reset and the dialog shown again for each field.
        dialog.setResult(0);
        ASSERT_TRUE(ShownActive(dialog));
        ClickInto(dialog, Child<QWidget>(name));
        ASSERT_TRUE(Child<QWidget>(name)->hasFocus());
        QTest::keyClick(dialog.windowHandle(), Qt::Key_Return);
        EXPECT_EQ(colourDialogs, 0);
        EXPECT_EQ(Data().bgColor, background);
        // Staying open and being accepted are both allowed; hidden with any other result, as after
        // a cancel, fails.
        EXPECT_TRUE(dialog.isVisible() || dialog.result() == 1);
    }
}

// A spin box that loses the focus reports the end of its editing; deleting the
// shown dialog takes the focus from it.
TEST(HEditAnalogClockDialogLife, AShownDialogCanBeDeletedWhileASpinBoxHasTheFocus)
{
    Lumo::HFontSubstitution::Install();
    for (const char *name : {"spinBoxDiameter", "spinBoxFontSize", "lineEditName"}) {
        SCOPED_TRACE(name);
        // Made before the dialog, so it is still there while the dialog is torn down and any late
        // end of editing is handled.
        HAnalogClockResourceFile record;
        record.name = "Dial";
        auto dialog = std::make_unique<HEditAnalogClockDialog>();
        dialog->LoadResource(&record, true);
        ASSERT_TRUE(ShownActive(*dialog));
        QWidget *field = dialog->findChild<QWidget *>(name);
        ClickInto(*dialog, field);
        ASSERT_TRUE(field->hasFocus());
        dialog.reset();
        EXPECT_EQ(record.name, "Dial");
    }
}

TEST(HD3DAnalogClockAreaUnitEdit, SavesTheAcceptedCopyBeforeTakingIt)
{
    Lumo::HFontSubstitution::Install();
    Lumo::HD3DAnalogClockAreaUnit unit(1, "");
    EditDialogChecks::ExpectEditCommitsOnlySavedCopies(unit, "pushButtonOK");
}

TEST(HEditAnalogClockDialogTexts, ShowInChinese)
{
    // Lives outside the factory function because each dialog made there is handed its address.
    Lumo::HAnalogClockResourceFile empty;
    empty.name.clear();
    EditDialogChecks::ExpectChineseNameTexts(
        [&empty] {
            auto *dialog = new HEditAnalogClockDialog;
            dialog->LoadResource(&empty, true);
            return dialog;
        },
        "pushButtonOK");
}
