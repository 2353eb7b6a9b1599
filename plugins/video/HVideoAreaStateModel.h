#pragma once

#include "IHAreaStateModel.h"

namespace Lumo {

// The video kind's area state: the common record followed by what the play-state
// row and the attribute panel show of a video. Copies carry the whole record;
// code that knows only the common record copies it through Clone.
struct HVideoAreaStateModel : IHAreaStateModel {
    std::unique_ptr<IHAreaStateModel> Clone() const override
    {
        return std::make_unique<HVideoAreaStateModel>(*this);
    }

    int volume = 0; // the area's volume, 0 to 100
    double mediaDuration = 0.0; // ms: the media's length, or the assigned duration in Duration play mode
    double playProgress = 0.0; // ms: the play position
};

} // namespace Lumo
