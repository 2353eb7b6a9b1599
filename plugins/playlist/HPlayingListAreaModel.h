#pragma once

#include "HQObjectBase.h"

namespace Lumo {

// The playlist area's own settings beside its state, as JSON:
// {"fixedPlayingTime": 0, "volume": 60}. fixedPlayingTime is the playing time
// the operator set, in milliseconds; 0 (and a record without it) leaves the
// list's length to decide when it has finished.
class HPlayingListAreaModel : public HQObjectBase
{
    Q_OBJECT
    Q_PROPERTY(int volume MEMBER volume)
    Q_PROPERTY(int fixedPlayingTime MEMBER fixedPlayingTime)

public:
    HPlayingListAreaModel() = default;
    HPlayingListAreaModel(const HPlayingListAreaModel &other);

    int volume = 0;
    int fixedPlayingTime = 0;
};

} // namespace Lumo
