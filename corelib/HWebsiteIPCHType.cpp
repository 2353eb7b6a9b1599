/*
 * Builds an empty website record with its numbers zeroed, not left indeterminate.
 */
#include "HWebsiteIPCHType.h"

namespace Lumo {

HWebsiteIPCHType::HWebsiteIPCHType()
    : HBaseIPCWebType(WebsiteResource)
    , resolutionWidth(0)
    , resolutionHeight(0)
    , winId(0)
    , width(0)
    , height(0)
{
}

} // namespace Lumo
