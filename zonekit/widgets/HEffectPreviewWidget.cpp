/*
 * Shows a move effect with two stacked labels, each driven by an endless loop of one move and one
 * pause. Setters store the values, and StartEffect turns them into durations and end points for
 * both loops. Since the loops get equal times, the outgoing and incoming pictures stay in step.
 * The picture size must be set first, through LoadRecord or SetPreviewSize, because it determines
 * the distance and therefore the duration.
 */
#include "HEffectPreviewWidget.h"

#include "HPictureFile.h"

#include "resources/IHResourceFileDetailData.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMovie>
#include <QPauseAnimation>
#include <QPropertyAnimation>
#include <QSequentialAnimationGroup>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Lumo {

namespace {

struct Path
{
    QPoint frontTo;
    QPoint backFrom;
};

// Where the outgoing picture goes and where its copy enters; both end or start at (0, 0).
Path EffectPath(int effect, int w, int h)
{
    // The two offsets are one picture length apart, so the labels touch throughout the move: with
    // w = 760, effect 1 takes the front from 0 to -760 and the back from 760 to 0. Other effects
    // yield (0, 0) for both.
    switch (effect) {
    case 1: return {{-w, 0}, {w, 0}};
    case 2: return {{w, 0}, {-w, 0}};
    case 3: return {{0, -h}, {0, h}};
    case 4: return {{0, h}, {0, -h}};
    default: return {};
    }
}

int HoldMs(double seconds)
{
    return static_cast<int>(seconds * 1000);
}

} // namespace

HEffectPreviewWidget::HEffectPreviewWidget(Precision precision, QWidget *parent)
    : QWidget(parent)
    , precision_(precision)
    , frontLabel_(new QLabel(this))
    , backLabel_(new QLabel(this))
{
    // A plain QWidget subclass does not paint a style sheet background without this attribute;
    // UseBlackPanel depends on it.
    setAttribute(Qt::WA_StyledBackground);
    frontLabel_->setObjectName(QStringLiteral("frontLabel"));
    backLabel_->setObjectName(QStringLiteral("backLabel"));
    backLabel_->hide();
    backLabel_->raise();
    // Each loop animates the "pos" of its label, so the labels must exist by now.
    frontLoop_ = MakeLoop(frontLabel_, &frontMove_, &frontPause_);
    backLoop_ = MakeLoop(backLabel_, &backMove_, &backPause_);
}

HEffectPreviewWidget::~HEffectPreviewWidget()
{
    // The loops are stopped and deleted while the labels they animate still exist; the labels go
    // later, with the QWidget base. Deleting a loop also removes it from this widget's children,
    // so it is not deleted twice.
    frontLoop_->stop();
    backLoop_->stop();
    delete frontLoop_;
    delete backLoop_;
}

QSequentialAnimationGroup *HEffectPreviewWidget::MakeLoop(QLabel *label, QPropertyAnimation **move,
                                                          QPauseAnimation **pause)
{
    // The loop owns its move and pause. moveDuration_ is still 0 at construction; StartEffect sets
    // the real times.
    auto *loop = new QSequentialAnimationGroup(this);
    *move = new QPropertyAnimation(label, "pos", loop);
    *pause = new QPauseAnimation(moveDuration_, loop);
    loop->addAnimation(*move);
    loop->addAnimation(*pause);
    // A count of -1 repeats until stop() is called.
    loop->setLoopCount(-1);
    return loop;
}

double HEffectPreviewWidget::SpeedFactor(int speed)
{
    // A higher speed number means a longer pass: 1 gives 0.2, 4 gives 0.5, 5 gives 1 and 9 gives
    // 5. The split at 4 keeps the divisor at 2 or more, so the factor is always positive.
    return speed > 4 ? speed - 4.0 : 1.0 / (6.0 - speed);
}

