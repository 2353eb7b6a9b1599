/*
 * Passes the type code on to HBaseIPCType, adding no state.
 */
#include "HBaseIPCWebType.h"

namespace Lumo {

HBaseIPCWebType::HBaseIPCWebType(int type)
    : HBaseIPCType(type)
{
}

} // namespace Lumo
