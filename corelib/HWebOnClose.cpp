/*
 * Builds the window-closed message, marked only by its WebClose tag.
 */
#include "HWebOnClose.h"

namespace Lumo {

HWebOnClose::HWebOnClose()
    : HBaseIPCWebType(WebClose)
{
}

} // namespace Lumo
