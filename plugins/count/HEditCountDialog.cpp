#include "HEditCountDialog.h"

#include "HMonotonicClock.h"
#include "HStringHelper.h"
#include "generators/HCountText.h"
#include "generators/HCreateImgCountDialog.h"
#include "widgets/HColorPick.h"
#include "widgets/HEditDialogParts.h"
#include "widgets/HEditNameCheck.h"

#include <QAbstractEventDispatcher>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QEvent>
#include <QFontComboBox>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStringList>
#include <QTimer>
#include <QToolButton>

namespace {

const int refreshMs = 1000;
const int tipLength = 500;
const int cancelled = -1;
const int fontComboWidth = 120;
const int sizeComboWidth = 60;
const QDateTime unsetMoment(QDate(2000, 1, 1), QTime(0, 0, 0));

QDateTime Now()
{
    return Lumo::HMonotonicClock::LocalNow();
}

// The default tips, in the language of the moment; "**" stands for the event.
QString CountUpTip()
{
    return HEditCountDialog::tr("Since **");
}

QString NewCountDownTip()
{
    return HEditCountDialog::tr("Until **");
}

// The Chinese tip after a switch is shorter than a new countdown's.
QString SwitchedCountDownTip()
{
    return HEditCountDialog::tr("Until **", "after a direction switch");
}

// A direction switch gives a line the new direction's default only while it
// shows a default or nothing: what the operator typed there stays.
void ShowDefaultUnlessTyped(QLineEdit *line, const QStringList &defaults, const QString &wanted)
{
    const QString shown = line->text();
    if (shown.isEmpty() || defaults.contains(shown))
        line->setText(wanted);
}

QStringList DefaultTips()
{
    return {CountUpTip(), NewCountDownTip(), SwitchedCountDownTip()};
}

QStringList DefaultNames()
{
    return {HEditCountDialog::tr("Count"), HEditCountDialog::tr("Countdown")};
}

QString BackgroundSheet(const QColor &color)
{
    return Lumo::HStringHelper::GetQColorStyleSheet("background-color", color);
}

} // namespace

