#include "HHostExit.h"

#include <cstdio>
#include <unistd.h>

namespace Lumo {

void ExitHostProcess()
{
    std::fflush(stdout);
    std::fflush(stderr);
    _exit(0);
}

} // namespace Lumo
