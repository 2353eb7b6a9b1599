#include "HIPCWebShow.h"

namespace Lumo {

HIPCWebShow::HIPCWebShow()
    : HIPCWebShow(false)
{
}

HIPCWebShow::HIPCWebShow(bool show)
    : HBaseIPCWebType(WebShow)
    , show(show)
{
}

} // namespace Lumo
