/*
 * Builds the load-again message, marked only by its WebLoadAgain tag.
 */
#include "HWebCallLoadAgain.h"

namespace Lumo {

HWebCallLoadAgain::HWebCallLoadAgain()
    : HBaseIPCWebType(WebLoadAgain)
{
}

} // namespace Lumo
