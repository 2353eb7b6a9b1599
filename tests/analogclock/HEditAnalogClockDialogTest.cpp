#include "EditDialogChecks.h"
#include "ModalDialogs.h"

#include "HD3DAnalogClockAreaUnit.h"
#include "HEditAnalogClockDialog.h"
#include "widgets/HColorPick.h"
#include "widgets/ImageUnderlineButton.h"

#include <HFontSubstitution.h>
#include <QAbstractButton>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>

#include <gtest/gtest.h>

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
    void TearDown() override { HColorPick::SetPicker({}); }

    template <class T>
    T *Child(const char *name)
    {
        return dialog.findChild<T *>(name);
    }

    const Lumo::HAnalogClockResourceFileDetailData &Data() { return dialog.GetResourceFile()->data; }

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
    bold->click();
    EXPECT_FALSE(Data().boldChecked);
    EXPECT_EQ(bold->styleSheet(), "border:0px solid #a0a0a0;");
    EXPECT_FALSE(bold->isChecked());
}

TEST_F(HEditAnalogClockDialogTest, TransparentButtonAfterAColourStoresBlack)
{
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
    EXPECT_EQ(Data().bgColor, QColor(Qt::black));
    EXPECT_EQ(Child<ImageUnderlineButton>("toolButtonBGColor")->Color(), QColor(Qt::black));
}

TEST_F(HEditAnalogClockDialogTest, HandButtonsShowTheirColoursAndACancelChangesNothing)
{
    EXPECT_EQ(Child<QToolButton>("toolButtonHourScaleColor")->styleSheet(),
              "border:0px solid #FF0000;background:rgba(255, 0, 0, 255);");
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
    const QSize wanted(int(screen.width() * 0.5), int(screen.height() * 0.7));
    EXPECT_EQ(dialog.size(), wanted.expandedTo(dialog.minimumSize()));
    dialog.show();
    Child<QScrollArea>("scrollArea")->viewport()->resize(500, 400);
    QMetaObject::invokeMethod(&dialog, "TimeTicked");
    EXPECT_EQ(Child<QLabel>("labelImg")->size(), QSize(500, 400));
    Child<QAbstractButton>("pushButtonOK")->click();
    EXPECT_EQ(Data().resolutionWidth, 500);
    EXPECT_EQ(Data().resolutionHeight, 400);
}

TEST_F(HEditAnalogClockDialogTest, EndingResults)
{
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [this] { Child<QAbstractButton>("pushButtonCancel")->click(); }), -1);
    EXPECT_EQ(ModalDialogs::ExecWith(dialog, [this] { Child<QAbstractButton>("closeBtn")->click(); }), 0);
}

TEST(HD3DAnalogClockAreaUnitEdit, SavesTheAcceptedCopyBeforeTakingIt)
{
    Lumo::HFontSubstitution::Install();
    Lumo::HD3DAnalogClockAreaUnit unit(1, "");
    EditDialogChecks::ExpectEditCommitsOnlySavedCopies(unit, "pushButtonOK");
}

TEST(HEditAnalogClockDialogTexts, ShowInChinese)
{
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
