/*
 * Builds the count dialog's widgets by hand and puts them in one column inside `centerFrame`.
 * SetupUi calls one builder per row, each of which creates its widgets, stores them in the form's
 * fields and returns the finished row for the column. The texts come last, from RetranslateUi,
 * which can run again on its own after a language change. Object names matter as much as the
 * pointers, because the dialog's `on_<name>_<signal>` slots are matched by them.
 */
#include "HEditCountDialogForm.h"

#include "widgets/HEditDialogParts.h"
#include "widgets/HToolIcons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDateTimeEdit>
#include <QFontComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Smallest size of the preview, used for both the scroll area and the widget inside it.
const QSize backdropSize(673, 210);

// Looks texts up under the dialog's class name, not this class's, so translation entries have to
// stay in the "HEditCountDialog" context to be found.
QString Tr(const char *text)
{
    return QCoreApplication::translate("HEditCountDialog", text);
}

} // namespace

using Parts = HEditDialogParts;

// Creates `centerFrame` first, as the row builders hang their widgets on it, and calls
// RetranslateUi last, as that writes to widgets from all the rows. The order of the addWidget
// calls is the order from top to bottom.
void HEditCountDialogForm::SetupUi(QWidget *dialog)
{
    dialog->setObjectName(QStringLiteral("HEditCountDialog"));
    centerFrame = Parts::Make<QFrame>(dialog, "centerFrame");
    auto *column = new QVBoxLayout(centerFrame);
    column->addWidget(NameRow());
    // Gets no text here or in RetranslateUi, so a language change leaves a warning on show as it
    // is.
    labelWarn = Parts::Make<QLabel>(centerFrame, "labelWarn");
    labelWarn->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    column->addWidget(labelWarn);
    column->addWidget(FontRow());
    column->addWidget(CountRow());
    column->addWidget(TipRow());
    labelImg = Parts::Make<QLabel>(nullptr, "labelImg");
    labelImg->setStyleSheet(QStringLiteral("background-color: rgb(42, 46, 58);"));
    scrollArea = HEditDialogParts::PreviewArea(centerFrame, labelImg);
    scrollArea->widget()->setMinimumSize(backdropSize);
    scrollArea->setMinimumSize(backdropSize);
    // The stretch of 1 gives the preview the spare height; the other rows are added without one.
    column->addWidget(scrollArea, 1);
    column->addWidget(ButtonRow());
    RetranslateUi(dialog);
}

// Needs `centerFrame`, like the other row builders. The list passed to Parts::Row names the
// widgets in their order within the row.
QWidget *HEditCountDialogForm::NameRow()
{
    label = Parts::Make<QLabel>(centerFrame, "label");
    lineEditName = Parts::Make<QLineEdit>(centerFrame, "lineEditName");
    countRadioButton = Parts::Make<QRadioButton>(centerFrame, "countRadioButton");
    countdownRadioButton = Parts::Make<QRadioButton>(centerFrame, "countdownRadioButton");
    return Parts::Row(centerFrame, {label, lineEditName, countRadioButton, countdownRadioButton});
}

QWidget *HEditCountDialogForm::FontRow()
{
    fontComboBox = Parts::Make<QFontComboBox>(centerFrame, "fontComboBox");
    comboBoxFontSize = Parts::Make<QComboBox>(centerFrame, "comboBoxFontSize");
    toolButtonBGColor = Parts::SquareButton(centerFrame, "toolButtonBGColor");
    toolButtonClearBG = Parts::SquareButton(centerFrame, "toolButtonClearBG");
    toolButtonSelectColor = Parts::SquareButton(centerFrame, "toolButtonSelectColor");
    toolButtonBold = Parts::SquareButton(centerFrame, "toolButtonBold");
    toolButtonItalics = Parts::SquareButton(centerFrame, "toolButtonItalics");
    toolButtonUnderline = Parts::SquareButton(centerFrame, "toolButtonUnderline");
    // Checkable buttons keep their pressed look, so each can show whether its style is on.
    for (QToolButton *button : {toolButtonBold, toolButtonItalics, toolButtonUnderline})
        button->setCheckable(true);
    HToolIcons::ShowStyleLetters(toolButtonBold, toolButtonItalics, toolButtonUnderline);
    toolButtonClearBG->setIcon(HToolIcons::ClearBackground());
    return Parts::Row(centerFrame, {fontComboBox, comboBoxFontSize, toolButtonBGColor, toolButtonClearBG,
                             toolButtonSelectColor, toolButtonBold, toolButtonItalics, toolButtonUnderline});
}

