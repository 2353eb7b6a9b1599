/*
 * Spells out the copy of a video area's record: the base part, then the volume.
 */
#include "HVideoAreaModel.h"

namespace Lumo {

HVideoAreaModel::HVideoAreaModel(const HVideoAreaModel &other)
    : HQObjectBase(other)
    , volume(other.volume)
{
}

} // namespace Lumo
