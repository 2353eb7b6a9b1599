#pragma once

#include "widgets/HEffectPreviewLabel.h"

// The timer-driven preview under the image kind's name (its translation context).
class HImageEffectLabel : public Lumo::HEffectPreviewLabel
{
    Q_OBJECT

public:
    using HEffectPreviewLabel::HEffectPreviewLabel;
};
