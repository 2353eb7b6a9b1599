#pragma once

#include <QSlider>

// Stagecore's own slider, apart from the class of the same name that Zonekit exports.
namespace StagecorePrivate {

// A slider that shows its value as "n%" in a tool tip beside the handle on every change.
class HCustomSlider : public QSlider
{
public:
    HCustomSlider(Qt::Orientation orientation, QWidget *parent);

protected:
    void sliderChange(SliderChange change) override;
};

} // namespace StagecorePrivate
