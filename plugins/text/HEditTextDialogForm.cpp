/*
 * Builds the controls of the text dialog in code and stacks them in one column inside a frame:
 * name, tools, effect, editor, preview, tips and buttons. SetupUi drives the order; the row
 * methods fill the form's pointers and return a container for the column. The frame has to exist
 * first, because the rows take it as parent. Nothing is connected here and the size list gets no
 * entries, so behaviour comes from the dialog, which reaches the controls through the form's
 * members.
 */
#include "HEditTextDialogForm.h"

#include "CustomFontComboBox.h"
#include "HCustomerTextEdit.h"
#include "widgets/HEffectSettingForm.h"
#include "widgets/HMosaicWidget.h"
#include "HTextEffectWidget.h"
#include "widgets/HToolIcons.h"
#include "widgets/ImageUnderlineButton.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Looks the text up under the dialog's own class name, so these texts share a translation context
// with the dialog's tr() calls. A text without a translation comes back as it was passed.
QString Tr(const char *text)
{
    return QCoreApplication::translate("HEditTextDialog", text);
}

// Returns the pointer with its concrete type, so a control can be created, named and stored in one
// expression. The names equal the member names, and the dialog's slots follow the
// on_<name>_<signal> pattern that Qt's connectSlotsByName matches against object names; renaming a
// control here means renaming its slots too.
template <class T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// Starts from the application's default font, so family and weight follow it and the point size
// alone differs.
QFont PointFont(int points)
{
    QFont font;
    font.setPointSize(points);
    return font;
}

} // namespace

void HEditTextDialogForm::SetupUi(QWidget *dialog)
{
    dialog->setObjectName(QStringLiteral("HEditTextDialog"));
    dialog->resize(696, 680);
    subCenterFrame = Named(new QFrame(dialog), "subCenterFrame");
    subCenterFrame->setFrameShape(QFrame::StyledPanel);
    subCenterFrame->setFrameShadow(QFrame::Raised);
    subCenterFrame->resize(696, 680);
    auto *column = new QVBoxLayout(subCenterFrame);
    column->addWidget(NameRow());
    column->addWidget(ToolRow());
    column->addWidget(EffectRow());
    textEdit = Named(new HCustomerTextEdit(subCenterFrame), "textEdit");
    textEdit->setFrameShape(QFrame::NoFrame);
    // Without wrapping, a line ends only where the operator ends it, whatever the width of the
    // editor.
    textEdit->setLineWrapMode(QTextEdit::NoWrap);
    // Editor and preview both have stretch 1 and the other rows 0, so these two share the spare
    // height.
    column->addWidget(textEdit, 1);
    column->addWidget(PreviewArea(), 1);
    column->addWidget(TipsRow());
    column->addWidget(ButtonRow());
}

// The widgets may arrive without a parent; the new row adopts them, and so the frame ends up
// owning the whole tree. They stand from left to right in list order.
QWidget *HEditTextDialogForm::Row(const QList<QWidget *> &widgets)
{
    auto *row = new QWidget(subCenterFrame);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    for (QWidget *widget : widgets) {
        widget->setParent(row);
        layout->addWidget(widget);
    }
    // The trailing stretch takes the spare width, which keeps the controls packed at the left.
    layout->addStretch();
    return row;
}

// The red warning label starts empty and stays on one line, beside the name it is about.
QWidget *HEditTextDialogForm::NameRow()
{
    label_8 = Named(new QLabel(Tr("Name:")), "label_8");
    nameLineEdit = Named(new QLineEdit, "nameLineEdit");
    nameLineEdit->setFixedWidth(262);
    nameLineEdit->setMinimumHeight(30);
    nameLineEdit->setPlaceholderText(Tr("Please input the name"));
    labelWarn = Named(new QLabel, "labelWarn");
    labelWarn->setFont(PointFont(8));
    labelWarn->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    labelWarn->setWordWrap(false);
    return Row({label_8, nameLineEdit, labelWarn});
}

// Takes the untranslated tip and translates it here. A checkable button has already toggled when
// its clicked signal arrives, so the dialog's handlers read the new state. The alignment buttons
// are put in no exclusive group: a click on the checked one unchecks it, which is why SetHAlign
// and SetVAlign refresh the buttons even when the value stays.
QToolButton *HEditTextDialogForm::ToolButton(const char *name, const char *tip, bool checkable)
{
    auto *button = Named(new QToolButton, name);
    button->setFixedSize(24, 24);
    button->setIconSize(QSize(16, 16));
    button->setCheckable(checkable);
    button->setToolTip(Tr(tip));
    return button;
}

