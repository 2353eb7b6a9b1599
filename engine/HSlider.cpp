/*
 * Shows a vertical slider from 0 to 100 in a small popup above an anchor widget and hides it when
 * the pointer has gone. ShowSlider places the popup and starts a repeating check of the pointer.
 * When the pointer is over neither popup nor anchor, the check starts a short one-shot timer that
 * hides the popup, unless CancelHide stops it first.
 */
#include "HSlider.h"

#include "HCustomSlider.h"

#include <QCursor>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Leaving is noticed at the next check, so the popup goes about 0.3 to 1.3 seconds after the
// pointer does.
constexpr int kCheckIntervalMs = 1000;
constexpr int kHideDelayMs = 300;
constexpr int kLayoutMargin = 4;
constexpr int kGapAboveAnchor = 5;

const char *const kSliderStyle =
    "QSlider::groove:vertical { background: #D8D8D8; width: 8px; border-radius: 4px; }"
    "QSlider::handle:vertical { background: #FFFFFF; border: 0px solid #388E3C; width: 12px; height: 12px;"
    " margin: 0 -2px; border-radius: 6px; }"
    "QSlider::add-page:vertical { background: #1B8AEC; border-radius: 4px; }";

const char *const kPopupStyle =
    "background-color: transparent; border: 0px solid rgba(100, 100, 100, 150); border-radius: 6px;";

} // namespace

HSlider::HSlider(QWidget *anchor, QWidget *parent)
    : QWidget(parent)
    , anchor_(anchor)
    , slider_(nullptr)
    , hideTimer_(new QTimer(this))
    , checkTimer_(new QTimer(this))
{
    auto *layout = new QVBoxLayout(this);
    setWindowFlags(Qt::FramelessWindowHint | Qt::Popup | Qt::NoDropShadowWindowHint);
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_Hover);

    hideTimer_->setObjectName("hideTimer");
    checkTimer_->setObjectName("checkTimer");
    checkTimer_->setInterval(kCheckIntervalMs);
    connect(checkTimer_, &QTimer::timeout, this, &HSlider::checkMousePosition);

    slider_ = new StagecorePrivate::HCustomSlider(Qt::Vertical, this);
    slider_->setRange(0, 100);
    slider_->setValue(50);
    slider_->setFixedHeight(120);
    slider_->setFixedWidth(30);
    slider_->setStyleSheet(kSliderStyle);

    layout->setContentsMargins(kLayoutMargin, kLayoutMargin, kLayoutMargin, kLayoutMargin);
    layout->addWidget(slider_);
    // Connected after the starting value of 50 is set, so that value is not announced. Later
    // changes are passed on, whether made by the user or through SetValue.
    connect(slider_, &QSlider::valueChanged, this, &HSlider::valueChanged);
    setStyleSheet(kPopupStyle);
}

void HSlider::ShowSlider()
{
    if (!anchor_)
        return;
    const QPoint anchorTopLeft = anchor_->mapToGlobal(QPoint(0, 0));
    // Centres the slider, not the popup, hence the margin taken off. For a 40 wide anchor at 100
    // and the 30 wide slider, x is 101; the margin of 4 puts the slider at 105 to 135, around the
    // anchor's middle at 120.
    const int x = anchorTopLeft.x() + (anchor_->width() - slider_->width()) / 2 - kLayoutMargin;
    const int y = anchorTopLeft.y() - slider_->height() - kGapAboveAnchor;
    move(x, y);
    show();
    raise();

    // Restarting gives a full interval before the first check, and disconnecting first keeps a
    // single connection, so one tick does not run the check twice.
    checkTimer_->stop();
    checkTimer_->setInterval(kCheckIntervalMs);
    disconnect(checkTimer_, &QTimer::timeout, this, &HSlider::checkMousePosition);
    connect(checkTimer_, &QTimer::timeout, this, &HSlider::checkMousePosition);
    checkTimer_->start();
}

void HSlider::CancelHide()
{
    disconnect(hideTimer_, &QTimer::timeout, this, &HSlider::hideAfterTimeout);
    hideTimer_->stop();
}

void HSlider::SetValue(int value)
{
    slider_->setValue(value);
}

int HSlider::Value() const
{
    return slider_->value();
}

void HSlider::hideAfterTimeout()
{
    hide();
    checkTimer_->stop();
}

void HSlider::checkMousePosition()
{
    // A pointer that comes back during the hide delay does not stop the hide here; that takes
    // CancelHide.
    if (!isVisible() || PointerIsOver(this) || PointerIsOver(anchor_))
        return;
    hideTimer_->stop();
    hideTimer_->setSingleShot(true);
    hideTimer_->setInterval(kHideDelayMs);
    disconnect(hideTimer_, &QTimer::timeout, this, &HSlider::hideAfterTimeout);
    connect(hideTimer_, &QTimer::timeout, this, &HSlider::hideAfterTimeout);
    hideTimer_->start();
}

bool HSlider::PointerIsOver(const QWidget *widget)
{
    if (!widget)
        return false;
    // Both corners are mapped to the screen because QCursor::pos() is in global coordinates. QRect
    // built from two points includes both, which matches bottomRight().
    const QRect global(widget->mapToGlobal(widget->rect().topLeft()), widget->mapToGlobal(widget->rect().bottomRight()));
    return global.contains(QCursor::pos());
}
