#include "LumoOverlay.h"

namespace Lumo {

LumoOverlay LUMOOVERLAY;

} // namespace Lumo
