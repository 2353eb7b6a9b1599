#include "HCreateImgCountDialog.h"

#include "HMonotonicClock.h"
#include "resources/HCountResourceFile.h"
#include "ui_HCreateImgCountDialog.h"

#include <HStringHelper.h>

using Lumo::HCountResourceFile;

namespace {

const qint64 secondsPerDay = 86400;

HCountResourceFile *CountRecord(Lumo::IHResourceFile *resource)
{
    return static_cast<HCountResourceFile *>(resource);
}

} // namespace

HCreateImgCountDialog::HCreateImgCountDialog(QWidget *parent)
    : QDialog(parent)
    , ui(new Ui::HCreateImgCountDialog)
{
    ui->setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    hide();
    connect(this, &HCreateImgCountDialog::TimerSecondChangedSingal, this,
            &HCreateImgCountDialog::TimerSecondChangedSlot, Qt::QueuedConnection);
}

HCreateImgCountDialog::~HCreateImgCountDialog()
{
    disconnect(this, &HCreateImgCountDialog::TimerSecondChangedSingal, this,
               &HCreateImgCountDialog::TimerSecondChangedSlot);
    delete ui;
}

void HCreateImgCountDialog::Init(Lumo::IHResourceFile *resource, bool)
{
    this->resource = resource;
    const auto &data = CountRecord(resource)->data;
    QLabel *const labels[] = {ui->labelfixedText, ui->labelDay,   ui->labelTime,
                              ui->labelfixedText_2, ui->labelDay_2, ui->labelTime_2};
    ui->singleLineWidgetMainShow->setFont(data.selectedFont);
    ui->multiLineWidgetMainShow->setFont(data.selectedFont);
    for (QLabel *label : labels) {
        label->setFont(data.selectedFont);
        label->setStyleSheet(Lumo::HStringHelper::GetQColorStyleSheet("color", data.selectTextColor));
    }
    ui->labelfixedText->setText(data.tipsText);
    ui->labelfixedText_2->setText(data.tipsText);
    // "rgba" and not "rgb": the style-sheet parser warns on every call about an
    // alpha given to "rgb".
    const QString backgroundSheet = Lumo::HStringHelper::GetQColorStyleSheet("background-color", data.selectBgColor);
    ui->singleLineWidgetMainShow->setStyleSheet(backgroundSheet);
    ui->multiLineWidgetMainShow->setStyleSheet(backgroundSheet);
    ui->labelDay_2->setVisible(data.selectDay);
    ui->labelTime_2->setVisible(data.selectHour || data.selectMin || data.selectSec);
}

void HCreateImgCountDialog::TimerSecondChanged()
{
    emit TimerSecondChangedSingal();
}

void HCreateImgCountDialog::Release()
{
    resource = nullptr;
    released = true;
}

void HCreateImgCountDialog::TimerSecondChangedSlot()
{
    if (released)
        return;
    emit UpdateImageDataSingal(GetImage());
}

void HCreateImgCountDialog::UpdateTime()
{
    if (!resource)
        return;
    const auto &data = CountRecord(resource)->data;
    const QDateTime now = Lumo::HMonotonicClock::LocalNow();
    qint64 seconds = data.isCount ? data.currentDate.secsTo(now) : qMax<qint64>(now.secsTo(data.currentDate), 0);
    QString dayText;
    if (data.selectDay) {
        const qint64 days = seconds / secondsPerDay;
        dayText = QString::number(days) + tr("day");
        seconds -= days * secondsPerDay;
    }
    QString timeText = CountTime(seconds);
    if (data.showFormat != 0) {
        timeText.replace(tr("hour"), ":");
        timeText.replace(tr("min"), ":");
        timeText.replace(tr("sec"), "");
    }
    if (timeText.endsWith(':'))
        timeText.chop(1);
    ui->labelDay->setText(dayText);
    ui->labelDay_2->setText(dayText);
    ui->labelTime->setText(timeText);
    ui->labelTime_2->setText(timeText);
}

QString HCreateImgCountDialog::CountTime(qint64 seconds)
{
    const auto &data = CountRecord(resource)->data;
    const QString hour = tr("hour");
    const QString min = tr("min");
    const QString sec = tr("sec");
    const qint64 hours = seconds / 3600;
    const qint64 pastHours = seconds - hours * 3600;
    const bool h = data.selectHour;
    const bool m = data.selectMin;
    const bool s = data.selectSec;
    if (h && m && s)
        return AddZeroOnNumber(hours) + hour + AddZeroOnNumber(pastHours / 60) + min
               + AddZeroOnNumber(pastHours - pastHours / 60 * 60) + sec;
    if (m && s)
        return AddZeroOnNumber(seconds / 60) + min + AddZeroOnNumber(seconds - seconds / 60 * 60) + sec;
    if (h && s)
        return AddZeroOnNumber(hours) + hour + AddZeroOnNumber(pastHours) + sec;
    if (h && m)
        return AddZeroOnNumber(hours) + hour + AddZeroOnNumber(pastHours / 60) + min;
    if (s)
        return AddZeroOnNumber(seconds) + sec;
    if (h)
        return AddZeroOnNumber(hours) + hour;
    if (m)
        return AddZeroOnNumber(seconds / 60) + min;
    return QString();
}

QString HCreateImgCountDialog::AddZeroOnNumber(qint64 value)
{
    return value >= 0 && value <= 9 ? "0" + QString::number(value) : QString::number(value);
}

QPixmap HCreateImgCountDialog::GetImage()
{
    UpdateTime();
    const bool multiLine = !resource || CountRecord(resource)->data.multiLineChecked;
    QWidget *arrangement = multiLine ? ui->multiLineWidgetMainShow : ui->singleLineWidgetMainShow;
    return arrangement->grab();
}
