#pragma once

namespace Lumo {

// The outcome of reading a file that Corelib parses.
enum class HFileResult : int {
    Ok = 0,
    NotFound = 1,
    Unreadable = 2,
    NotJson = 3,
};

} // namespace Lumo