HEditCountDialog::HEditCountDialog(QWidget *parent)
    : HBaseDialog(parent)
    , previewTimer(new QTimer(this))
    , directionGroup(new QButtonGroup(this))
{
    ui.SetupUi(this);
    SetContent(ui.centerFrame);
    SetTitle(tr("Count/Countdown"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(sizeHint());
    setFixedSize(size());
    directionGroup->addButton(ui.countRadioButton);
    directionGroup->addButton(ui.countdownRadioButton);
    ui.countRadioButton->setChecked(true);
    ui.dateTimeEdit->setDateTime(Now().addYears(-1));
    connect(ui.countRadioButton, &QRadioButton::clicked, this, &HEditCountDialog::SelectCountSlot);
    connect(ui.countdownRadioButton, &QRadioButton::clicked, this, &HEditCountDialog::SelectCountdownSlot);
    HEditDialogParts::FillFontSizes(ui.comboBoxFontSize);
    ui.fontComboBox->setEditable(false);
    for (QToolButton *button : {ui.toolButtonBold, ui.toolButtonItalics, ui.toolButtonUnderline})
        button->setProperty("customerProperty", 0);
    ui.fontComboBox->setFixedWidth(fontComboWidth);
    ui.comboBoxFontSize->setFixedWidth(sizeComboWidth);
    ui.dateTimeEdit->installEventFilter(this);
    QMetaObject::connectSlotsByName(this);
    connect(previewTimer, &QTimer::timeout, this, &HEditCountDialog::TimeTicked);
    previewTimer->start(refreshMs);
}

HEditCountDialog::~HEditCountDialog()
{
    previewTimer->stop();
    // A tick still queued to the generator must not reach the copy, which goes with the dialog.
    if (generator) {
        generator->Release();
        generator->deleteLater();
    }
}

void HEditCountDialog::LoadResource(Lumo::HCountResourceFile *record, bool edit)
{
    loaded = false;
    editMode = edit;
    if (record)
        copy = *record;
    InitControls();
    loaded = true;
    if (!edit) {
        copy.data.currentDate = ShownMoment();
        copy.data.tipsText = ui.startFontLineEdit->text().left(tipLength);
    }
    if (!generator)
        generator = new HCreateImgCountDialog(nullptr);
    generator->Init(&copy, false);
    disconnect(generator, &HCreateImgCountDialog::UpdateImageDataSingal, this, &HEditCountDialog::UpdateImageDataSlot);
    connect(generator, &HCreateImgCountDialog::UpdateImageDataSingal, this, &HEditCountDialog::UpdateImageDataSlot,
            Qt::QueuedConnection);
    generator->TimerSecondChanged();
}

Lumo::HCountResourceFile *HEditCountDialog::GetResourceFile()
{
    return &copy;
}

bool HEditCountDialog::IsUnset(const QDateTime &moment) const
{
    return !moment.isValid() || moment.toSecsSinceEpoch() == unsetMoment.toSecsSinceEpoch();
}

QDateTime HEditCountDialog::ShownMoment() const
{
    const QDateTime shown = ui.dateTimeEdit->dateTime();
    return shown.isValid() ? shown : Now();
}

void HEditCountDialog::InitControls()
{
    const auto &data = copy.data;
    const bool unset = IsUnset(data.currentDate);
    const QDateTime moment = data.currentDate;
    ui.lineEditName->setText(copy.name);
    if (data.isCount) {
        ui.countRadioButton->setChecked(true);
        ShowDirection(true);
        ui.startFontLineEdit->setText(editMode ? data.tipsText : CountUpTip());
        ui.dateTimeEdit->setDateTime(unset ? Now().addYears(-1) : moment);
    } else {
        ui.countdownRadioButton->setChecked(true);
        ShowDirection(false);
        ui.startFontLineEdit->setText(editMode ? data.tipsText : NewCountDownTip());
        ui.dateTimeEdit->setDateTime(unset ? Now().addYears(1) : moment);
    }
    ui.fontComboBox->setCurrentFont(data.selectedFont);
    ui.fontComboBox->setEditable(false);
    ui.comboBoxFontSize->setCurrentText(QString::number(data.selectedFont.pointSize()));
    ui.formatComboBox->setCurrentIndex(data.showFormat);
    ui.toolButtonSelectColor->setStyleSheet(BackgroundSheet(data.selectTextColor));
    ui.toolButtonBGColor->setStyleSheet(BackgroundSheet(data.selectBgColor));
    HEditDialogParts::SetStyleState(ui.toolButtonBold, data.selectBold);
    HEditDialogParts::SetStyleState(ui.toolButtonItalics, data.selectItalic);
    HEditDialogParts::SetStyleState(ui.toolButtonUnderline, data.selectUnderline);
    ui.multiLineCheckBox->setChecked(data.multiLineChecked);
    ui.dayCheckBox->setChecked(data.selectDay);
    ui.hourCheckBox->setChecked(data.selectHour);
    ui.miniteCheckBox->setChecked(data.selectMin);
    ui.secondCheckBox->setChecked(data.selectSec);
}

// The limits go before the moment is shown, so an old limit never clamps it.
void HEditCountDialog::ShowDirection(bool isCount)
{
    ui.dateTimeEdit->clearMinimumDateTime();
    ui.dateTimeEdit->clearMaximumDateTime();
    SetTitle(isCount ? tr("Count") : tr("Countdown"));
}

void HEditCountDialog::SelectCountSlot()
{
    copy.data.isCount = true;
    ShowDirection(true);
    ShowDefaultUnlessTyped(ui.startFontLineEdit, DefaultTips(), CountUpTip());
    ui.dateTimeEdit->setDateTime(Now().addYears(-1));
    ShowDefaultUnlessTyped(ui.lineEditName, DefaultNames(), tr("Count"));
    RefreshPreview();
}

void HEditCountDialog::SelectCountdownSlot()
{
    copy.data.isCount = false;
    ShowDirection(false);
    ShowDefaultUnlessTyped(ui.startFontLineEdit, DefaultTips(), SwitchedCountDownTip());
    ui.dateTimeEdit->setDateTime(Now().addYears(1));
    ShowDefaultUnlessTyped(ui.lineEditName, DefaultNames(), tr("Countdown"));
    RefreshPreview();
}

bool HEditCountDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (loaded && watched == ui.dateTimeEdit && MayStartAStep(event))
        LimitMomentToItsSide();
    return HBaseDialog::eventFilter(watched, event);
}

// A press, the wheel or the context menu limits the moment before it may
// step; so does the second click of a double click, which comes without a
// press. The menu offers its steps from the limit it finds. A step key
// moves a limit only once now has left it behind, since the edit refuses a
// step past its limit without a change signal; and only while the edit's
// repeat is not running, since a new range stops it: at a first press, or
// once a held key's repeat has stopped at the old limit.
bool HEditCountDialog::MayStartAStep(QEvent *event) const
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return true;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent *>(event)->key();
        const bool stepKey =
            key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_PageUp || key == Qt::Key_PageDown;
        return stepKey && LimitLagsBehindNow() && !RepeatRunning();
    }
    default:
        return false;
    }
}

