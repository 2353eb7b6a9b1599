/*
 * Edits an analog clock record through a working copy, so the loaded record stays untouched.
 * LoadResource takes the copy, fills the controls and only then sets loaded; the text and font
 * slots check that flag, because filling a control fires the same signals as a user's change.
 * After that a handler writes its field in the copy and most of them call Preview, which paints
 * straight from the copy. The timer repaints too, so the hands move without input. GetResourceFile
 * hands the finished copy out.
 */
#include "HEditAnalogClockDialog.h"

#include "HStringHelper.h"
#include "generators/HAnalogClockRender.h"
#include "widgets/HColorPick.h"
#include "widgets/HEditDialogParts.h"
#include "widgets/HEditNameCheck.h"
#include "widgets/ImageUnderlineButton.h"

#include <QCheckBox>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

const int refreshMs = 1000;
const double widthShare = 0.5;
const double heightShare = 0.7;
const int cancelled = -1;

QString StyleBorder(bool on)
{
    return on ? QStringLiteral("border:0px solid #00a0e9;") : QStringLiteral("border:0px solid #a0a0a0;");
}

} // namespace

HEditAnalogClockDialog::HEditAnalogClockDialog(QWidget *parent)
    : HBaseDialog(parent)
    , refreshTimer(new QTimer(this))
{
    ui.SetupUi(this);
    SetContent(ui.frame);
    SetTitle(tr("Analog Clock"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Connects slots such as on_pushButtonOK_clicked by the object names of the child widgets, so
    // it must follow SetupUi, which creates and names them. Slots without that name pattern need
    // an explicit connect.
    QMetaObject::connectSlotsByName(this);
    connect(refreshTimer, &QTimer::timeout, this, &HEditAnalogClockDialog::TimeTicked);
    refreshTimer->start(refreshMs);
    borderStyle = QStringLiteral("border:0px solid #FF0000;");
}

HEditAnalogClockDialog::~HEditAnalogClockDialog()
{
    // Hidden while the whole dialog still stands: hiding takes the focus away,
    // and a spin box that loses it reports the end of its editing to this
    // dialog. Left to the widget base, that report would reach a dialog whose
    // working copy is already gone.
    hide();
    refreshTimer->stop();
}

void HEditAnalogClockDialog::LoadResource(Lumo::HAnalogClockResourceFile *record, bool)
{
    if (record)
        copy = *record;
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    resize(int(screen.width() * widthShare), int(screen.height() * heightShare));
    FillControls();
    // Connected after FillControls, so that on a first load ticking the box from the record does
    // not run AutoPixelChanged, which would overwrite the saved reference diameter and font.
    // UniqueConnection keeps a repeated load from calling the slots twice per change.
    connect(ui.checkBox, &QCheckBox::stateChanged, this, &HEditAnalogClockDialog::AutoPixelChanged,
            Qt::UniqueConnection);
    connect(ui.spinBoxDiameter, &QSpinBox::editingFinished, this, &HEditAnalogClockDialog::DiameterEdited,
            Qt::UniqueConnection);
    connect(ui.spinBoxFontSize, &QSpinBox::editingFinished, this, &HEditAnalogClockDialog::FontSizeEdited,
            Qt::UniqueConnection);
    ShowSizes();
    Preview();
    loaded = true;
}

Lumo::HAnalogClockResourceFile *HEditAnalogClockDialog::GetResourceFile()
{
    // Points into the dialog itself and is valid only while the dialog lives, so a caller copies
    // what it needs before then.
    return &copy;
}

void HEditAnalogClockDialog::FillControls()
{
    const auto &data = copy.data;
    ui.lineEditName->setText(copy.name);
    ui.lineEditFixtext->setText(data.fixedText);
    ui.checkBoxFixtext->setChecked(data.fixedTextChecked);
    ui.checkBoxDate->setChecked(data.dateChecked);
    ui.checkBoxWeek->setChecked(data.weekChecked);
    ui.checkBoxCalendar->setChecked(data.calendarChecked);
    ui.checkBoxMultiline->setChecked(data.multiLineChecked);
    ui.fontComboBox->setCurrentFont(data.font);
    ui.toolButtonHourScaleColor->setStyleSheet(
        borderStyle + Lumo::HStringHelper::GetQColorStyleSheet("background", data.hourScaleColor));
    const std::pair<QToolButton *, QColor> hands[] = {{ui.toolButtonMinuteScaleColor, data.minuteScaleColor},
                                                      {ui.toolButtonHourHandColor, data.hourHandColor},
                                                      {ui.toolButtonMinuteHandColor, data.minuteHandColor},
                                                      {ui.toolButtonSecondHandColor, data.secondHandColor}};
    for (const auto &hand : hands)
        hand.first->setStyleSheet(borderStyle
                                  + Lumo::HStringHelper::GetQColorStyleSheet("background-color", hand.second));
    if (data.bgColor.isValid())
        ui.toolButtonBGColor->SetColor(data.bgColor);
    if (data.fontColor.isValid())
        ui.toolButtonFontColor->SetColor(data.fontColor);
    HEditDialogParts::SetStyleState(ui.toolButtonBold, data.boldChecked);
    HEditDialogParts::SetStyleState(ui.toolButtonItalics, data.italicCecked);
    HEditDialogParts::SetStyleState(ui.toolButtonUnderline, data.underlineChecked);
    ui.checkBox->setChecked(data.AutoPixel);
}

// The spin boxes show the diameter and font size, and take edits only while
// Auto Pixel leaves them alone.
void HEditAnalogClockDialog::ShowSizes()
{
    // setValue clamps to the form's ranges without changing the copy: a stored diameter of 50
    // shows as 100 and stays 50 until editingFinished arrives. A font sized in pixels reports a
    // point size of -1 and shows as 0.
    ui.spinBoxDiameter->setValue(copy.data.dialDiameter);
    ui.spinBoxFontSize->setValue(copy.data.font.pointSize());
    ui.spinBoxDiameter->setEnabled(!copy.data.AutoPixel);
    ui.spinBoxFontSize->setEnabled(!copy.data.AutoPixel);
}

void HEditAnalogClockDialog::Preview()
{
    const QSize viewport = ui.scrollArea->viewport()->size();
    const int diameter = copy.data.dialDiameter;
    // With Auto Pixel the label fills the viewport. Otherwise each side is the diameter, capped by
    // the viewport on that axis: a diameter of 600 in a viewport of 900 by 400 gives 600 by 400.
    // OK later stores this size as the resolution.
    ui.labelImg->setFixedSize(copy.data.AutoPixel ? viewport
                                                  : QSize(qMin(diameter, viewport.width()),
                                                          qMin(diameter, viewport.height())));
    HAnalogClockRender painter(&copy);
    const QPixmap picture = painter.GetPixmap(false, -1, -1);
    if (!picture.toImage().isNull())
        ui.labelImg->setPixmap(picture);
}

void HEditAnalogClockDialog::TimeTicked()
{
    Preview();
}

void HEditAnalogClockDialog::on_pushButtonCancel_clicked()
{
    done(cancelled);
}

void HEditAnalogClockDialog::on_pushButtonOK_clicked()
{
    const QString name = ui.lineEditName->text();
    if (!HEditNameCheck::OnOk(ui.labelWarn, name))
        return;
    copy.name = name.trimmed();
    copy.data.resolutionWidth = ui.labelImg->width();
    copy.data.resolutionHeight = ui.labelImg->height();
    accept();
}

void HEditAnalogClockDialog::on_lineEditName_textChanged(const QString &name)
{
    if (!loaded)
        return;
    // A name refused while typing leaves the last accepted one in the copy; OK reads the line edit
    // again, so it does not depend on this.
    if (HEditNameCheck::WhileTyping(ui.labelWarn, name))
        copy.name = name;
}

void HEditAnalogClockDialog::ToggleStyle(QAbstractButton *button, bool &flag)
{
    flag = HEditDialogParts::ToggleStyleState(button);
    button->setStyleSheet(StyleBorder(flag));
    Preview();
}

void HEditAnalogClockDialog::on_toolButtonBold_clicked()
{
    ToggleStyle(ui.toolButtonBold, copy.data.boldChecked);
}

void HEditAnalogClockDialog::on_toolButtonItalics_clicked()
{
    ToggleStyle(ui.toolButtonItalics, copy.data.italicCecked);
}

void HEditAnalogClockDialog::on_toolButtonUnderline_clicked()
{
    ToggleStyle(ui.toolButtonUnderline, copy.data.underlineChecked);
}

// Callers take an invalid colour as no choice and leave both the copy and the button alone.
QColor HEditAnalogClockDialog::PickColor()
{
    return HColorPick::Pick(Qt::white, this, tr("Color Editor"));
}

void HEditAnalogClockDialog::on_toolButtonFontColor_clicked()
{
    const QColor color = PickColor();
    if (!color.isValid())
        return;
    copy.data.fontColor = color;
    ui.toolButtonFontColor->SetColor(color);
    Preview();
}

void HEditAnalogClockDialog::on_toolButtonBGColor_clicked()
{
    const QColor color = PickColor();
    if (!color.isValid())
        return;
    // A picked background takes the clock out of transparent mode, so the flag must fall together
    // with the new colour.
    copy.data.bgTransparentChecked = false;
    copy.data.bgColor = color;
    ui.toolButtonBGColor->SetColor(color);
    Preview();
}

void HEditAnalogClockDialog::on_toolButtonBGTransparent_clicked()
{
    copy.data.bgTransparentChecked = true;
    // Black replaces the earlier choice, so leaving transparent mode takes a new pick.
    copy.data.bgColor = QColor(Qt::black);
    ui.toolButtonBGColor->SetColor(copy.data.bgColor);
    Preview();
}

void HEditAnalogClockDialog::on_lineEditFixtext_textChanged(const QString &text)
{
    if (!loaded)
        return;
    copy.data.fixedText = text.trimmed();
    Preview();
}

// Shared by the display check boxes. They report through clicked, which setChecked does not emit,
// so FillControls can tick them without coming here.
void HEditAnalogClockDialog::SetDisplayFlag(bool &flag, bool checked)
{
    if (!loaded)
        return;
    flag = checked;
    Preview();
}

void HEditAnalogClockDialog::on_checkBoxFixtext_clicked(bool checked)
{
    SetDisplayFlag(copy.data.fixedTextChecked, checked);
}

void HEditAnalogClockDialog::on_checkBoxDate_clicked(bool checked)
{
    SetDisplayFlag(copy.data.dateChecked, checked);
}

void HEditAnalogClockDialog::on_checkBoxWeek_clicked(bool checked)
{
    SetDisplayFlag(copy.data.weekChecked, checked);
}

void HEditAnalogClockDialog::on_checkBoxCalendar_clicked(bool checked)
{
    SetDisplayFlag(copy.data.calendarChecked, checked);
}

void HEditAnalogClockDialog::on_checkBoxMultiline_clicked(bool checked)
{
    SetDisplayFlag(copy.data.multiLineChecked, checked);
}

void HEditAnalogClockDialog::on_fontComboBox_currentIndexChanged(const QString &family)
{
    if (!loaded)
        return;
    copy.data.font.setFamily(family);
    Preview();
}

// Serves the scales as well as the hands. Nothing checks that button and field belong together, so
// the caller must pair them.
void HEditAnalogClockDialog::PickHandColor(QAbstractButton *button, QColor &field)
{
    const QColor color = PickColor();
    if (!color.isValid())
        return;
    field = color;
    button->setStyleSheet(borderStyle + Lumo::HStringHelper::GetQColorStyleSheet("background-color", color));
    Preview();
}

void HEditAnalogClockDialog::on_toolButtonHourScaleColor_clicked()
{
    PickHandColor(ui.toolButtonHourScaleColor, copy.data.hourScaleColor);
}

void HEditAnalogClockDialog::on_toolButtonMinuteScaleColor_clicked()
{
    PickHandColor(ui.toolButtonMinuteScaleColor, copy.data.minuteScaleColor);
}

void HEditAnalogClockDialog::on_toolButtonHourHandColor_clicked()
{
    PickHandColor(ui.toolButtonHourHandColor, copy.data.hourHandColor);
}

void HEditAnalogClockDialog::on_toolButtonMinuteHandColor_clicked()
{
    PickHandColor(ui.toolButtonMinuteHandColor, copy.data.minuteHandColor);
}

void HEditAnalogClockDialog::on_toolButtonSecondHandColor_clicked()
{
    PickHandColor(ui.toolButtonSecondHandColor, copy.data.secondHandColor);
}

// On, the chosen diameter and font become the reference of the scaling; off,
// they come back.
void HEditAnalogClockDialog::AutoPixelChanged(int state)
{
    // With a diameter of 400, ticking stores 400 as the reference and unticking puts 400 back,
    // whatever dialDiameter became in between. The font makes the same round trip. A partially
    // checked state counts as off.
    auto &data = copy.data;
    data.AutoPixel = state == Qt::Checked;
    if (data.AutoPixel) {
        data.setDialDiameter = data.dialDiameter;
        data.setfont = data.font;
    } else {
        data.dialDiameter = data.setDialDiameter;
        data.font = data.setfont;
    }
    // Shows the restored values and locks or frees the spin boxes; the picture follows at the next
    // timer tick.
    ShowSizes();
}

// editingFinished comes on Enter or when the focus leaves, so half-typed numbers are not painted.
void HEditAnalogClockDialog::DiameterEdited()
{
    if (!loaded)
        return;
    copy.data.dialDiameter = ui.spinBoxDiameter->value();
    Preview();
}

void HEditAnalogClockDialog::FontSizeEdited()
{
    // Zero stands in the spin box for a font without a point size, and QFont takes only sizes
    // above zero, so it is dropped and the font stays as it is.
    const int size = ui.spinBoxFontSize->value();
    if (!loaded || size <= 0)
        return;
    copy.data.font.setPointSize(size);
    Preview();
}
