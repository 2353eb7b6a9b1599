/*
 * Flushes both streams itself, since quick_exit need not write out buffered output.
 */
#include "HHostExit.h"

#include <cstdio>
#include <cstdlib>

namespace Lumo {

void ExitHostProcess()
{
    std::fflush(stdout);
    std::fflush(stderr);
    std::quick_exit(0);
}

} // namespace Lumo