// The limit forbids moments on the side of now that the direction allows.
bool HEditCountDialog::LimitLagsBehindNow() const
{
    if (copy.data.isCount)
        return ui.dateTimeEdit->maximumDateTime() < Now();
    return ui.dateTimeEdit->minimumDateTime() > Now();
}

// The edit's only timers are those of its repeat.
bool HEditCountDialog::RepeatRunning() const
{
    return !QAbstractEventDispatcher::instance()->registeredTimers(ui.dateTimeEdit).isEmpty();
}

// A limit past the moment clamps it, and the clamped moment comes back through
// the change handler.
void HEditCountDialog::LimitMomentToItsSide()
{
    if (copy.data.isCount)
        ui.dateTimeEdit->setMaximumDateTime(Now());
    else
        ui.dateTimeEdit->setMinimumDateTime(Now());
}

// The edit's own limit counts as its side: the moment clamped to it comes back
// here while now has already moved on.
bool HEditCountDialog::PastItsSide(const QDateTime &moment) const
{
    const QDateTime now = Now();
    if (copy.data.isCount)
        return moment > now && moment != ui.dateTimeEdit->maximumDateTime();
    return moment < now && moment != ui.dateTimeEdit->minimumDateTime();
}

void HEditCountDialog::RefreshPreview()
{
    if (loaded && generator)
        generator->Init(&copy, false);
}

void HEditCountDialog::TimeTicked()
{
    if (generator)
        generator->TimerSecondChanged();
}

void HEditCountDialog::UpdateImageDataSlot(const QPixmap &pixmap)
{
    const QImage image = pixmap.toImage();
    if (image.isNull())
        return;
    ui.labelImg->setFixedSize(pixmap.size());
    ui.labelImg->setPixmap(pixmap);
}

void HEditCountDialog::on_pushButtonCancel_clicked()
{
    if (loaded)
        done(cancelled);
}

void HEditCountDialog::on_comboBoxFontSize_currentIndexChanged(const QString &text)
{
    const int size = HEditDialogParts::FontSize(text);
    if (!loaded || size == 0)
        return;
    copy.data.selectedFont.setPointSize(size);
    RefreshPreview();
}

void HEditCountDialog::on_multiLineCheckBox_clicked(bool checked)
{
    SetUnit(copy.data.multiLineChecked, checked);
}

void HEditCountDialog::on_fontComboBox_currentIndexChanged(const QString &family)
{
    if (!loaded || family.isEmpty())
        return;
    copy.data.selectedFont.setFamily(family);
    RefreshPreview();
}

void HEditCountDialog::ToggleStyle(QAbstractButton *button, bool &flag, void (QFont::*apply)(bool))
{
    if (!loaded)
        return;
    flag = HEditDialogParts::ToggleStyleState(button);
    (copy.data.selectedFont.*apply)(flag);
    RefreshPreview();
}

void HEditCountDialog::on_toolButtonBold_clicked()
{
    ToggleStyle(ui.toolButtonBold, copy.data.selectBold, &QFont::setBold);
}

void HEditCountDialog::on_toolButtonItalics_clicked()
{
    ToggleStyle(ui.toolButtonItalics, copy.data.selectItalic, &QFont::setItalic);
}

void HEditCountDialog::on_toolButtonUnderline_clicked()
{
    ToggleStyle(ui.toolButtonUnderline, copy.data.selectUnderline, &QFont::setUnderline);
}

void HEditCountDialog::PickColor(QAbstractButton *button, QColor &field)
{
    if (!loaded)
        return;
    const QColor color = HColorPick::Pick(Qt::white, this, tr("Color Editor"));
    if (!color.isValid())
        return;
    field = color;
    button->setStyleSheet(BackgroundSheet(color));
    RefreshPreview();
}

void HEditCountDialog::on_toolButtonSelectColor_clicked()
{
    PickColor(ui.toolButtonSelectColor, copy.data.selectTextColor);
}

void HEditCountDialog::on_toolButtonBGColor_clicked()
{
    PickColor(ui.toolButtonBGColor, copy.data.selectBgColor);
}

