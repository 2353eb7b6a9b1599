/*
 * Builds the web texture message; the default constructor delegates with no acceleration and
 * handle 0, so both fields are set.
 */
#include "HUpdateWebTextureHandle.h"

namespace Lumo {

HUpdateWebTextureHandle::HUpdateWebTextureHandle()
    : HUpdateWebTextureHandle(false, 0)
{
}

HUpdateWebTextureHandle::HUpdateWebTextureHandle(bool accelerated, qint32 textureHandle)
    : HBaseIPCWebType(WebTextureHandle)
    , accelerated(accelerated)
    , textureHandle(textureHandle)
{
}

} // namespace Lumo
