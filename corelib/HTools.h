#pragma once

#include "CorelibGlobal.h"

#include <QString>

namespace Lumo {

// Application-wide places and services.
class CORELIB_EXPORT HTools
{
public:
    // The per-user application configuration folder, without a trailing separator.
    static QString AppConfigLocation();
};

} // namespace Lumo
