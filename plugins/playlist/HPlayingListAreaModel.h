#pragma once

#include "HQObjectBase.h"

namespace Lumo {

// The playlist area's own settings beside its state, as JSON: {"volume": 60}.
class HPlayingListAreaModel : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(int volume MEMBER volume)

public:
    HPlayingListAreaModel() = default;
    HPlayingListAreaModel(const HPlayingListAreaModel &other);

    int volume = 0;
};

} // namespace Lumo
