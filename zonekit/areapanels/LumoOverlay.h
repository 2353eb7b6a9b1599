#pragma once

#include "ZonekitGlobal.h"

namespace Lumo {

// Selects the constructors through which plug-ins derive their own rows and
// panels: the base then builds no form and no state records of its own.
struct ZONEKIT_EXPORT LumoOverlay {
};

// The one tag every subclass passes.
ZONEKIT_EXPORT extern LumoOverlay LUMOOVERLAY;

} // namespace Lumo
