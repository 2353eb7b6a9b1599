/*
 * Stores the type code that tells link messages apart.
 */
#include "HBaseIPCType.h"

namespace Lumo {

HBaseIPCType::HBaseIPCType(int type)
    : type(type)
{
}

} // namespace Lumo
