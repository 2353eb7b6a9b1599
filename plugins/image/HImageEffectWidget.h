#pragma once

#include "widgets/HEffectPreviewWidget.h"

namespace Lumo {
class HImageResourceFile;
}

// The image setting dialog's effect preview: the record's optimised copy when it
// has one, else its file, within 760 × 430 on a black panel.
class HImageEffectWidget : public Lumo::HEffectPreviewWidget
{
    Q_OBJECT

public:
    explicit HImageEffectWidget(QWidget *parent = nullptr);

    // False when neither the picture nor the thumbnail can be shown.
    bool SetData(const Lumo::HImageResourceFile *record);
};
