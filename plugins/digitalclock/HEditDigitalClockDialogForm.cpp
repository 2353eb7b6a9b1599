/*
 * Builds the widget tree of the digital clock dialog and fills in its texts. SetupUi creates the
 * frame first, then stacks the name row, warning line, font row, element grid, preview and button
 * row in one column, and calls RetranslateUi last. The row builders store each control in a member
 * and hang their row on the frame, so they depend on the frame being there. Texts are kept apart
 * from construction, so that a language change can set them again without rebuilding anything.
 */
#include "HEditDigitalClockDialogForm.h"

#include "widgets/HEditDialogParts.h"
#include "widgets/HToolIcons.h"
#include "widgets/ImageUnderlineButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The size the dialog opens with. It is passed to resize, which sets no minimum or maximum, so the
// size can still change later.
const int formWidth = 770;
const int formHeight = 695;
const int titleLength = 256;
// Used with both signs: the Space box runs from -99 to 99.
const int spaceLimit = 99;

// The form is no QObject and has no tr() of its own, so the dialog's class name is given as the
// context. Without a matching translation Qt hands back the source text.
QString Tr(const char *text)
{
    return QCoreApplication::translate("HEditDigitalClockDialog", text);
}

// Starts from the application's default font and changes only the point size, so family and weight
// follow the application.
QFont PointFont(int points)
{
    QFont font;
    font.setPointSize(points);
    return font;
}

// The layout is installed on the row and belongs to it. Zero margins keep the row's controls flush
// with the widgets that stand directly in the column.
QHBoxLayout *BareRow(QWidget *row)
{
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    return layout;
}

// Auto raise draws the button flat until the mouse is over it.
QToolButton *ColourButton(QWidget *parent, const char *name)
{
    auto *button = HEditDialogParts::SquareButton(parent, name);
    button->setAutoRaise(true);
    return button;
}

// Checkable, so that the button holds its on or off state and its clicked signal carries that
// state to the dialog's slots.
QToolButton *StyleButton(QWidget *parent, const char *name)
{
    auto *button = HEditDialogParts::SquareButton(parent, name);
    button->setCheckable(true);
    return button;
}

} // namespace

void HEditDigitalClockDialogForm::SetupUi(QWidget *dialog)
{
    dialog->setObjectName(QStringLiteral("HEditDigitalClockDialog"));
    dialog->resize(formWidth, formHeight);
    // Must come before the row builders, which all use this frame as the parent of their row.
    subCenterFrame = HEditDialogParts::Make<QFrame>(dialog, "subCenterFrame");
    auto *column = new QVBoxLayout(subCenterFrame);
    column->addWidget(NameRow());
    // RetranslateUi gives this label no text, so it starts empty and a language change leaves its
    // current message alone.
    labelWarn = HEditDialogParts::Make<QLabel>(subCenterFrame, "labelWarn");
    labelWarn->setFont(PointFont(8));
    labelWarn->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    column->addWidget(labelWarn);
    column->addWidget(FontRow());
    column->addWidget(ElementGrid());
    label_3 = HEditDialogParts::Make<QLabel>(subCenterFrame, "label_3");
    column->addWidget(label_3);
    // Made without a parent, so nothing owns the label until PreviewArea receives it two lines
    // below.
    labelImg = HEditDialogParts::Make<QLabel>(nullptr, "labelImg");
    labelImg->setStyleSheet(QStringLiteral("background-color: rgb(42, 46, 58);"));
    scrollArea = HEditDialogParts::PreviewArea(subCenterFrame, labelImg);
    // The only entry with a stretch factor: extra height goes to the preview while the other rows
    // keep theirs.
    column->addWidget(scrollArea, 1);
    column->addWidget(ButtonRow());
    // Has to be last, since it writes through the widget pointers that the steps above assign.
    RetranslateUi(dialog);
}

QWidget *HEditDigitalClockDialogForm::NameRow()
{
    auto *row = new QWidget(subCenterFrame);
    QHBoxLayout *layout = BareRow(row);
    label = HEditDialogParts::Make<QLabel>(row, "label");
    lineEditName = HEditDialogParts::Make<QLineEdit>(row, "lineEditName");
    DispAMPM = HEditDialogParts::Make<QCheckBox>(row, "DispAMPM");
    Use12H = HEditDialogParts::Make<QCheckBox>(row, "Use12H");
    checkBoxMultiSigle = HEditDialogParts::Make<QCheckBox>(row, "checkBoxMultiSigle");
    // The order of this list is the order on screen, left to right. The casts give the braced list
    // one element type, which differing widget pointers could not provide.
    for (QWidget *widget : {static_cast<QWidget *>(label), static_cast<QWidget *>(lineEditName),
                            static_cast<QWidget *>(DispAMPM), static_cast<QWidget *>(Use12H),
                            static_cast<QWidget *>(checkBoxMultiSigle)})
        layout->addWidget(widget);
    return row;
}

