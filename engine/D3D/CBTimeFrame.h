#pragma once

#include <cstdint>

namespace Lumo {

// Constant buffer 2 of the area shaders, for the canvas and the deputy outputs
// alike. Only the time is read, but the block is as large as the buffer on the
// device, so every upload reads bytes of its own.
struct CBTimeFrame {
    // Milliseconds of the frame time modulo one week.
    std::int32_t time = 0;
    std::int32_t reserved[19] = {};
};

static_assert(sizeof(CBTimeFrame) == 80, "the time constant buffer holds 80 bytes");

} // namespace Lumo
