#pragma once

#include <QFrame>

namespace Ui {
class HScalButtonWin;
}

// The zoom strip laid over the right edge of a canvas scroll area: fit, show-all,
// back-to-origin, zoom in and out with the current zoom between them, and the
// canvas-grab toggle.
class HScalButtonWin : public QFrame
{
    Q_OBJECT

public:
    explicit HScalButtonWin(QWidget *parent);
    ~HScalButtonWin() override;

    void RetranslateUi();

signals:
    void ScalValueChangeSignal(int value);
    void ResetScalValueChangeSignal();
    void BackToOriginSignal();
    void GrabModeSignal(bool grabMode);
    void ShowFullSignal();
    void FillIntersectWindowsSignal();

public slots:
    void ScalUpButtonClickedSlot();
    void ScalDownButtonClickedSlot();
    void ResetScalButtonClickedSlot();
    // Shows the zoom: "n/16" for whole sixteenths below 1, else the percentage.
    void UpdatedScaleText(float scale);

private:
    void SetIcons();

    Ui::HScalButtonWin *ui_;
    int initialScaleValue_ = 100;
};
