#pragma once

#include "widgets/HEffectPreviewWidget.h"

namespace Lumo {
class HWpsResourceFile;
}

// The document setting dialog's effect preview: the record's file (a page
// picture), else its thumbnail at the recorded resolution, within 760 × 430 on a
// black panel; the speed multiple is kept in double precision.
class HWpsEffectWidget : public Lumo::HEffectPreviewWidget
{
    Q_OBJECT

public:
    explicit HWpsEffectWidget(QWidget *parent = nullptr);

    // False for an office file without a thumbnail file.
    bool SetData(const Lumo::HWpsResourceFile *record);
};
