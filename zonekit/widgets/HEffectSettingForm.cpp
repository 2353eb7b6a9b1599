/*
 * Builds the shared controls in code and hands them to the dialog through public pointers, which
 * hold nothing usable until SetupUi has run. SetupUi stacks the name row, the effect row, the
 * preview and the buttons in one frame, taking two of these from EffectRow and ButtonRow. Widgets
 * are mostly created without a parent and get one when their layout takes them, so Qt's parent
 * tree deletes them, not this class.
 */
#include "HEffectSettingForm.h"

#include "HEffectPreviewWidget.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Lumo {

namespace {

// Returns the widget in its own type, so creating, naming and storing fit one expression. The
// names are what the dialog's slots are matched by, so renaming one silently disconnects its slot.
template <class T>
T *Named(T *widget, const char *name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QPushButton *DialogButton(const QString &text, const char *name)
{
    auto *button = Named(new QPushButton(text), name);
    button->setMinimumSize(90, 40);
    QFont font = button->font();
    font.setPointSize(11);
    button->setFont(font);
    return button;
}

} // namespace

// The position is the effect number, so the order must agree with the stored names in the dialog:
// entry 3 is Move Up in both. The macro only marks a text; the translation happens in EffectRow.
const char *const HEffectSettingForm::kEffectTexts[5] = {
    QT_TRANSLATE_NOOP("HEffectSettingForm", "Immediate Show"),
    QT_TRANSLATE_NOOP("HEffectSettingForm", "Continuous Move Left"),
    QT_TRANSLATE_NOOP("HEffectSettingForm", "Continuous Move Right"),
    QT_TRANSLATE_NOOP("HEffectSettingForm", "Continuous Move Up"),
    QT_TRANSLATE_NOOP("HEffectSettingForm", "Continuous Move Down")};

// Entry i stands for speed i + 1, from "1 Fast" at 0 to "9 Slow" at 8. Bare digits need no mark,
// as translate() returns a text it has no translation for.
const char *const HEffectSettingForm::kSpeedTexts[9] = {QT_TRANSLATE_NOOP("HEffectSettingForm", "1 Fast"), "2", "3", "4",
                                                        "5", "6", "7", "8",
                                                        QT_TRANSLATE_NOOP("HEffectSettingForm", "9 Slow")};

void HEffectSettingForm::SetupUi(QWidget *dialog, const char *context, HEffectPreviewWidget *preview)
{
    const auto tr = [context](const char *text) { return QCoreApplication::translate(context, text); };
    subCenterFrame = Named(new QFrame(dialog), "subCenterFrame");
    subCenterFrame->setFrameShape(QFrame::NoFrame);
    auto *column = new QVBoxLayout(subCenterFrame);
    column->setContentsMargins(9, 9, 9, 19);

    auto *block = new QWidget(subCenterFrame);
    block->setMinimumHeight(150);
    // Once built, this holds the name row at index 0 and the effect row at 1, so a kind's row
    // inserted at 1 falls between them.
    rows = new QVBoxLayout(block);
    rows->setSpacing(16);
    rows->setContentsMargins(0, 24, 0, 24);
    label = Named(new QLabel(tr("Name:")), "label");
    label->setMinimumWidth(100);
    nameLabel = Named(new QLabel, "nameLabel");
    nameRow = new QHBoxLayout;
    nameRow->addWidget(label);
    nameRow->addWidget(nameLabel);
    // Keeps label and name together at the left; a control a kind appends later lands beyond the
    // stretch, at the right edge.
    nameRow->addStretch();
    rows->addLayout(nameRow);
    rows->addWidget(EffectRow(context));
    column->addWidget(block);

    widgetEffect = Named(preview, "widgetEffect");
    // From here the frame owns the preview, which must not be null.
    preview->setParent(subCenterFrame);
    column->addWidget(preview, 0, Qt::AlignHCenter);
    // Takes up spare height, so the buttons stay at the bottom with at least 20 pixels above them.
    column->addStretch();
    column->addSpacing(20);
    column->addWidget(ButtonRow(context));
}

QWidget *HEffectSettingForm::EffectRow(const char *context)
{
    const auto tr = [context](const char *text) { return QCoreApplication::translate(context, text); };
    labelEffectShow = Named(new QLabel(tr("Effect:")), "labelEffectShow");
    labelEffectShow->setMinimumWidth(100);
    comboBoxEffect = Named(new QComboBox, "comboBoxEffect");
    comboBoxEffect->setMinimumSize(120, 30);
    // Item positions serve as effect numbers. Filling the box changes its current index, which
    // reaches no handler because the dialog connects its slots only after the form is built.
    for (const char *effect : kEffectTexts)
        comboBoxEffect->addItem(tr(effect));
    labelSpeed = Named(new QLabel(tr("Speed:")), "labelSpeed");
    comboBoxSpeed = Named(new QComboBox, "comboBoxSpeed");
    comboBoxSpeed->setMinimumSize(100, 30);
    for (const char *speed : kSpeedTexts)
        comboBoxSpeed->addItem(tr(speed));
    comboBoxSpeed->setCurrentIndex(0);
    doubleSpinBoxSpeedX = Named(new QDoubleSpinBox, "doubleSpinBoxSpeedX");
    doubleSpinBoxSpeedX->setPrefix(QStringLiteral("x "));
    doubleSpinBoxSpeedX->setDecimals(2);
    // The box rounds its bounds to its decimals: with fewer than two, 0.01 would become 0.
    doubleSpinBoxSpeedX->setRange(0.01, 100);
    doubleSpinBoxSpeedX->setValue(1.0);
    doubleSpinBoxSpeedX->setMinimumHeight(30);
    doubleSpinBoxSpeedX->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    labelHold = Named(new QLabel(tr("Hold:")), "labelHold");
    // Keeps Qt's default range of 0 to 99.99, so a loaded hold time of 120 comes back as 99.99.
    spinBoxHold = Named(new QDoubleSpinBox, "spinBoxHold");
    spinBoxHold->setMinimumSize(100, 30);
    labelSecond = Named(new QLabel(tr(" Second")), "labelSecond");
    labelSecond->setStyleSheet(QStringLiteral("margin-left:5px;"));
    checkBoxnoClear = Named(new QCheckBox(tr("No Clear Screen")), "checkBoxnoClear");
    checkBoxnoClear->setMinimumWidth(100);
    checkBoxnoClear->setIconSize(QSize(16, 16));

    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    // The casts give the braced list one element type, without which the loop would not compile.
    for (QWidget *widget : {static_cast<QWidget *>(labelEffectShow), static_cast<QWidget *>(comboBoxEffect),
                            static_cast<QWidget *>(labelSpeed), static_cast<QWidget *>(comboBoxSpeed),
                            static_cast<QWidget *>(doubleSpinBoxSpeedX)})
        layout->addWidget(widget);
    layout->addStretch();
    // The dialog hides the hold and no-clear controls, yet they must be laid out: that gives them
    // the parent through which their slots find them.
    layout->addWidget(labelHold);
    layout->addWidget(spinBoxHold);
    layout->addWidget(labelSecond);
    layout->addStretch();
    layout->addWidget(checkBoxnoClear);
    layout->addStretch();
    return row;
}

QWidget *HEffectSettingForm::ButtonRow(const char *context)
{
    const auto tr = [context](const char *text) { return QCoreApplication::translate(context, text); };
    pushButtonOk = DialogButton(tr("OK"), "pushButtonOk");
    pushButtonCancel = DialogButton(tr("Cancel"), "pushButtonCancel");
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 9, 0);
    // With its twin at the end this centres the buttons, about 4.5 pixels left of the middle
    // because of the right margin of 9.
    layout->addStretch();
    layout->addWidget(pushButtonOk);
    layout->addWidget(pushButtonCancel);
    layout->addStretch();
    return row;
}

} // namespace Lumo
