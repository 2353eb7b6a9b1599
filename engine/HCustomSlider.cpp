/*
 * Reacts to QSlider's change notifications and, for a change of value alone, shows a two-second
 * tool tip just right of the handle's top corner.
 */
#include "HCustomSlider.h"

#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolTip>

namespace StagecorePrivate {

namespace {
constexpr int kToolTipMs = 2000;
const QPoint kToolTipOffset(10, 0);
}

HCustomSlider::HCustomSlider(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
}

void HCustomSlider::sliderChange(SliderChange change)
{
    QSlider::sliderChange(change);
    if (change != SliderValueChange)
        return;
    // The handle is measured after the base call and from a freshly filled option, so the tip sits
    // at the position of the new value.
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    QToolTip::showText(mapToGlobal(handle.topRight()) + kToolTipOffset, QString("%1%").arg(value()),
                       nullptr, QRect(), kToolTipMs);
}

} // namespace StagecorePrivate
