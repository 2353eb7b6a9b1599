#pragma once

#include "ZonekitGlobal.h"

#include <QSlider>

// A seek bar: a press and a release jump straight to the pointer's place on the
// horizontal axis and announce it; the wheel does nothing. The slider's own
// event processing (hover tracking of the handle) is skipped.
class ZONEKIT_EXPORT CustomSlider : public QSlider
{
    Q_OBJECT

public:
    explicit CustomSlider(QWidget *parent = nullptr);

signals:
    // After a press has set the value.
    void costomSliderClicked();
    // After a release, with the value of the release point, not clamped to the range.
    void customerSlierReleaseSignal(int value);

protected:
    bool event(QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    // Swallowed: neither the slider nor its parent moves.
    void wheelEvent(QWheelEvent *event) override;
};
