/*
 * Animates a picture by changing an offset on a timer and painting it at that offset. A cycle
 * alternates between two timers: the move timer steps the picture until it arrives at (0, 0), then
 * the hold timer lets it rest and sends it back to its entry edge. SetData supplies the picture
 * and the size that all positions are computed from, so it comes before the effect can show
 * anything.
 */
#include "HEffectPreviewLabel.h"

#include "HPictureFile.h"

#include "HUnreadablePictureTips.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace Lumo {

HEffectPreviewLabel::HEffectPreviewLabel(QWidget *parent)
    : QLabel(parent)
    , moveTimer_(new QTimer(this))
    , holdTimer_(new QTimer(this))
{
    step_ = StepForSpeed(speed_);
    moveTimer_->setObjectName(QStringLiteral("moveTimer"));
    moveTimer_->setInterval(100);
    holdTimer_->setObjectName(QStringLiteral("holdTimer"));
    holdTimer_->setInterval(5000);
    connect(moveTimer_, &QTimer::timeout, this, &HEffectPreviewLabel::onTimerOut);
    connect(holdTimer_, &QTimer::timeout, this, &HEffectPreviewLabel::onTimerHoldOut);
}

int HEffectPreviewLabel::StepForSpeed(int speed)
{
    // Speed 1 gives 20 pixels, speed 5 gives 10 (10.5 truncated) and speed 9 gives 1.
    return static_cast<int>(std::trunc(22.375 - 2.375 * speed));
}

void HEffectPreviewLabel::SetEffect(int effect)
{
    effect_ = effect;
    if (effect == 0) {
        moveTimer_->stop();
        PutAtRest();
        return;
    }
    // Reads effect_, so the new effect must be stored first.
    GoToEntry();
    setFixedSize(width_, height_);
    setPixmap(picture_);
    moveTimer_->start();
}

void HEffectPreviewLabel::SetSpeed(int speed)
{
    speed_ = speed;
    step_ = StepForSpeed(speed);
}

void HEffectPreviewLabel::SetHold(double seconds)
{
    holdTime_ = seconds;
    holdTimer_->setInterval(static_cast<int>(seconds * 1000));
}

void HEffectPreviewLabel::SetNoClear(bool flag)
{
    noClear_ = flag;
}

void HEffectPreviewLabel::SetData(const QString &path, int effect, int speed, double holdTime, bool noClear)
{
    x_ = 0;
    y_ = 0;
    effect_ = effect;
    SetSpeed(speed);
    SetHold(holdTime);
    SetNoClear(noClear);
    sourcePath_ = path;
    picture_ = QPixmap::fromImage(HPictureFile::Read(path));
    width_ = picture_.width();
    height_ = picture_.height();
    // A picture that could not be read is null and measures 0 × 0.
    if (width_ == 0 || height_ == 0) {
        ReportUnreadable(path);
        return;
    }
    // Each side is limited on its own, so the proportions can change: 1000 × 300 becomes 760 ×
    // 300.
    width_ = std::min(width_, maxWidth_);
    height_ = std::min(height_, maxHeight_);
    picture_ = picture_.scaled(width_, height_, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Starting at rest, the first tick completes a pass: the cycle begins with a hold.
    if (effect_ != 0)
        moveTimer_->start();
    else
        PutAtRest();
}

void HEffectPreviewLabel::ReportUnreadable(const QString &path)
{
    // The class name is looked up at run time, so a subclass with its own Q_OBJECT passes its own
    // name.
    ShowUnreadablePictureTips(this, metaObject()->className(), path);
}

void HEffectPreviewLabel::PutAtRest()
{
    x_ = 0;
    y_ = 0;
    setFixedSize(width_, height_);
    setPixmap(picture_);
    update();
}

void HEffectPreviewLabel::GoToEntry()
{
    // The entry point lies one full picture away: effect 1 enters from the right, 2 from the left,
    // 3 from below and 4 from above. Any other effect stays at (0, 0).
    x_ = effect_ == 1 ? width_ : effect_ == 2 ? -width_ : 0;
    y_ = effect_ == 3 ? height_ : effect_ == 4 ? -height_ : 0;
}

// Moves one step; true when the picture has arrived at (0, 0).
bool HEffectPreviewLabel::Advance()
{
    // Arrival is tested with <= or >= because a step can jump past 0: a width of 305 at step 10
    // goes from 5 to -5. The caller then resets the position, so the overshoot does not remain.
    switch (effect_) {
    case 1: x_ -= step_; return x_ <= 0;
    case 2: x_ += step_; return x_ >= 0;
    case 3: y_ -= step_; return y_ <= 0;
    case 4: y_ += step_; return y_ >= 0;
    default: return false;
    }
}

void HEffectPreviewLabel::onTimerOut()
{
    if (Advance()) {
        // Without a hold time the picture goes straight back to its entry edge and the move timer
        // keeps running.
        if (holdTime_ > 0) {
            moveTimer_->stop();
            PutAtRest();
            holdTimer_->start();
        } else {
            GoToEntry();
        }
    }
    update();
}

void HEffectPreviewLabel::onTimerHoldOut()
{
    // The timer repeats by default, so it is stopped here to make each hold a single shot.
    holdTimer_->stop();
    GoToEntry();
    moveTimer_->start();
}

QVector<QRect> HEffectPreviewLabel::PaintedRects() const
{
    QVector<QRect> rects{QRect(x_, y_, width_, height_)};
    if (!noClear_)
        return rects;
    // The outgoing copy lies one picture length ahead, edge to edge with the incoming one: for
    // effect 1 with width 760 and x_ at 200, it starts at -560.
    switch (effect_) {
    case 1: rects.append(QRect(x_ - width_, 0, width_, height_)); break;
    case 2: rects.append(QRect(x_ + width_, 0, width_, height_)); break;
    case 3: rects.append(QRect(0, y_ - height_, width_, height_)); break;
    case 4: rects.append(QRect(0, y_ + height_, width_, height_)); break;
    default: break;
    }
    return rects;
}

void HEffectPreviewLabel::paintEvent(QPaintEvent *)
{
    // Replaces QLabel's painting, so what appears comes from picture_ and the current offset, not
    // from the label's pixmap.
    QPainter painter(this);
    for (const QRect &rect : PaintedRects())
        painter.drawPixmap(rect, picture_);
}

} // namespace Lumo
