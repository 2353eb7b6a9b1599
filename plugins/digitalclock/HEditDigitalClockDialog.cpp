/*
 * Edits a digital clock on a working copy and shows the result live. LoadResource copies the
 * record and fills the controls; the handlers then write each change straight into `copy` and
 * repaint through ItemChanged. `loaded` is false while the controls are being filled, which keeps
 * the signals raised by filling from refreshing the form. A timer repaints every second so that
 * the preview keeps time. The name and the picture size go into the copy only on OK, and the
 * caller fetches the copy with GetResourceFile.
 */
#include "HEditDigitalClockDialog.h"

#include "HMonotonicClock.h"
#include "HStringHelper.h"
#include "generators/HDigitalClockRender.h"
#include "widgets/HColorPick.h"
#include "widgets/HEditDialogParts.h"
#include "widgets/HEditNameCheck.h"
#include "widgets/ImageUnderlineButton.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>

namespace {

const int refreshMs = 1000;
const int customTimeFormat = -1;
// Number of week formats the form itself brings; the constructor adds one more only if it finds
// exactly this many.
const int formWeekItems = 2;
const double widthShare = 0.4;
const double heightShare = 0.5;
// Result of Cancel and of closing the window, distinct from the 1 that accept() gives and the 0 of
// QDialog's reject().
const int cancelled = -1;

} // namespace