QWidget *HEditDigitalClockDialogForm::FontRow()
{
    auto *row = new QWidget(subCenterFrame);
    QHBoxLayout *layout = BareRow(row);
    fontComboBox = HEditDialogParts::Make<QFontComboBox>(row, "fontComboBox");
    // A font combo box is editable by default; switched off, it lets the user choose listed
    // families only.
    fontComboBox->setEditable(false);
    // Stays without items here, as DateFormat does in the element grid; filling them is left to
    // the dialog.
    comboBoxFontSize = HEditDialogParts::Make<QComboBox>(row, "comboBoxFontSize");
    bgToolBtn = HEditDialogParts::Make<ImageUnderlineButton>(row, "bgToolBtn");
    toolButtonClearBG = HEditDialogParts::SquareButton(row, "toolButtonClearBG");
    fontColorToolBtn = HEditDialogParts::Make<ImageUnderlineButton>(row, "fontColorToolBtn");
    boldToolBtn = StyleButton(row, "boldToolBtn");
    italicToolBtn = StyleButton(row, "italicToolBtn");
    underlineToolBtn = StyleButton(row, "underlineToolBtn");
    for (QWidget *widget : {static_cast<QWidget *>(fontComboBox), static_cast<QWidget *>(comboBoxFontSize),
                            static_cast<QWidget *>(bgToolBtn), static_cast<QWidget *>(toolButtonClearBG),
                            static_cast<QWidget *>(fontColorToolBtn), static_cast<QWidget *>(boldToolBtn),
                            static_cast<QWidget *>(italicToolBtn), static_cast<QWidget *>(underlineToolBtn)})
        layout->addWidget(widget);
    // Takes the spare width, which keeps the buttons together at the left.
    layout->addStretch();
    bgToolBtn->SetPixmap(HToolIcons::BackgroundColor());
    toolButtonClearBG->setIcon(HToolIcons::ClearBackground());
    fontColorToolBtn->SetPixmap(HToolIcons::TextColor());
    HToolIcons::ShowStyleLetters(boldToolBtn, italicToolBtn, underlineToolBtn);
    return row;
}

// One row for each element: its check box in column 0, a caption in column 1, the format in column
// 2 and the colour button in column 3.
QWidget *HEditDigitalClockDialogForm::ElementGrid()
{
    auto *grid = new QWidget(subCenterFrame);
    auto *layout = new QGridLayout(grid);
    layout->setContentsMargins(0, 0, 0, 0);
    EnTitle = HEditDialogParts::Make<QCheckBox>(grid, "EnTitle");
    Title = HEditDialogParts::Make<QLineEdit>(grid, "Title");
    // The field accepts no more than 256 characters, whether typed or set by code.
    Title->setMaxLength(titleLength);
    Title->setFont(PointFont(9));
    TitleColor = ColourButton(grid, "TitleColor");
    EnDate = HEditDialogParts::Make<QCheckBox>(grid, "EnDate");
    label_5 = HEditDialogParts::Make<QLabel>(grid, "label_5");
    DateFormat = HEditDialogParts::Make<QComboBox>(grid, "DateFormat");
    DateColor = ColourButton(grid, "DateColor");
    EnTime = HEditDialogParts::Make<QCheckBox>(grid, "EnTime");
    label_7 = HEditDialogParts::Make<QLabel>(grid, "label_7");
    TimeFormat = HEditDialogParts::Make<QComboBox>(grid, "TimeFormat");
    TimeFormat->setEditable(true);
    // A typed text is the custom format as it stands: no inline completion from
    // the items, and Enter adds no item of its own.
    TimeFormat->setCompleter(nullptr);
    TimeFormat->setInsertPolicy(QComboBox::NoInsert);
    // Empty placeholders fix the number and order of the items. RetranslateUi writes their texts
    // by index, and setItemText does nothing for an index that does not exist, so a format added
    // there needs a placeholder here too.
    TimeFormat->addItems({QString(), QString(), QString(), QString()});
    TimeColor = ColourButton(grid, "TimeColor");
    EnWeek = HEditDialogParts::Make<QCheckBox>(grid, "EnWeek");
    label_6 = HEditDialogParts::Make<QLabel>(grid, "label_6");
    WeekFormat = HEditDialogParts::Make<QComboBox>(grid, "WeekFormat");
    // Two placeholders for the same reason: index 0 becomes the long day name and index 1 the
    // short one.
    WeekFormat->addItems({QString(), QString()});
    WeekColor = ColourButton(grid, "WeekColor");
    EnLuna = HEditDialogParts::Make<QCheckBox>(grid, "EnLuna");
    LunaColor = ColourButton(grid, "LunaColor");
    EnDateWeekSwap = HEditDialogParts::Make<QCheckBox>(grid, "EnDateWeekSwap");
    label_13 = HEditDialogParts::Make<QLabel>(grid, "label_13");
    Space = HEditDialogParts::Make<QSpinBox>(grid, "Space");
    // A spin box starts at 0 by default, so without this range negative spacing would be raised to
    // 0.
    Space->setRange(-spaceLimit, spaceLimit);

    layout->addWidget(EnTitle, 0, 0);
    // Spans columns 1 and 2, because the title has no caption of its own.
    layout->addWidget(Title, 0, 1, 1, 2);
    layout->addWidget(TitleColor, 0, 3);
    layout->addWidget(EnDate, 1, 0);
    layout->addWidget(label_5, 1, 1);
    layout->addWidget(DateFormat, 1, 2);
    layout->addWidget(DateColor, 1, 3);
    layout->addWidget(EnTime, 2, 0);
    layout->addWidget(label_7, 2, 1);
    layout->addWidget(TimeFormat, 2, 2);
    layout->addWidget(TimeColor, 2, 3);
    layout->addWidget(EnWeek, 3, 0);
    layout->addWidget(label_6, 3, 1);
    layout->addWidget(WeekFormat, 3, 2);
    layout->addWidget(WeekColor, 3, 3);
    layout->addWidget(EnLuna, 4, 0);
    // There is no format to choose for this element, so columns 1 and 2 stay empty and its button
    // lines up with the other colour buttons.
    layout->addWidget(LunaColor, 4, 3);
    layout->addWidget(EnDateWeekSwap, 5, 0, 1, 2);
    layout->addWidget(label_13, 5, 1);
    layout->addWidget(Space, 5, 2);
    // Extra width goes to the format column; check boxes, captions and colour buttons stay as
    // narrow as they can.
    layout->setColumnStretch(2, 1);
    return grid;
}

