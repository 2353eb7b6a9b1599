#pragma once

#include "CorelibGlobal.h"

namespace Lumo {

// Fixes the C library allocator's thresholds. Left to itself, the allocator
// raises its mapping threshold to each larger mapped block freed (up to 32 MB)
// and the size an arena keeps free at its top to twice that; from then on such
// blocks come from the arenas (one per thread, up to eight per core), which
// keep what they freed. The areas' texture, player and deletion threads come
// new with every plan and free large frames, so the program grew with every
// plan switch. Fixed, blocks from kMappedBlockBytes are mapped of their own
// and given back when freed. Start-up calls it once, first.
class CORELIB_EXPORT HAllocatorThresholds
{
public:
    static constexpr int kMappedBlockBytes = 4 * 1024 * 1024;

    // False when the allocator refused the setting.
    static bool Fix();
};

} // namespace Lumo
