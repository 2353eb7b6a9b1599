/*
 * Builds the frame-rate event; the default form sets both numbers to zero.
 */
#include "HRenderFPS.h"

namespace Lumo {

HRenderFPS::HRenderFPS()
    : HBaseCmdType(RenderFPS)
    , id(0)
    , fps(0)
{
}

HRenderFPS::HRenderFPS(int id, int fps)
    : HBaseCmdType(RenderFPS)
    , id(id)
    , fps(fps)
{
}

} // namespace Lumo