HEditDigitalClockDialog::HEditDigitalClockDialog(QWidget *parent)
    : HBaseDialog(parent)
    , refreshTimer(new QTimer(this))
{
    ui.SetupUi(this);
    SetContent(ui.subCenterFrame);
    SetTitle(tr("digital clock"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // Has to be set before the first ShowElementColor, which puts it in front of the colour. The
    // closing semicolon lets the next property follow.
    borderStyle = QStringLiteral("border:1px solid #a0a0a0;");
    HEditDialogParts::FillFontSizes(ui.comboBoxFontSize);
    ui.fontComboBox->setEditable(false);
    if (ui.WeekFormat->count() == formWeekItems)
        ui.WeekFormat->addItem(tr("Monday"));
    FillDateFormats();
    for (QToolButton *button : {ui.boldToolBtn, ui.italicToolBtn, ui.underlineToolBtn})
        button->setCheckable(true);
    ui.EnDateWeekSwap->hide();
    // Matches the `on_<name>_<signal>` slots to child widgets by object name, so it needs the
    // widgets of SetupUi. Coming after the boxes are filled, it also keeps the signals of that
    // filling away from the handlers.
    QMetaObject::connectSlotsByName(this);
    connect(refreshTimer, &QTimer::timeout, this, &HEditDigitalClockDialog::TimeTicked);
    refreshTimer->start(refreshMs);
}

HEditDigitalClockDialog::~HEditDigitalClockDialog() = default;

// Shows today's date in each format as the item text. The record stores only the index of the
// chosen item, so inserting or reordering items changes what saved records mean. For 5 March 2024
// the first pattern reads 2024/03/05 and the third 05/03/2024.
void HEditDigitalClockDialog::FillDateFormats()
{
    const QDate today = Lumo::HMonotonicClock::LocalNow().date();
    for (const char *pattern : {"yyyy/MM/dd", "yyyy-MM-dd", "dd/MM/yyyy", "MM/dd/yyyy"})
        ui.DateFormat->addItem(today.toString(QLatin1String(pattern)));
    ui.DateFormat->addItem(today.toString(QStringLiteral("yyyy")) + tr("Year") + today.toString(QStringLiteral("MM"))
                           + tr("Month") + today.toString(QStringLiteral("dd")) + tr("Day"));
    ui.DateFormat->addItem(tr("British date format"));
    ui.DateFormat->addItem(tr("American date format"));
}

// The record itself is never written to; a null one leaves the copy as it stands. `loaded` goes
// back to true only after the last control is filled, because text, index and value changes call
// their handlers even when made from code.
void HEditDigitalClockDialog::LoadResource(Lumo::HDigitalClockResourceFile *record)
{
    if (record)
        copy = *record;
    loaded = false;
    ui.lineEditName->setText(copy.name);
    RefreshForm();
    FillElementRows();
    FillStyleControls();
    loaded = true;
}

// Points into the dialog, so the result is valid only as long as the dialog lives.
Lumo::HDigitalClockResourceFile *HEditDigitalClockDialog::GetResourceFile()
{
    return &copy;
}

// setChecked raises no clicked signal, so the check boxes do not call their handlers here. The
// title and the week format do, and write their own value back into the copy, the title trimmed.
void HEditDigitalClockDialog::FillElementRows()
{
    const auto &data = copy.data;
    ui.EnTitle->setChecked(data.titleChecked);
    ui.EnDate->setChecked(data.dateChecked);
    ui.EnTime->setChecked(data.timeChecked);
    ui.EnWeek->setChecked(data.weekChecked);
    ui.EnLuna->setChecked(data.calendarChecked);
    ui.Title->setText(data.tilteText);
    ui.DateFormat->setCurrentIndex(data.dateFormatIndex);
    ui.WeekFormat->setCurrentIndex(data.weekFormatIndex);
    ui.Use12H->setChecked(data.use12hour);
    ShowElementColor(ui.TitleColor, data.titleColor);
    ShowElementColor(ui.DateColor, data.dateColor);
    ShowElementColor(ui.TimeColor, data.timeColor);
    ShowElementColor(ui.WeekColor, data.weekColor);
    ShowElementColor(ui.LunaColor, data.calendarColor);
}

void HEditDigitalClockDialog::FillStyleControls()
{
    const auto &data = copy.data;
    // An unset colour is invalid and leaves the button with the look it has.
    if (data.BgColor.isValid())
        ui.bgToolBtn->SetColor(data.BgColor);
    if (data.fontColor.isValid())
        ui.fontColorToolBtn->SetColor(data.fontColor);
    ui.boldToolBtn->setChecked(data.bold);
    ui.italicToolBtn->setChecked(data.italic);
    ui.underlineToolBtn->setChecked(data.underline);
    // A custom format has no item to select, so its text goes into the edit field.
    // on_TimeFormat_editTextChanged ignores this unless the box has the focus.
    if (data.timeFormatIndex == customTimeFormat)
        ui.TimeFormat->setEditText(data.timeFormat);
    else
        ui.TimeFormat->setCurrentIndex(data.timeFormatIndex);
    ui.DispAMPM->hide();
    ui.EnDateWeekSwap->setChecked(data.weekDateSwap);
    ui.Space->setValue(data.space);
}

// Brings window size, font controls and preview in line with the copy. The window takes 40% of the
// primary screen's width and half its height, cut to whole pixels: 1366 x 768 gives 546 x 384. As
// ItemChanged calls this, the size is set again after each such change.
void HEditDigitalClockDialog::RefreshForm()
{
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    resize(int(screen.width() * widthShare), int(screen.height() * heightShare));
    ui.comboBoxFontSize->setCurrentText(QString::number(copy.data.font.pointSize()));
    ui.fontComboBox->setCurrentFont(copy.data.font);
    ui.checkBoxMultiSigle->setChecked(copy.data.singleMultiLineChecked);
    Preview();
}

// Common end of most handlers. While LoadResource fills the controls it does nothing, so a
// half-filled form is not refreshed.
void HEditDigitalClockDialog::ItemChanged()
{
    if (loaded)
        RefreshForm();
}

// Makes a new painter on the copy each time, so a picture always follows the current settings. The
// label is fixed to the picture's size, which on_pushButtonOK_clicked relies on when it stores the
// resolution.
void HEditDigitalClockDialog::Preview()
{
    HDigitalClockRender painter(&copy);
    const QPixmap picture = painter.GetPixmap();
    ui.labelImg->setFixedSize(picture.size());
    ui.labelImg->setPixmap(picture);
}

void HEditDigitalClockDialog::Translate()
{
    ui.RetranslateUi(this);
    SetTitle(tr("digital clock"));
}

// Ends the dialog with the result of Cancel; QDialog's own handling would report 0.
void HEditDigitalClockDialog::closeEvent(QCloseEvent *event)
{
    done(cancelled);
    event->accept();
}

// Repaints only the picture and leaves the controls alone, so a tick does not disturb what the
// user is doing in them.
void HEditDigitalClockDialog::TimeTicked()
{
    Preview();
}

void HEditDigitalClockDialog::on_checkBoxMultiSigle_clicked(bool checked)
{
    if (!loaded)
        return;
    copy.data.singleMultiLineChecked = checked;
    Preview();
}

void HEditDigitalClockDialog::on_comboBoxFontSize_currentIndexChanged(const QString &text)
{
    const int size = HEditDialogParts::FontSize(text);
    // A size of 0 marks a text without a usable size; QFont accepts only point sizes above zero.
    if (!loaded || size == 0)
        return;
    copy.data.font.setPointSize(size);
    Preview();
}

void HEditDigitalClockDialog::on_fontComboBox_currentIndexChanged(const QString &family)
{
    if (!loaded || family.isEmpty())
        return;
    copy.data.font.setFamily(family);
    Preview();
}

void HEditDigitalClockDialog::on_EnTitle_clicked(bool checked)
{
    copy.data.titleChecked = checked;
    ItemChanged();
}

void HEditDigitalClockDialog::on_EnDate_clicked(bool checked)
{
    copy.data.dateChecked = checked;
    ItemChanged();
}

void HEditDigitalClockDialog::on_EnTime_clicked(bool checked)
{
    copy.data.timeChecked = checked;
    ItemChanged();
}

void HEditDigitalClockDialog::on_EnWeek_clicked(bool checked)
{
    copy.data.weekChecked = checked;
    ItemChanged();
}

void HEditDigitalClockDialog::on_EnLuna_clicked(bool checked)
{
    copy.data.calendarChecked = checked;
    ItemChanged();
}

// Only the copy gets the trimmed text; the field keeps the spaces, so a blank between two words
// can be typed.
void HEditDigitalClockDialog::on_Title_textChanged(const QString &text)
{
    copy.data.tilteText = text.trimmed();
    ItemChanged();
}

void HEditDigitalClockDialog::on_DateFormat_currentIndexChanged(int index)
{
    if (!loaded)
        return;
    copy.data.dateFormatIndex = index;
    ItemChanged();
}

void HEditDigitalClockDialog::on_WeekFormat_currentIndexChanged(int index)
{
    copy.data.weekFormatIndex = index;
    ItemChanged();
}

// Choosing a listed format ends a custom one, so the typed text is dropped along with the index
// -1.
void HEditDigitalClockDialog::on_TimeFormat_currentIndexChanged(int index)
{
    copy.data.timeFormatIndex = index;
    copy.data.timeFormat.clear();
    ItemChanged();
}

// Needed for picking the item that is already current, which changes no index. With item 2 current
// and a format typed over it, the copy holds -1; picking item 2 again raises only this signal and
// sets the copy back to 2.
void HEditDigitalClockDialog::on_TimeFormat_activated(int index)
{
    on_TimeFormat_currentIndexChanged(index);
}

void HEditDigitalClockDialog::on_TimeFormat_editTextChanged(const QString &text)
{
    // Filling the items changes the edit text too; only typing makes a custom format.
    if (!ui.TimeFormat->hasFocus())
        return;
    // The index -1 marks the text as the format in force; the area unit also picks its painting
    // mode by it.
    copy.data.timeFormatIndex = customTimeFormat;
    copy.data.timeFormat = text;
    ItemChanged();
}

void HEditDigitalClockDialog::on_Space_valueChanged(int value)
{
    copy.data.space = value;
    ItemChanged();
}

void HEditDigitalClockDialog::on_Use12H_clicked(bool checked)
{
    copy.data.use12hour = checked;
    ui.DispAMPM->setEnabled(checked);
    ItemChanged();
}

void HEditDigitalClockDialog::on_DispAMPM_clicked(bool checked)
{
    ui.DispAMPM->setChecked(checked);
    copy.data.useAMPM = checked;
    ItemChanged();
}

void HEditDigitalClockDialog::on_EnDateWeekSwap_clicked(bool checked)
{
    copy.data.weekDateSwap = checked;
    ItemChanged();
}

// The choice is kept twice, as a flag and in the font, and both have to change together:
// FillStyleControls sets the button from the flag. Italic and underline work the same way.
void HEditDigitalClockDialog::on_boldToolBtn_clicked(bool checked)
{
    copy.data.bold = checked;
    copy.data.font.setBold(checked);
    ItemChanged();
}

void HEditDigitalClockDialog::on_italicToolBtn_clicked(bool checked)
{
    copy.data.italic = checked;
    copy.data.font.setItalic(checked);
    ItemChanged();
}

void HEditDigitalClockDialog::on_underlineToolBtn_clicked(bool checked)
{
    copy.data.underline = checked;
    copy.data.font.setUnderline(checked);
    ItemChanged();
}

void HEditDigitalClockDialog::on_TitleColor_clicked()
{
    PickElementColor(ui.TitleColor, copy.data.titleColor, Qt::red);
}

void HEditDigitalClockDialog::on_DateColor_clicked()
{
    PickElementColor(ui.DateColor, copy.data.dateColor, Qt::blue);
}

void HEditDigitalClockDialog::on_TimeColor_clicked()
{
    PickElementColor(ui.TimeColor, copy.data.timeColor, Qt::red);
}

void HEditDigitalClockDialog::on_WeekColor_clicked()
{
    PickElementColor(ui.WeekColor, copy.data.weekColor, Qt::red);
}

void HEditDigitalClockDialog::on_LunaColor_clicked()
{
    PickElementColor(ui.LunaColor, copy.data.calendarColor, Qt::red);
}

// The picker opens on `initial`, not on the field's present colour. An invalid result leaves the
// copy, the button and the preview unchanged.
void HEditDigitalClockDialog::PickElementColor(QAbstractButton *button, QColor &field, const QColor &initial)
{
    const QColor color = HColorPick::Pick(initial, this, QString());
    if (!color.isValid())
        return;
    field = color;
    ShowElementColor(button, color);
    ItemChanged();
}

// setStyleSheet replaces the whole sheet, so the border has to be given again with each colour.
void HEditDigitalClockDialog::ShowElementColor(QAbstractButton *button, const QColor &color)
{
    button->setStyleSheet(borderStyle + Lumo::HStringHelper::GetQColorStyleSheet("background-color", color));
}

// Sets one colour for the whole clock, overwriting colours picked for single elements. The AM/PM
// colour changes too, though it has no button among those recoloured below.
void HEditDigitalClockDialog::on_fontColorToolBtn_clicked()
{
    const QColor color = HColorPick::Pick(Qt::red, this, QString());
    if (!color.isValid())
        return;
    auto &data = copy.data;
    for (QColor *field : {&data.fontColor, &data.titleColor, &data.dateColor, &data.weekColor, &data.timeColor,
                          &data.calendarColor, &data.ampmColor})
        *field = color;
    ui.fontColorToolBtn->SetColor(color);
    for (QAbstractButton *button : {ui.TitleColor, ui.DateColor, ui.TimeColor, ui.WeekColor, ui.LunaColor})
        ShowElementColor(button, color);
    ItemChanged();
}

void HEditDigitalClockDialog::on_bgToolBtn_released()
{
    const QColor color = HColorPick::Pick(Qt::red, this, QString());
    if (!color.isValid())
        return;
    copy.data.BgColor = color;
    ui.bgToolBtn->SetColor(color);
    ItemChanged();
}

void HEditDigitalClockDialog::on_toolButtonClearBG_clicked()
{
    // Transparent is a valid colour with zero alpha, so the next load passes the isValid check in
    // FillStyleControls and shows it on the button.
    copy.data.BgColor = QColor(Qt::transparent);
    ui.bgToolBtn->SetColor(copy.data.BgColor);
    ItemChanged();
}

// Only updates the warning; the name reaches the copy on OK.
void HEditDigitalClockDialog::on_lineEditName_textChanged(const QString &name)
{
    HEditNameCheck::WhileTyping(ui.labelWarn, name);
}

// A name that fails the check keeps the dialog open with the copy's name and resolution untouched.
// Otherwise the size of the last preview becomes the resolution: a 300 x 120 picture stores 300
// and 120.
void HEditDigitalClockDialog::on_pushButtonOK_clicked()
{
    const QString name = ui.lineEditName->text();
    if (!HEditNameCheck::OnOk(ui.labelWarn, name))
        return;
    copy.name = name.trimmed();
    copy.data.resolutionWidth = ui.labelImg->width();
    copy.data.resolutionHeight = ui.labelImg->height();
    accept();
}

// Changes made so far stay in the copy, so the caller has to go by the result to discard them.
void HEditDigitalClockDialog::on_pushButtonCancel_clicked()
{
    done(cancelled);
}