void HEditCountDialog::on_toolButtonClearBG_clicked()
{
    if (!loaded)
        return;
    copy.data.selectBgColor = QColor(0, 0, 0, 0);
    // "rgba", as everywhere else: the style-sheet parser drops an alpha given
    // to "rgb" and would show the button opaque black.
    ui.toolButtonBGColor->setStyleSheet(BackgroundSheet(copy.data.selectBgColor));
    RefreshPreview();
}

void HEditCountDialog::SetUnit(bool &flag, bool checked)
{
    if (!loaded)
        return;
    flag = checked;
    RefreshPreview();
}

void HEditCountDialog::on_dayCheckBox_clicked(bool checked)
{
    SetUnit(copy.data.selectDay, checked);
}

void HEditCountDialog::on_hourCheckBox_clicked(bool checked)
{
    SetUnit(copy.data.selectHour, checked);
}

void HEditCountDialog::on_miniteCheckBox_clicked(bool checked)
{
    SetUnit(copy.data.selectMin, checked);
}

void HEditCountDialog::on_secondCheckBox_clicked(bool checked)
{
    SetUnit(copy.data.selectSec, checked);
}

void HEditCountDialog::on_formatComboBox_currentIndexChanged(int index)
{
    if (!loaded)
        return;
    copy.data.showFormat = index;
    RefreshPreview();
}

void HEditCountDialog::on_startFontLineEdit_textChanged(const QString &text)
{
    copy.data.tipsText = text.left(tipLength);
    RefreshPreview();
}

// Typing changes the moment without a step, and a held arrow steps on under
// the limit of its first press while now moves on: every change is held to its
// side of now here. A new range stops the edit's auto-repeat, so the limit
// moves only for a moment past now; a held arrow steps on until then.
void HEditCountDialog::on_dateTimeEdit_dateTimeChanged(const QDateTime &moment)
{
    if (loaded && PastItsSide(moment)) {
        LimitMomentToItsSide();
        if (ui.dateTimeEdit->dateTime() != moment)
            return;
    }
    copy.data.currentDate = moment.isValid() ? moment : Now();
    RefreshPreview();
}

void HEditCountDialog::on_lineEditName_textChanged(const QString &name)
{
    if (!loaded)
        return;
    if (HEditNameCheck::WhileTyping(ui.labelWarn, name))
        copy.name = name;
}

QSize HEditCountDialog::MeasuredSize()
{
    const auto &data = copy.data;
    const HCountText::Parts parts = HCountText::Compute(data, Now(), {tr("day"), tr("hour"), tr("min"), tr("sec")});
    dayPart = parts.day;
    timePart = parts.time;
    const QFontMetrics metrics(data.selectedFont);
    const int tip = metrics.horizontalAdvance(ui.startFontLineEdit->text());
    const int day = metrics.horizontalAdvance(dayPart);
    const int time = metrics.horizontalAdvance(timePart);
    const bool days = data.selectDay;
    const bool others = data.selectHour || data.selectMin || data.selectSec;
    int width = tip + (days ? day : 0) + (others ? time : 0);
    int lines = 1;
    if (data.multiLineChecked) {
        width = qMax(tip, qMax(day, time));
        lines = 1 + int(days) + int(others);
    }
    return QSize(2 * width, 2 * lines * metrics.height());
}

void HEditCountDialog::on_pushButtonOk_clicked()
{
    if (!loaded)
        return;
    const QString name = ui.lineEditName->text();
    if (!HEditNameCheck::OnOk(ui.labelWarn, name))
        return;
    auto &data = copy.data;
    copy.name = name.trimmed();
    data.file = copy.id + ".png";
    data.url = "\"" + data.file + "\"";
    data.tipsText = ui.startFontLineEdit->text().left(tipLength);
    const QSize size = MeasuredSize();
    data.resolutionWidth = size.width();
    data.resolutionHeight = size.height();
    copy.pluginType = data.isCount ? QStringLiteral("count") : QStringLiteral("countdown");
    data.thumbnail = QStringLiteral("./images/new/resources_type_timer.svg");
    data.currentDate = ShownMoment();
    data.selectDay = ui.dayCheckBox->isChecked();
    data.selectHour = ui.hourCheckBox->isChecked();
    data.selectMin = ui.miniteCheckBox->isChecked();
    data.selectSec = ui.secondCheckBox->isChecked();
    accept();
}
