/*
 * Builds the page size message; default-built, it carries 0 by 0 until filled.
 */
#include "HWebsiteWebPageSizeType.h"

namespace Lumo {

HWebsiteWebPageSizeType::HWebsiteWebPageSizeType()
    : HWebsiteWebPageSizeType(0, 0)
{
}

HWebsiteWebPageSizeType::HWebsiteWebPageSizeType(int width, int height)
    : HBaseIPCWebType(WebPageSize)
    , width(width)
    , height(height)
{
}

} // namespace Lumo