QWidget *HEditDigitalClockDialogForm::ButtonRow()
{
    auto *row = new QWidget(subCenterFrame);
    QHBoxLayout *layout = BareRow(row);
    pushButtonOK = HEditDialogParts::Make<QPushButton>(row, "pushButtonOK");
    pushButtonOK->setFont(PointFont(12));
    pushButtonCancel = HEditDialogParts::Make<QPushButton>(row, "pushButtonCancel");
    // The stretch comes before the buttons and so pushes them to the right edge.
    layout->addStretch();
    layout->addWidget(pushButtonOK);
    layout->addWidget(pushButtonCancel);
    return row;
}

// Needs a finished SetupUi. It sets texts only and adds no items, so it can run any number of
// times.
void HEditDigitalClockDialogForm::RetranslateUi(QWidget *dialog)
{
    dialog->setWindowTitle(Tr("Digital Clock"));
    label->setText(Tr("Name:"));
    DispAMPM->setText(Tr("AM/PM"));
    Use12H->setText(Tr("Use 12H"));
    checkBoxMultiSigle->setText(Tr("Multi/Single line swap"));
    // The texts serve as tool tips: the buttons show pictures.
    bgToolBtn->setToolTip(Tr("Set Background Color"));
    toolButtonClearBG->setToolTip(Tr("Clear BackGround Color"));
    fontColorToolBtn->setToolTip(Tr("Set Text Color"));
    boldToolBtn->setToolTip(Tr("Bold"));
    italicToolBtn->setToolTip(Tr("Italics"));
    underlineToolBtn->setToolTip(Tr("Underline"));
    EnTitle->setText(Tr("Title"));
    EnDate->setText(Tr("Date"));
    EnTime->setText(Tr("Time"));
    EnWeek->setText(Tr("Week"));
    EnLuna->setText(Tr("Luna"));
    Title->setPlaceholderText(Tr("Type your title here"));
    label_5->setText(Tr("Date Style:"));
    label_7->setText(Tr("Time Style:"));
    // The position here is the item's index: entry 2, for example, relabels the third placeholder.
    // Reordering the entries changes what an index received by the dialog's slots stands for.
    const char *const timeItems[] = {"HH:MM:SS", "HH:MM", "HHsMMfSSm", "HHsMMf"};
    for (int i = 0; i < 4; ++i)
        TimeFormat->setItemText(i, Tr(timeItems[i]));
    label_6->setText(Tr("Week Style:"));
    WeekFormat->setItemText(0, Tr("Monday"));
    WeekFormat->setItemText(1, Tr("Mon."));
    EnDateWeekSwap->setText(Tr("Swap Date and Week location"));
    label_13->setText(Tr("Space"));
    label_3->setText(Tr("Display:"));
    pushButtonOK->setText(Tr("OK"));
    pushButtonCancel->setText(Tr("Cancel"));
}
