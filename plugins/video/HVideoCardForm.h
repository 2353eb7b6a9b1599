#pragma once

class CustomSlider;
class QHBoxLayout;
class QLabel;
class QToolButton;
class QVBoxLayout;
class QWidget;

// The widgets of the video resource card: the picture row, a play-control strip
// (start, stop, progress, volume; hidden: the card plays nothing) and the name
// row with the duration, Edit and Delete. Object names as the slots bind them.
class HVideoCardForm
{
public:
    void SetupUi(QWidget *card);
    // The tool tips, in the card's translation context.
    void RetranslateUi();

    QVBoxLayout *verticalLayout = nullptr;
    QVBoxLayout *verticalLayout_2 = nullptr;
    QHBoxLayout *horizontalLayout_3 = nullptr;
    QHBoxLayout *horizontalLayoutPlayControl = nullptr;
    QToolButton *startButton = nullptr;
    QToolButton *stopButton = nullptr;
    CustomSlider *processSlider = nullptr;
    QToolButton *volumeButton = nullptr;
    QHBoxLayout *horizontalLayout_2 = nullptr;
    QLabel *labelName = nullptr;
    QLabel *labelDuration = nullptr;
    QToolButton *toolButtonEdit = nullptr;
    QToolButton *toolButtonDelete = nullptr;
};
