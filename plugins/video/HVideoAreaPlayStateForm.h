#pragma once

class HVideoImageButton;
class QCheckBox;
class QLabel;
class QSlider;
class QWidget;

// The widgets of a video area's play-state row, built onto the row with the
// object names its slots connect by.
struct HVideoAreaPlayStateForm {
    void Build(QWidget *row);

    QCheckBox *checkBox = nullptr;
    QWidget *imageWidget = nullptr;
    HVideoImageButton *labelImg = nullptr;
    QLabel *labelName = nullptr;
    QLabel *labelPlayDuration = nullptr;
    QSlider *horizontalSlider = nullptr;
};
