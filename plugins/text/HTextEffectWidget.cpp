/*
 * Passes a text picture and its movement values to the base preview, which holds all the state.
 */
#include "HTextEffectWidget.h"

HTextEffectWidget::HTextEffectWidget(QWidget *parent)
    : HEffectPreviewWidget(Precision::Single, parent)
{
}

bool HTextEffectWidget::SetData(const QPixmap &pixmap, int effect, int speed, float multiple, double holdTime,
                                bool noClear)
{
    TakeValues(effect, speed, multiple, holdTime, noClear);
    SetHold(holdTime);
    SetPreviewSize(pixmap.size());
    ShowOnBothLabels(pixmap);
    HideBackLabel();
    Settle();
    return true;
}

void HTextEffectWidget::SetImage(const QPixmap &pixmap)
{
    SetPreviewSize(pixmap.size());
    // Keeps the current speed but puts the multiple back to 1, dropping one given earlier to
    // SetData.
    SetSpeed(Speed(), 1.0f);
    ShowOnBothLabels(pixmap);
}

void HTextEffectWidget::ClearImage()
{
    ClearLabels();
}
