#pragma once

#include "widgets/HEffectPreviewLabel.h"

// The timer-driven preview under the document kind's name (its translation context).
class HWpsEffectLabel : public Lumo::HEffectPreviewLabel
{
    Q_OBJECT

public:
    using HEffectPreviewLabel::HEffectPreviewLabel;
};
