/*
 * Needs only a default constructor; HResourceLibrary does the storing and persistence.
 */
#include "HResourceManager.h"

namespace Lumo {

HResourceManager::HResourceManager() = default;

} // namespace Lumo
