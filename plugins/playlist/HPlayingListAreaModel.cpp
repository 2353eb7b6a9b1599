/*
 * Copies a record: the base part by its own constructor, then both settings.
 */
#include "HPlayingListAreaModel.h"

namespace Lumo {

HPlayingListAreaModel::HPlayingListAreaModel(const HPlayingListAreaModel &other)
    : HQObjectBase(other)
    , volume(other.volume)
    , fixedPlayingTime(other.fixedPlayingTime)
{
}

} // namespace Lumo