QWidget *HEditTextDialogForm::ToolRow()
{
    fontComboBox = Named(new CustomFontComboBox, "fontComboBox");
    fontComboBox->setFixedWidth(120);
    fontComboBox->setMinimumHeight(30);
    comboBoxFontSize = Named(new QComboBox, "comboBoxFontSize");
    // Sizes can be typed as well as picked. The dialog ignores text that is no number or is below
    // 1, and caps the rest: 2500 turns into 1999.
    comboBoxFontSize->setEditable(true);
    comboBoxFontSize->setFixedWidth(60);
    comboBoxFontSize->setMinimumHeight(30);
    comboBoxFontSize->setFont(PointFont(9));
    toolButtonSelectColor = Named(new ImageUnderlineButton, "toolButtonSelectColor");
    toolButtonSelectColor->setIconSize(QSize(16, 16));
    toolButtonSelectColor->setToolTip(Tr("Set Text Color"));
    toolButtonBGColor = Named(new ImageUnderlineButton, "toolButtonBGColor");
    toolButtonBGColor->setToolTip(Tr("Set BackGround Color"));
    toolButtonClearBG = ToolButton("toolButtonClearBG", "Clear BackGround Color", false);
    toolButtonAntialias = ToolButton("toolButtonAntialias", "anti-aliasing", true);
    toolButtonAntialias->setIcon(HToolIcons::Letter(QStringLiteral("Aa"), false, false, false));
    toolButtonAntialias->setText(QStringLiteral("..."));
    toolButtonBold = ToolButton("toolButtonBold", "Bold", true);
    toolButtonItalics = ToolButton("toolButtonItalics", "Italics", true);
    toolButtonUnderline = ToolButton("toolButtonUnderline", "Underline", true);
    toolButtonLeftAlign = ToolButton("toolButtonLeftAlign", "Align Left", true);
    toolButtonCenterAlign = ToolButton("toolButtonCenterAlign", "Align Center", true);
    toolButtonRightAlign = ToolButton("toolButtonRightAlign", "Align Right", true);
    toolButtonTopAlign = ToolButton("toolButtonTopAlign", "Content Align Top", true);
    toolButtonMiddleAlign = ToolButton("toolButtonMiddleAlign", "Content Align Middle", true);
    toolButtonBottonAlign = ToolButton("toolButtonBottonAlign", "Content Align Bottom", true);
    // Has to follow the creation of the buttons, since it dereferences their pointers.
    ShowToolPictures();
    return Row({fontComboBox, comboBoxFontSize, toolButtonSelectColor, toolButtonBGColor, toolButtonClearBG,
                toolButtonAntialias, toolButtonBold, toolButtonItalics, toolButtonUnderline, toolButtonLeftAlign,
                toolButtonCenterAlign, toolButtonRightAlign, toolButtonTopAlign, toolButtonMiddleAlign,
                toolButtonBottonAlign});
}

// Replaces pictures alone, so check states and tips stay as they are. The antialias button is not
// among them; ToolRow gives it its icon.
void HEditTextDialogForm::ShowToolPictures()
{
    toolButtonSelectColor->SetPixmap(HToolIcons::TextColor());
    toolButtonBGColor->SetPixmap(HToolIcons::BackgroundColor());
    toolButtonClearBG->setIcon(HToolIcons::ClearBackground());
    HToolIcons::ShowStyleLetters(toolButtonBold, toolButtonItalics, toolButtonUnderline);
    toolButtonLeftAlign->setIcon(HToolIcons::Alignment(Qt::AlignLeft));
    toolButtonCenterAlign->setIcon(HToolIcons::Alignment(Qt::AlignHCenter));
    toolButtonRightAlign->setIcon(HToolIcons::Alignment(Qt::AlignRight));
    toolButtonTopAlign->setIcon(HToolIcons::Alignment(Qt::AlignTop));
    toolButtonMiddleAlign->setIcon(HToolIcons::Alignment(Qt::AlignVCenter));
    toolButtonBottonAlign->setIcon(HToolIcons::Alignment(Qt::AlignBottom));
}