int HEffectPreviewWidget::MoveDuration(int speed, double multiple, int distance, bool singlePrecision)
{
    // Written as a negation so that NaN is caught too; the division below then never has a zero
    // divisor.
    if (!(multiple > 0))
        multiple = 0.01;
    // The float product can differ slightly from the double one, which may change the truncated
    // milliseconds.
    const double perSecond = singlePrecision ? static_cast<double>(static_cast<float>(multiple) * 60.0f)
                                             : multiple * 60;
    // A record's speed is not bounded by the lists; an animation takes no more than an int.
    const double duration = std::trunc(5000 * SpeedFactor(speed) * distance / perSecond);
    // Speed 5 with multiple 1 over 760 pixels gives 5000 * 1 * 760 / 60, so 63333 ms. The limit is
    // applied before the cast because converting a double beyond the int range is undefined.
    return static_cast<int>(std::min<double>(duration, std::numeric_limits<int>::max()));
}

void HEffectPreviewWidget::TakeValues(int effect, int speed, double multiple, double holdTime, bool noClear)
{
    // Only stores the values; the animations see them at the next Settle or StartEffect.
    effect_ = effect;
    speed_ = speed;
    multiple_ = multiple;
    holdTime_ = holdTime;
    noClear_ = noClear;
}

void HEffectPreviewWidget::SetPauses(int ms)
{
    frontPause_->setDuration(ms);
    backPause_->setDuration(ms);
}

void HEffectPreviewWidget::SetEffect(int effect)
{
    effect_ = effect;
    Settle();
}

void HEffectPreviewWidget::SetSpeed(int speed, float multiple)
{
    speed_ = speed;
    multiple_ = multiple;
    StartEffect();
}

void HEffectPreviewWidget::SetHold(double seconds)
{
    holdTime_ = seconds;
    SetPauses(HoldMs(seconds));
}

void HEffectPreviewWidget::SetNoClear(bool flag)
{
    noClear_ = flag;
    // start() does nothing to a running animation, so both loops are stopped first to begin the
    // cycle again from its start.
    frontLoop_->stop();
    backLoop_->stop();
    StartEffect();
}

void HEffectPreviewWidget::Settle()
{
    if (effect_ == 0)
        StopEffect();
    else
        StartEffect();
}

void HEffectPreviewWidget::StartEffect()
{
    const bool horizontal = effect_ == 1 || effect_ == 2;
    const bool vertical = effect_ == 3 || effect_ == 4;
    // Only the side along the movement counts. Any other effect has distance 0 and so a move of 0
    // ms, which leaves just the pause in the loop.
    const int distance = horizontal ? width_ : vertical ? height_ : 0;
    const Path path = EffectPath(effect_, width_, height_);
    moveDuration_ = MoveDuration(speed_, multiple_, distance, precision_ == Precision::Single);

    // Loops that are already running are not rewound; they take on the new times and end points
    // where they are.
    frontMove_->setDuration(moveDuration_);
    frontMove_->setStartValue(QPoint(0, 0));
    frontMove_->setEndValue(path.frontTo);
    backMove_->setDuration(moveDuration_);
    backMove_->setStartValue(path.backFrom);
    backMove_->setEndValue(QPoint(0, 0));
    SetPauses(HoldMs(holdTime_));

    // The back label is hidden whenever the effect rests or a picture was just loaded, so it has
    // to be shown again here.
    backLabel_->show();
    backLoop_->start();
    frontLoop_->start();
}

void HEffectPreviewWidget::StopEffect()
{
    frontLoop_->stop();
    // Stopping leaves the label wherever the move had taken it, so it is put back by hand. The
    // back label is simply hidden.
    frontLabel_->move(0, 0);
    frontLabel_->resize(width_, height_);
    backLoop_->stop();
    backLabel_->hide();
}

void HEffectPreviewWidget::SetPreviewSize(const QSize &size)
{
    // Stored as well as applied, because StartEffect takes its distance and end points from these
    // fields.
    width_ = size.width();
    height_ = size.height();
    setFixedSize(size);
    for (QLabel *label : {frontLabel_, backLabel_}) {
        label->setFixedSize(size);
        label->move(0, 0);
    }
}

void HEffectPreviewWidget::ShowOnBothLabels(const QPixmap &pixmap)
{
    frontLabel_->setPixmap(pixmap);
    backLabel_->setPixmap(pixmap);
}

