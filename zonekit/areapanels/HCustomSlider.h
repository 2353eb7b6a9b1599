#pragma once

#include "ZonekitGlobal.h"

#include <QSlider>

// A slider whose mouse works on the horizontal axis: a press jumps to the
// pressed place, every move reports the value under the pointer (unclamped,
// button held or not), and neither the wheel nor a handle drag moves it.
class ZONEKIT_EXPORT HCustomSlider : public QSlider
{
    Q_OBJECT

public:
    explicit HCustomSlider(QWidget *parent = nullptr);

signals:
    // Declared for hosts; the slider never emits it.
    void HCustomSliderClickedSignal(int value);
    void SliderMouseMoveSignal(int value);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    void wheelEvent(QWheelEvent *event) override;
};
