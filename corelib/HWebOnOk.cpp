/*
 * Builds the window-confirmed message, marked only by its WebOk tag.
 */
#include "HWebOnOk.h"

namespace Lumo {

HWebOnOk::HWebOnOk()
    : HBaseIPCWebType(WebOk)
{
}

} // namespace Lumo
