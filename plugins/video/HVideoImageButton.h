#pragma once

#include "areapanels/HPlayListImageButton.h"

// The thumbnail button of a video row: the playlist's button with a wider frame
// around the animation, no veil while hovered, and the playing icon (state 0)
// leaving the animation as it is.
class HVideoImageButton : public HPlayListImageButton
{
    Q_OBJECT

public:
    explicit HVideoImageButton(QWidget *parent = nullptr);

    using HPlayListImageButton::setImage;
    // 0 playing icon, 1 play icon (paused area), 2 pause icon with the animation.
    void setImage(int state);
};
