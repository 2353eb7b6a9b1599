#pragma once

class HPlayListImageButton;
class QCheckBox;
class QLabel;
class QSlider;
class QToolButton;
class QWidget;

// The widgets of the playlist's play-state row, built onto the row with the
// object names its slots connect by.
struct HPlayingListAreaPlayStateForm {
    void Build(QWidget *row);

    QCheckBox *checkBox = nullptr;
    QWidget *imageWidget = nullptr;
    HPlayListImageButton *labelImg = nullptr;
    QLabel *labelName = nullptr;
    QLabel *labelPlayDuration = nullptr;
    QToolButton *expandToolBtn = nullptr;
    QSlider *horizontalSlider = nullptr;
};
