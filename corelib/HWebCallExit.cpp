/*
 * Builds the exit message, which is told apart by its WebExit tag alone.
 */
#include "HWebCallExit.h"

namespace Lumo {

HWebCallExit::HWebCallExit()
    : HBaseIPCWebType(WebExit)
{
}

} // namespace Lumo
