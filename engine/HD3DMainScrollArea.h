#pragma once

#include <QScrollArea>

// The scroll area around a Direct3D canvas. It reports the scroll position after
// every scroll, turns Ctrl+wheel into zoom steps and Shift+wheel into horizontal
// scrolling, and never paints (the canvas is presented into its viewport).
class HD3DMainScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    explicit HD3DMainScrollArea(QWidget *parent);

    // Sets both scroll bars to 0.
    virtual void ScrollToOrigin();
    QPaintEngine *paintEngine() const override;

signals:
    // The horizontal and vertical scroll bar values (the position, not a change).
    void ScrollSignals(int dx, int dy);
    // +1 zooms in one step, -1 zooms out one step.
    void ScalValueChangeSignal(int value);

protected:
    void wheelEvent(QWheelEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
};
