/*
 * Builds the widgets of the analog clock dialog in code and keeps pointers to them for the dialog
 * to use. SetupUi makes the frame, then stacks the rows from top to bottom; a row method creates
 * its widgets, stores them in the members and returns the row for the column layout. The texts
 * come last, in one pass over widgets that must all exist by then. The object names given here are
 * part of the contract with the dialog, which connects many of its slots by them.
 */
#include "HEditAnalogClockDialogForm.h"

#include "widgets/HEditDialogParts.h"
#include "widgets/HToolIcons.h"
#include "widgets/ImageUnderlineButton.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const int largestFontSize = 120;
const int smallestDiameter = 100;
const int largestDiameter = 1080;

// Looks texts up under the dialog's class name, since the form is no QObject and has no context of
// its own. A text without a translation comes back as it was passed in.
QString Tr(const char *text)
{
    return QCoreApplication::translate("HEditAnalogClockDialog", text);
}

} // namespace

using Parts = HEditDialogParts;

void HEditAnalogClockDialogForm::SetupUi(QWidget *dialog)
{
    dialog->setObjectName(QStringLiteral("HEditAnalogClockDialog"));
    // The frame comes before any row, because the row methods use it as the parent of what they
    // create.
    frame = Parts::Make<QFrame>(dialog, "frame");
    auto *column = new QVBoxLayout(frame);
    column->addWidget(NameRow());
    // Sits directly under the name row and starts without text; the dialog passes it to the name
    // checks.
    labelWarn = Parts::Make<QLabel>(frame, "labelWarn");
    labelWarn->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    column->addWidget(labelWarn);
    column->addWidget(FontRow());
    column->addWidget(FaceRow());
    column->addWidget(DisplayRow());
    column->addWidget(HandColourRow());
    // Created without a parent and handed to PreviewArea right after, together with the frame.
    labelImg = Parts::Make<QLabel>(nullptr, "labelImg");
    labelImg->setStyleSheet(QStringLiteral("background-color: black;"));
    scrollArea = HEditDialogParts::PreviewArea(frame, labelImg);
    // The only entry with a stretch factor, so spare height goes to the preview while the rows
    // keep theirs.
    column->addWidget(scrollArea, 1);
    column->addWidget(ButtonRow());
    // Must stay last: it dereferences widgets from every row.
    RetranslateUi(dialog);
}

QWidget *HEditAnalogClockDialogForm::NameRow()
{
    labelName = Parts::Make<QLabel>(frame, "labelName");
    lineEditName = Parts::Make<QLineEdit>(frame, "lineEditName");
    return Parts::Row(frame, {labelName, lineEditName});
}

QWidget *HEditAnalogClockDialogForm::FontRow()
{
    labelFont = Parts::Make<QLabel>(frame, "labelFont");
    fontComboBox = Parts::Make<QFontComboBox>(frame, "fontComboBox");
    spinBoxFontSize = Parts::Make<QSpinBox>(frame, "spinBoxFontSize");
    // Starts at 0 so that a font without a point size has something to show; the dialog ignores a
    // 0 when an edit ends.
    spinBoxFontSize->setRange(0, largestFontSize);
    toolButtonBGColor = Parts::Make<ImageUnderlineButton>(frame, "toolButtonBGColor");
    toolButtonBGTransparent = Parts::SquareButton(frame, "toolButtonBGTransparent");
    // Ctrl+S clicks this button, so here it clears the background and does not save.
    toolButtonBGTransparent->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    toolButtonFontColor = Parts::Make<ImageUnderlineButton>(frame, "toolButtonFontColor");
    toolButtonBold = Parts::SquareButton(frame, "toolButtonBold");
    toolButtonItalics = Parts::SquareButton(frame, "toolButtonItalics");
    toolButtonUnderline = Parts::SquareButton(frame, "toolButtonUnderline");
    // Checkable buttons flip Qt's own checked state on a click; the flags in the record come from
    // the separate state that the dialog toggles through HEditDialogParts.
    for (QToolButton *button : {toolButtonBold, toolButtonItalics, toolButtonUnderline})
        button->setCheckable(true);
    HToolIcons::ShowStyleLetters(toolButtonBold, toolButtonItalics, toolButtonUnderline);
    toolButtonBGColor->SetPixmap(HToolIcons::BackgroundColor());
    toolButtonBGTransparent->setIcon(HToolIcons::ClearBackground());
    toolButtonFontColor->SetPixmap(HToolIcons::TextColor());
    return Parts::Row(frame, {labelFont, fontComboBox, spinBoxFontSize, toolButtonBGColor, toolButtonBGTransparent,
                       toolButtonFontColor, toolButtonBold, toolButtonItalics, toolButtonUnderline});
}

QWidget *HEditAnalogClockDialogForm::FaceRow()
{
    labelFixtext = Parts::Make<QLabel>(frame, "labelFixtext");
    lineEditFixtext = Parts::Make<QLineEdit>(frame, "lineEditFixtext");
    labelDiameter = Parts::Make<QLabel>(frame, "labelDiameter");
    spinBoxDiameter = Parts::Make<QSpinBox>(frame, "spinBoxDiameter");
    // Values set from a record are clamped as well: 50 shows as 100 and 2000 as 1080.
    spinBoxDiameter->setRange(smallestDiameter, largestDiameter);
    labelPixel = Parts::Make<QLabel>(frame, "labelPixel");
    // The Auto Pixel switch. The dialog connects its stateChanged by hand, so no slot depends on
    // this object name.
    checkBox = Parts::Make<QCheckBox>(frame, "checkBox");
    return Parts::Row(frame, {labelFixtext, lineEditFixtext, labelDiameter, spinBoxDiameter, labelPixel, checkBox});
}

