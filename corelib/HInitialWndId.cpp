/*
 * Tags the command with its type code; there is no payload to fill.
 */
#include "HInitialWndId.h"

namespace Lumo {

HInitialWndId::HInitialWndId()
    : HBaseCmdType(InitialWndId)
{
}

} // namespace Lumo
