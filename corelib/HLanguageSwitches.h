#pragma once

#include "CorelibGlobal.h"

namespace Lumo {

// Counts the interface languages set in this process. A painter that keeps
// translated texts between pictures, on any thread, builds them again when the
// count moved on since it built them.
class CORELIB_EXPORT HLanguageSwitches
{
public:
    static int Count();
    // Called once the new language's catalogues are in place.
    static void Note();
};

} // namespace Lumo
