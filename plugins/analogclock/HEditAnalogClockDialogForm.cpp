#include "HEditAnalogClockDialogForm.h"

#include "widgets/HEditDialogParts.h"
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
const int buttonSide = 24;

QString Tr(const char *text)
{
    return QCoreApplication::translate("HEditAnalogClockDialog", text);
}

template <class T>
T *Make(QWidget *parent, const char *name)
{
    return HEditDialogParts::Named(new T(parent), name);
}

QToolButton *SquareButton(QWidget *parent, const char *name)
{
    auto *button = Make<QToolButton>(parent, name);
    button->setFixedSize(buttonSide, buttonSide);
    return button;
}

QWidget *Row(QWidget *parent, const QList<QWidget *> &widgets)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets) {
        widget->setParent(row);
        layout->addWidget(widget);
    }
    layout->addStretch();
    return row;
}

} // namespace

void HEditAnalogClockDialogForm::SetupUi(QWidget *dialog)
{
    dialog->setObjectName(QStringLiteral("HEditAnalogClockDialog"));
    frame = Make<QFrame>(dialog, "frame");
    auto *column = new QVBoxLayout(frame);
    column->addWidget(NameRow());
    labelWarn = Make<QLabel>(frame, "labelWarn");
    labelWarn->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    column->addWidget(labelWarn);
    column->addWidget(FontRow());
    column->addWidget(FaceRow());
    column->addWidget(DisplayRow());
    column->addWidget(HandColourRow());
    labelImg = Make<QLabel>(nullptr, "labelImg");
    labelImg->setStyleSheet(QStringLiteral("background-color: black;"));
    scrollArea = HEditDialogParts::PreviewArea(frame, labelImg);
    column->addWidget(scrollArea, 1);
    column->addWidget(ButtonRow());
    RetranslateUi(dialog);
}

QWidget *HEditAnalogClockDialogForm::NameRow()
{
    labelName = Make<QLabel>(frame, "labelName");
    lineEditName = Make<QLineEdit>(frame, "lineEditName");
    return Row(frame, {labelName, lineEditName});
}

QWidget *HEditAnalogClockDialogForm::FontRow()
{
    labelFont = Make<QLabel>(frame, "labelFont");
    fontComboBox = Make<QFontComboBox>(frame, "fontComboBox");
    spinBoxFontSize = Make<QSpinBox>(frame, "spinBoxFontSize");
    spinBoxFontSize->setRange(0, largestFontSize);
    toolButtonBGColor = Make<ImageUnderlineButton>(frame, "toolButtonBGColor");
    toolButtonBGTransparent = SquareButton(frame, "toolButtonBGTransparent");
    toolButtonBGTransparent->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
    toolButtonFontColor = Make<ImageUnderlineButton>(frame, "toolButtonFontColor");
    toolButtonBold = SquareButton(frame, "toolButtonBold");
    toolButtonItalics = SquareButton(frame, "toolButtonItalics");
    toolButtonUnderline = SquareButton(frame, "toolButtonUnderline");
    for (QToolButton *button : {toolButtonBold, toolButtonItalics, toolButtonUnderline})
        button->setCheckable(true);
    return Row(frame, {labelFont, fontComboBox, spinBoxFontSize, toolButtonBGColor, toolButtonBGTransparent,
                       toolButtonFontColor, toolButtonBold, toolButtonItalics, toolButtonUnderline});
}

QWidget *HEditAnalogClockDialogForm::FaceRow()
{
    labelFixtext = Make<QLabel>(frame, "labelFixtext");
    lineEditFixtext = Make<QLineEdit>(frame, "lineEditFixtext");
    labelDiameter = Make<QLabel>(frame, "labelDiameter");
    spinBoxDiameter = Make<QSpinBox>(frame, "spinBoxDiameter");
    spinBoxDiameter->setRange(smallestDiameter, largestDiameter);
    labelPixel = Make<QLabel>(frame, "labelPixel");
    checkBox = Make<QCheckBox>(frame, "checkBox");
    return Row(frame, {labelFixtext, lineEditFixtext, labelDiameter, spinBoxDiameter, labelPixel, checkBox});
}

QWidget *HEditAnalogClockDialogForm::DisplayRow()
{
    labelDisplay = Make<QLabel>(frame, "labelDisplay");
    checkBoxFixtext = Make<QCheckBox>(frame, "checkBoxFixtext");
    checkBoxDate = Make<QCheckBox>(frame, "checkBoxDate");
    checkBoxWeek = Make<QCheckBox>(frame, "checkBoxWeek");
    checkBoxCalendar = Make<QCheckBox>(frame, "checkBoxCalendar");
    checkBoxMultiline = Make<QCheckBox>(frame, "checkBoxMultiline");
    return Row(frame, {labelDisplay, checkBoxFixtext, checkBoxDate, checkBoxWeek, checkBoxCalendar, checkBoxMultiline});
}

QWidget *HEditAnalogClockDialogForm::HandColourRow()
{
    labelHourScale = Make<QLabel>(frame, "labelHourScale");
    toolButtonHourScaleColor = SquareButton(frame, "toolButtonHourScaleColor");
    labelMinuteScale = Make<QLabel>(frame, "labelMinuteScale");
    toolButtonMinuteScaleColor = SquareButton(frame, "toolButtonMinuteScaleColor");
    labelHourHand = Make<QLabel>(frame, "labelHourHand");
    toolButtonHourHandColor = SquareButton(frame, "toolButtonHourHandColor");
    labelMinuteHand = Make<QLabel>(frame, "labelMinuteHand");
    toolButtonMinuteHandColor = SquareButton(frame, "toolButtonMinuteHandColor");
    labelSecondHand = Make<QLabel>(frame, "labelSecondHand");
    toolButtonSecondHandColor = SquareButton(frame, "toolButtonSecondHandColor");
    return Row(frame, {labelHourScale, toolButtonHourScaleColor, labelMinuteScale, toolButtonMinuteScaleColor,
                       labelHourHand, toolButtonHourHandColor, labelMinuteHand, toolButtonMinuteHandColor,
                       labelSecondHand, toolButtonSecondHandColor});
}

QWidget *HEditAnalogClockDialogForm::ButtonRow()
{
    pushButtonOK = Make<QPushButton>(frame, "pushButtonOK");
    pushButtonCancel = Make<QPushButton>(frame, "pushButtonCancel");
    QWidget *row = Row(frame, {});
    row->layout()->addWidget(pushButtonOK);
    row->layout()->addWidget(pushButtonCancel);
    return row;
}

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
    toolButtonBold->setText(QStringLiteral("B"));
    toolButtonItalics->setText(QStringLiteral("I"));
    toolButtonUnderline->setText(QStringLiteral("U"));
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