QWidget *HEditCountDialogForm::CountRow()
{
    formatLabel = Parts::Make<QLabel>(centerFrame, "formatLabel");
    formatComboBox = Parts::Make<QComboBox>(centerFrame, "formatComboBox");
    // Two empty items are placeholders: RetranslateUi fills them by index with setItemText, which
    // has no effect on an index that does not exist. A further format needs an item here and a
    // text there.
    formatComboBox->addItems({QString(), QString()});
    startTimeLabel = Parts::Make<QLabel>(centerFrame, "startTimeLabel");
    dateTimeEdit = Parts::Make<QDateTimeEdit>(centerFrame, "dateTimeEdit");
    // Month, day and hour carry no leading zero, minutes and seconds do: 5 March 2024, 7:04:09
    // shows as 2024/3/5 7:04:09.
    dateTimeEdit->setDisplayFormat(QStringLiteral("yyyy/M/d H:mm:ss"));
    dayCheckBox = Parts::Make<QCheckBox>(centerFrame, "dayCheckBox");
    hourCheckBox = Parts::Make<QCheckBox>(centerFrame, "hourCheckBox");
    miniteCheckBox = Parts::Make<QCheckBox>(centerFrame, "miniteCheckBox");
    secondCheckBox = Parts::Make<QCheckBox>(centerFrame, "secondCheckBox");
    return Parts::Row(centerFrame, {formatLabel, formatComboBox, startTimeLabel, dateTimeEdit, dayCheckBox,
                                    hourCheckBox, miniteCheckBox, secondCheckBox});
}

QWidget *HEditCountDialogForm::TipRow()
{
    fixFontLabel = Parts::Make<QLabel>(centerFrame, "fixFontLabel");
    startFontLineEdit = Parts::Make<QLineEdit>(centerFrame, "startFontLineEdit");
    multiLineCheckBox = Parts::Make<QCheckBox>(centerFrame, "multiLineCheckBox");
    return Parts::Row(centerFrame, {fixFontLabel, startFontLineEdit, multiLineCheckBox});
}

QWidget *HEditCountDialogForm::ButtonRow()
{
    pushButtonOk = Parts::Make<QPushButton>(centerFrame, "pushButtonOk");
    pushButtonCancel = Parts::Make<QPushButton>(centerFrame, "pushButtonCancel");
    // Starts from an empty row and adds the buttons through its layout, so Parts::Row has to
    // return a widget with a layout even for an empty list.
    QWidget *row = Parts::Row(centerFrame, {});
    row->layout()->addWidget(pushButtonOk);
    row->layout()->addWidget(pushButtonCancel);
    return row;
}

// Only sets texts, so it can be repeated at any time after SetupUi without losing what the user
// has entered.
void HEditCountDialogForm::RetranslateUi(QWidget *dialog)
{
    dialog->setWindowTitle(Tr("Dialog"));
    label->setText(Tr("Name:"));
    countRadioButton->setText(Tr("Count"));
    countdownRadioButton->setText(Tr("Countdown"));
    toolButtonBGColor->setToolTip(Tr("Set Background Color"));
    toolButtonClearBG->setToolTip(Tr("Clear BackGround Color"));
    toolButtonSelectColor->setToolTip(Tr("Set Text Color"));
    toolButtonBold->setToolTip(Tr("Bold"));
    toolButtonItalics->setToolTip(Tr("Italics"));
    toolButtonUnderline->setToolTip(Tr("Underline"));
    formatLabel->setText(Tr("Display Format:"));
    // Replacing the text of an item in place keeps the selected index, which clearing and
    // refilling the box would not.
    formatComboBox->setItemText(0, Tr("888day08hour08minite08second"));
    formatComboBox->setItemText(1, Tr("888day08:08:08"));
    startTimeLabel->setText(Tr("Reference Time:"));
    dayCheckBox->setText(Tr("Day"));
    hourCheckBox->setText(Tr("Hour"));
    miniteCheckBox->setText(Tr("Minite"));
    secondCheckBox->setText(Tr("Second"));
    fixFontLabel->setText(Tr("Prompt :"));
    multiLineCheckBox->setText(Tr("MultiLine"));
    pushButtonOk->setText(Tr("Comfirm"));
    pushButtonCancel->setText(Tr("Cancel"));
}
