#pragma once

#include "CorelibGlobal.h"

namespace Lumo {

// Font families that resource files and forms name but Linux does not ship get
// an installed stand-in, so text keeps its look and measures the same everywhere.
// Start-up calls it once, before any widget exists.
class CORELIB_EXPORT HFontSubstitution
{
public:
    static void Install();
};

} // namespace Lumo
