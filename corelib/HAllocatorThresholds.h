#pragma once

#include "CorelibGlobal.h"

namespace Lumo {

// Fixes the C library allocator's thresholds, which it otherwise raises to the
// largest block freed so far: from then on, every arena (one per thread, up to
// eight per core) would keep up to twice that size free at its top. The areas'
// texture, player and deletion threads come new with every plan and free large
// frames, so the program grew with every plan switch. Fixed, blocks from
// kMappedBlockBytes are mapped of their own and an arena gives back what it
// frees at its top. Start-up calls it once, first.
class CORELIB_EXPORT HAllocatorThresholds
{
public:
    static constexpr int kMappedBlockBytes = 4 * 1024 * 1024;

    // False when the allocator refused the setting.
    static bool Fix();
};

} // namespace Lumo
