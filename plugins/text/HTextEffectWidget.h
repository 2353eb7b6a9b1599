#pragma once

#include "widgets/HEffectPreviewWidget.h"

// The text dialog's effect preview: fed with the rendered text picture as it is,
// unscaled and without a size limit.
class HTextEffectWidget : public Lumo::HEffectPreviewWidget
{
    Q_OBJECT

public:
    explicit HTextEffectWidget(QWidget *parent = nullptr);

    bool SetData(const QPixmap &pixmap, int effect, int speed, float multiple, double holdTime, bool noClear);
    void SetImage(const QPixmap &pixmap);
    void ClearImage();
};