void HEffectPreviewWidget::ClearLabels()
{
    frontLabel_->clear();
    backLabel_->clear();
}

void HEffectPreviewWidget::HideBackLabel()
{
    backLabel_->hide();
}

HEffectPreviewWidget::RecordPicture HEffectPreviewWidget::RecordPictureOf(const IHResourceFileDetailData &detail)
{
    RecordPicture picture;
    picture.effect = detail.effectInt;
    picture.speed = detail.moveSpeed;
    picture.multiple = detail.moveSpeedMultiple;
    // A property the record lacks reads as 0, false or an empty text, which then replaces the
    // defaults of RecordPicture.
    picture.holdTime = detail.property("holdTime").toDouble();
    picture.noClear = detail.property("noClearScreen").toBool();
    picture.file = detail.file;
    picture.picturePath = detail.file;
    picture.thumbnail = detail.thumbnail;
    picture.resolutionWidth = detail.resolutionWidth;
    picture.resolutionHeight = detail.resolutionHeight;
    picture.codecFormat = detail.property("codecFormat").toString();
    return picture;
}

void HEffectPreviewWidget::UseBlackPanel()
{
    // The sheet has no selector, so it also applies to the child labels.
    setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 0);"));
}

bool HEffectPreviewWidget::LoadRecord(const RecordPicture &record)
{
    // Stored first, since the pauses and the final Settle work from these values.
    TakeValues(record.effect, record.speed, record.multiple, record.holdTime, record.noClear);
    sourcePath_ = record.file;
    picture_ = QPixmap::fromImage(HPictureFile::Read(record.picturePath));
    width_ = picture_.width();
    height_ = picture_.height();
    SetPauses(HoldMs(holdTime_));
    if (width_ == 0 || height_ == 0) {
        // When the picture cannot be read, the thumbnail stands in for it at the record's
        // resolution. Without a thumbnail file the method returns before it touches the labels.
        if (!QFile::exists(record.thumbnail))
            return false;
        width_ = record.resolutionWidth;
        height_ = record.resolutionHeight;
        picture_.load(record.thumbnail);
    }
    // Each side is limited separately: 1920 × 1080 becomes 760 × 430 and 1000 × 200 becomes 760 ×
    // 200. The pictures are stretched to this size without keeping their proportions.
    const QSize size(std::min(width_, maxWidth_), std::min(height_, maxHeight_));
    width_ = size.width();
    height_ = size.height();
    setFixedSize(size);
    frontLabel_->setFixedSize(size);
    frontLabel_->move(0, 0);
    ShowFront(record, picture_);
    ShowBack(picture_);
    // Comes last because ShowBack hides the back label, and starting the effect must show it
    // again.
    Settle();
    return true;
}

void HEffectPreviewWidget::ShowFront(const RecordPicture &record, const QPixmap &picture)
{
    // The front decides by the record's codec text in any letter case, whereas ShowBack goes by
    // the file suffix.
    if (record.codecFormat.endsWith(QLatin1String("gif"), Qt::CaseInsensitive)) {
        // Frees the movie of an earlier record; on the first load the pointer is null and the
        // delete does nothing.
        delete frontMovie_;
        frontMovie_ = new QMovie(sourcePath_, QByteArray(), this);
        frontMovie_->setScaledSize(QSize(width_, height_));
        frontLabel_->setMovie(frontMovie_);
        frontMovie_->start();
        return;
    }
    frontLabel_->setPixmap(picture.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void HEffectPreviewWidget::ShowBack(const QPixmap &picture)
{
    backLabel_->setFixedSize(width_, height_);
    backLabel_->move(0, 0);
    // The back label's test is on the suffix as written, so ".GIF" shows a still.
    if (QFileInfo(sourcePath_).suffix() == QLatin1String("gif")) {
        if (!backMovie_)
            backMovie_ = new QMovie(sourcePath_, QByteArray(), this);
        backLabel_->setMovie(backMovie_);
        backMovie_->start();
    } else {
        backLabel_->setPixmap(picture.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    }
    // Stays hidden for effect 0, where only the front picture is shown.
    backLabel_->hide();
}

} // namespace Lumo
