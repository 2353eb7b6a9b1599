/*
 * Builds the show-or-hide message, storing the opener's frame as plain integers that can travel as
 * properties.
 */
#include "HIPCWebShow.h"

namespace Lumo {

HIPCWebShow::HIPCWebShow()
    : HIPCWebShow(false)
{
}

HIPCWebShow::HIPCWebShow(bool show, const QRect &opener, int openerWindow)
    : HBaseIPCWebType(WebShow)
    , show(show)
    , openerWindow(openerWindow)
{
    // An empty frame leaves all four numbers at 0, which Opener() reads back as an empty
    // rectangle.
    if (opener.isEmpty())
        return;
    openerX = opener.x();
    openerY = opener.y();
    openerWidth = opener.width();
    openerHeight = opener.height();
}

} // namespace Lumo