// The dialog's slots, such as on_checkBoxDate_clicked, find these boxes by object name. A name
// changed on one side only still compiles, but the box then no longer reaches its slot.
QWidget *HEditAnalogClockDialogForm::DisplayRow()
{
    labelDisplay = Parts::Make<QLabel>(frame, "labelDisplay");
    checkBoxFixtext = Parts::Make<QCheckBox>(frame, "checkBoxFixtext");
    checkBoxDate = Parts::Make<QCheckBox>(frame, "checkBoxDate");
    checkBoxWeek = Parts::Make<QCheckBox>(frame, "checkBoxWeek");
    checkBoxCalendar = Parts::Make<QCheckBox>(frame, "checkBoxCalendar");
    checkBoxMultiline = Parts::Make<QCheckBox>(frame, "checkBoxMultiline");
    return Parts::Row(frame,
                      {labelDisplay, checkBoxFixtext, checkBoxDate, checkBoxWeek, checkBoxCalendar, checkBoxMultiline});
}

// Holds the two scale colours as well as the three hands. Each button's object name must match its
// on_..._clicked slot in the dialog.
QWidget *HEditAnalogClockDialogForm::HandColourRow()
{
    labelHourScale = Parts::Make<QLabel>(frame, "labelHourScale");
    toolButtonHourScaleColor = Parts::SquareButton(frame, "toolButtonHourScaleColor");
    labelMinuteScale = Parts::Make<QLabel>(frame, "labelMinuteScale");
    toolButtonMinuteScaleColor = Parts::SquareButton(frame, "toolButtonMinuteScaleColor");
    labelHourHand = Parts::Make<QLabel>(frame, "labelHourHand");
    toolButtonHourHandColor = Parts::SquareButton(frame, "toolButtonHourHandColor");
    labelMinuteHand = Parts::Make<QLabel>(frame, "labelMinuteHand");
    toolButtonMinuteHandColor = Parts::SquareButton(frame, "toolButtonMinuteHandColor");
    labelSecondHand = Parts::Make<QLabel>(frame, "labelSecondHand");
    toolButtonSecondHandColor = Parts::SquareButton(frame, "toolButtonSecondHandColor");
    return Parts::Row(frame, {labelHourScale, toolButtonHourScaleColor, labelMinuteScale, toolButtonMinuteScaleColor,
                       labelHourHand, toolButtonHourHandColor, labelMinuteHand, toolButtonMinuteHandColor,
                       labelSecondHand, toolButtonSecondHandColor});
}

QWidget *HEditAnalogClockDialogForm::ButtonRow()
{
    pushButtonOK = Parts::Make<QPushButton>(frame, "pushButtonOK");
    pushButtonCancel = Parts::Make<QPushButton>(frame, "pushButtonCancel");
    // The row is made empty and the buttons go in through its layout, which makes them children of
    // the row in place of the frame.
    QWidget *row = Parts::Row(frame, {});
    row->layout()->addWidget(pushButtonOK);
    row->layout()->addWidget(pushButtonCancel);
    return row;
}

// Sets labels, captions and tool tips only, never what the user typed, so it can run again after a
// language change. It needs a finished SetupUi.
void HEditAnalogClockDialogForm::RetranslateUi(QWidget *dialog)
{
    dialog->setWindowTitle(Tr("Analog Clock"));
    labelName->setText(Tr("Name:"));
    labelFont->setText(Tr("Font:"));
    toolButtonBGColor->setToolTip(Tr("Set Background Color"));
    toolButtonBGTransparent->setToolTip(Tr("Clear BackGround Color"));
    toolButtonFontColor->setToolTip(Tr("Set Text Color"));
    toolButtonBold->setToolTip(Tr("Bold"));
    toolButtonItalics->setToolTip(Tr("Italics"));
    toolButtonUnderline->setToolTip(Tr("Underline"));
    labelFixtext->setText(Tr("Fixed text:"));
    labelDiameter->setText(Tr("Dial diameter:"));
    labelPixel->setText(Tr("pixel"));
    checkBox->setText(Tr("Auto Pixel"));
    labelDisplay->setText(Tr("Display:"));
    checkBoxFixtext->setText(Tr("Fixed text"));
    checkBoxDate->setText(Tr("Date"));
    checkBoxWeek->setText(Tr("Week"));
    checkBoxCalendar->setText(Tr("Lunar calendar"));
    checkBoxMultiline->setText(Tr("Multi line"));
    labelHourScale->setText(Tr("Hour scale: "));
    labelMinuteScale->setText(Tr("Minute scale:"));
    labelHourHand->setText(Tr("Hour hand:"));
    labelMinuteHand->setText(Tr("Minuter hand:"));
    labelSecondHand->setText(Tr("Second hand:"));
    pushButtonOK->setText(Tr("OK"));
    pushButtonCancel->setText(Tr("Cancel"));
}
