/*
 * Draws a running count by filling the labels of a hidden form and grabbing one of its two
 * arrangements. Init copies the record's look into the form once; each tick then goes through the
 * queued signal to the slot, which has the texts computed afresh, grabs the widget and emits the
 * picture. Changes to the font, colours or fixed text need another Init, while the moment and the
 * selected units are read on each tick.
 */
#include "HCreateImgCountDialog.h"

#include "HCountText.h"
#include "HMonotonicClock.h"
#include "resources/HCountResourceFile.h"
#include "ui_HCreateImgCountDialog.h"

#include <HStringHelper.h>

using Lumo::HCountResourceFile;

namespace {

// The cast is not checked, so Init must be given a count record.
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
    // Only the labels of the multi-line arrangement are hidden; on the single line an unselected
    // part is just an empty text.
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
    // Init does not clear this flag, so binding a record again does not bring the ticks back.
    released = true;
}

void HCreateImgCountDialog::TimerSecondChangedSlot()
{
    // A tick queued before Release may still be delivered after it.
    if (released)
        return;
    emit UpdateImageDataSingal(GetImage());
}

void HCreateImgCountDialog::UpdateTime()
{
    if (!resource)
        return;
    const HCountText::Parts parts = HCountText::Compute(CountRecord(resource)->data, Lumo::HMonotonicClock::LocalNow(),
                                                        {tr("day"), tr("hour"), tr("min"), tr("sec")});
    QString timeText = parts.time;
    // With hours and minutes in colon format the text is "05:07:", shown as "05:07".
    if (timeText.endsWith(':'))
        timeText.chop(1);
    ui->labelDay->setText(parts.day);
    ui->labelDay_2->setText(parts.day);
    ui->labelTime->setText(timeText);
    ui->labelTime_2->setText(timeText);
}

QPixmap HCreateImgCountDialog::GetImage()
{
    UpdateTime();
    // Without a record the multi-line arrangement is grabbed with the texts it has.
    const bool multiLine = !resource || CountRecord(resource)->data.multiLineChecked;
    QWidget *arrangement = multiLine ? ui->multiLineWidgetMainShow : ui->singleLineWidgetMainShow;
    return arrangement->grab();
}