// The order of the list entries is data, because the dialog stores positions rather than texts. An
// effect is stored as its index and a speed as index + 1, so the third speed entry, index 2,
// becomes moveSpeed 3. Reordering the shared text tables would change what existing records mean.
QWidget *HEditTextDialogForm::EffectRow()
{
    label = Named(new QLabel(Tr("effect:")), "label");
    comboBoxMoveEffect = Named(new QComboBox, "comboBoxMoveEffect");
    comboBoxMoveEffect->setMinimumSize(140, 30);
    for (const char *effect : Lumo::HEffectSettingForm::kEffectTexts)
        comboBoxMoveEffect->addItem(Tr(effect));
    labelSpeed = Named(new QLabel(Tr("Speed:")), "labelSpeed");
    comboBoxSpeed = Named(new QComboBox, "comboBoxSpeed");
    comboBoxSpeed->setMinimumSize(70, 30);
    for (const char *speed : Lumo::HEffectSettingForm::kSpeedTexts)
        comboBoxSpeed->addItem(Tr(speed));
    doubleSpinBoxSpeedX = Named(new QDoubleSpinBox, "doubleSpinBoxSpeedX");
    doubleSpinBoxSpeedX->setPrefix(QStringLiteral("x "));
    doubleSpinBoxSpeedX->setDecimals(2);
    // The lower bound is the smallest step above zero that two decimals can show, so the
    // multiplier cannot reach 0.
    doubleSpinBoxSpeedX->setRange(0.01, 100);
    doubleSpinBoxSpeedX->setValue(1);
    labelHoldTime = Named(new QLabel(Tr("Hold:")), "labelHoldTime");
    comboBoxHoldTime = Named(new QComboBox, "comboBoxHoldTime");
    // Counting from 0 in steps of one makes the index equal to the seconds shown: the entry "3"
    // has index 3, and the dialog stores that index as holdTime.
    for (int second = 0; second <= 6; ++second)
        comboBoxHoldTime->addItem(QString::number(second));
    labelSecond = Named(new QLabel(Tr("Second")), "labelSecond");
    labelSecond->setStyleSheet(QStringLiteral("margin-left:5px;"));
    return Row({label, comboBoxMoveEffect, labelSpeed, comboBoxSpeed, doubleSpinBoxSpeedX, labelHoldTime,
                comboBoxHoldTime, labelSecond});
}

QWidget *HEditTextDialogForm::PreviewArea()
{
    scrollArea = Named(new QScrollArea(subCenterFrame), "scrollArea");
    scrollArea->setMinimumHeight(160);
    // Lets the mosaic grow to fill the visible area when the picture is small; a larger picture
    // still scrolls.
    scrollArea->setWidgetResizable(true);
    scrollAreaWidgetContents = Named(new HMosaicWidget, "scrollAreaWidgetContents");
    labelShowArea_ = Named(new HTextEffectWidget(scrollAreaWidgetContents), "labelShowArea_");
    labelShowArea_->setStyleSheet(QStringLiteral("background-color: rgb(25, 30, 41);"));
    auto *rows = new QVBoxLayout(scrollAreaWidgetContents);
    // Stretches on both sides, and above and below in the outer layout, keep the effect widget in
    // the middle of the mosaic.
    auto *centre = new QHBoxLayout;
    centre->addStretch();
    centre->addWidget(labelShowArea_);
    centre->addStretch();
    rows->addStretch();
    rows->addLayout(centre);
    rows->addStretch();
    // Comes after the layout is in place, since a scroll area may not show contents whose layout
    // is added later. The scroll area owns the mosaic from here on.
    scrollArea->setWidget(scrollAreaWidgetContents);
    return scrollArea;
}

// Uses a vertical layout of its own instead of Row, so that the warning stands under the tips.
// Tips wrap, but the row gives them at most 50 pixels of height.
QWidget *HEditTextDialogForm::TipsRow()
{
    auto *row = new QWidget(subCenterFrame);
    auto *layout = new QVBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    labelTips = Named(new QLabel(row), "labelTips");
    labelTips->setMinimumSize(200, 30);
    labelTips->setMaximumHeight(50);
    labelTips->setWordWrap(true);
    widget_4 = Named(new QWidget(row), "widget_4");
    auto *warnLayout = new QHBoxLayout(widget_4);
    warnLayout->setContentsMargins(0, 0, 0, 0);
    labelExceedWarn = Named(new QLabel(widget_4), "labelExceedWarn");
    labelExceedWarn->setStyleSheet(QStringLiteral("color: red;"));
    warnLayout->addWidget(labelExceedWarn);
    layout->addWidget(labelTips);
    layout->addWidget(widget_4);
    return row;
}

QWidget *HEditTextDialogForm::ButtonRow()
{
    auto *row = new QWidget(subCenterFrame);
    auto *layout = new QHBoxLayout(row);
    pushButtonOk = Named(new QPushButton(Tr("OK"), row), "pushButtonOk");
    pushButtonCancel = Named(new QPushButton(Tr("Cancel"), row), "pushButtonCancel");
    for (QPushButton *button : {pushButtonOk, pushButtonCancel}) {
        button->setMinimumSize(96, 40);
        button->setFont(PointFont(11));
    }
    // A stretch on either side centres the pair, where Row would push it to the left.
    layout->addStretch();
    layout->addWidget(pushButtonOk);
    layout->addWidget(pushButtonCancel);
    layout->addStretch();
    return row;
}
