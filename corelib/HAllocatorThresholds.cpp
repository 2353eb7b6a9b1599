#include "HAllocatorThresholds.h"

#include <malloc.h>

namespace Lumo {

bool HAllocatorThresholds::Fix()
{
    // Setting one threshold ends the raising of both.
    return mallopt(M_MMAP_THRESHOLD, kMappedBlockBytes) == 1;
}

} // namespace Lumo
