#include "HPlayingListAreaModel.h"

namespace Lumo {

HPlayingListAreaModel::HPlayingListAreaModel(const HPlayingListAreaModel &other)
    : HQObjectBase(other)
    , volume(other.volume)
{
}

} // namespace Lumo
