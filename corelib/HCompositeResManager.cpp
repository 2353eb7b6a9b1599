/*
 * Defines the playlist library's constructor, which adds no setup of its own.
 */
#include "HCompositeResManager.h"

namespace Lumo {

HCompositeResManager::HCompositeResManager() = default;

} // namespace Lumo
