/*
 * Constructs the library with the base class's defaults alone.
 */
#include "HInputSourceResManager.h"

namespace Lumo {

HInputSourceResManager::HInputSourceResManager() = default;

} // namespace Lumo
